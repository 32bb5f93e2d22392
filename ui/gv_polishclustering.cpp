/*
 * Builds the polishing dialog at fixed, scaled positions and routes each control to the
 * tpolishcore member core. Activation clears the stop flag, resets the start choice and refills
 * the attribute combo. Run copies the start choice and the group count into core.start and runs
 * with the iteration limit, while Stop only sets the flag the run checks. The random checkbox and
 * the attribute combo exclude each other: choosing one clears the other and shows or hides the
 * group-count edit with its caption.
 */
#include "ui/gv_polishclustering.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

#include "lib/unumtext.h"
#include "network/gv_data.h"
#include "ui/dialogparts.h"
#include "ui/formevents.h"
#include "ui/layoutforms.h"

namespace gravlin {

namespace {

// Places a caption at x 16 and a 57-wide edit at x 176 on the same row. The caption becomes the
// edit's buddy, so its mnemonic focuses the edit. When label is not null it receives the caption,
// which lets showgroupcount hide it later.
QLineEdit* labelededit(QWidget* parent, const char* name, const char* caption, const char* text,
                       int top, QLabel** label) {
    auto* caption_ = new QLabel(QString::fromUtf8(caption), parent);
    caption_->setGeometry(scaled(16), scaled(top), scaled(156), scaled(21));
    auto* edit = new QLineEdit(QString::fromUtf8(text), parent);
    edit->setObjectName(name);
    edit->setGeometry(scaled(176), scaled(top), scaled(57), scaled(21));
    caption_->setBuddy(edit);
    if (label != nullptr) *label = caption_;
    return edit;
}

// Every button sits in one column at x 296, 75 by 25. Auto-default is off, so none of them becomes
// the dialog's default button when it takes focus.
QPushButton* button(QWidget* parent, const char* name, const char* caption, int top) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setGeometry(scaled(296), scaled(top), scaled(75), scaled(25));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

TPolishClustering::TPolishClustering(QWidget* parent) : QDialog(parent) {
    setObjectName("PolishClustering");
    setWindowTitle(QStringLiteral("Polish a Clustering"));
    // FormActivate is reached through the activation watcher rather than called here, so the combo
    // contents and the start choice are set when the window activates.
    new tactivationwatch(this, [this] { FormActivate(); });
    setWindowFlags(Qt::Tool);
    resize(scaled(385), scaled(257));

    auto* initial = new QLabel(QStringLiteral("Initial Partition:"), this);
    initial->setGeometry(scaled(16), scaled(12), scaled(120), scaled(21));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setGeometry(scaled(140), scaled(12), scaled(145), scaled(24));
    ComboBox1->setPlaceholderText(QStringLiteral("Select:"));
    initial->setBuddy(ComboBox1);
    // activated fires only on a user's choice, not on the setCurrentIndex(-1) in
    // RandomInitialClick, so clearing the combo does not uncheck the random start.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });

    RandomInitial = new QCheckBox(QStringLiteral("Random initial partition"), this);
    RandomInitial->setObjectName("RandomInitial");
    RandomInitial->setGeometry(scaled(16), scaled(44), scaled(240), scaled(20));
    RandomInitial->setChecked(true);
    // clicked, unlike toggled, is not emitted by the setChecked(false) in ComboBox1Change, so the
    // two handlers do not call each other.
    connect(RandomInitial, &QCheckBox::clicked, this, [this] { RandomInitialClick(); });

    // Only the group count's caption is kept, because showgroupcount hides it along with the edit.
    NumberOfGroups = labelededit(this, "NumberOfGroups", "Num Grps", "2", 72, &NumberOfGroupsLabel);
    MaxIterations = labelededit(this, "MaxIterations", "Maximum Iterations", "100", 100, nullptr);

    BitBtn1 = button(this, "BitBtn1", "&Run", 12);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { runhandler([this] { BitBtn1Click(); }); });
    BitBtn3 = button(this, "BitBtn3", "&Stop", 44);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    // It stops a run, so it takes clicks while the window holds input back.
    BitBtn3->setProperty("stopcontrol", true);
    BitBtn2 = button(this, "BitBtn2", "E&xit", 76);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);

    GroupBox1 = new QGroupBox(QStringLiteral("Output"), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(scaled(8), scaled(136), scaled(369), scaled(113));
    auto* moves = new QLabel(QStringLiteral("Number of moves made:"), GroupBox1);
    moves->setGeometry(scaled(8), scaled(24), scaled(200), scaled(21));
    MovesMade = new QLabel(QStringLiteral("0"), GroupBox1);
    MovesMade->setObjectName("MovesMade");
    MovesMade->setGeometry(scaled(212), scaled(24), scaled(80), scaled(21));
    Recolornodes = new QCheckBox(QStringLiteral("Recolor nodes when done"), GroupBox1);
    Recolornodes->setObjectName("Recolornodes");
    Recolornodes->setGeometry(scaled(8), scaled(60), scaled(240), scaled(20));
    Recolornodes->setChecked(true);
}

void TPolishClustering::FormActivate() {
    // Clears a stop set by an earlier Stop click before anything else.
    core.stoppressed = false;
    RandomInitialClick();
    fillattributes(*ComboBox1, false);
}

void TPolishClustering::RandomInitialClick() {
    // Unchecking does nothing more: the combo keeps showing "Select:" and the group count stays
    // visible until an attribute is picked.
    if (!RandomInitial->isChecked()) return;
    // Index -1 selects nothing and shows the placeholder.
    ComboBox1->setCurrentIndex(-1);
    showgroupcount(true);
}

void TPolishClustering::ComboBox1Change() {
    RandomInitial->setChecked(false);
    showgroupcount(false);
}

void TPolishClustering::BitBtn1Click() {
    core.start.random = RandomInitial->isChecked();
    // With the random start checked this is -1, because RandomInitialClick cleared it. Otherwise
    // it is the picked attribute's position.
    core.start.attribute = ComboBox1->currentIndex();
    // The group count goes over as raw text, and the core does the parsing.
    core.start.groups = NumberOfGroups->text().toStdString();
    // getintdef falls back to 0, so a limit that is no integer gives 0 iterations. The callback
    // writes each running total it receives into MovesMade.
    core.run(getintdef(MaxIterations->text().toStdString(), 0),
             [this](int32_t total) { MovesMade->setText(QString::number(total)); });
}

void TPolishClustering::BitBtn3Click() {
    // Only sets the flag; the run in progress has to notice it.
    core.stoppressed = true;
}

void TPolishClustering::showgroupcount(bool visible) {
    NumberOfGroups->setVisible(visible);
    NumberOfGroupsLabel->setVisible(visible);
}

}  // namespace gravlin
