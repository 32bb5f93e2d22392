/*
 * Builds the ego network viewer as a tool window. The left side has the check list with Clr, All
 * and arrow buttons; the right side has the distance definition and the size and colour options.
 * All analysis state sits in the tegoviewer member viewer. Each control writes its value into
 * viewer and, through command, runs a viewer operation and then copies viewer.entries back into
 * the list. The global EgoNetViewer points at the most recently constructed viewer until that
 * viewer is destroyed. Any show other than a restore from minimised calls viewer.FormShow.
 */
#include "ui/gv_egonetviewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>
#include <utility>

#include "network/gv_selectors.h"
#include "ui/analysiscontrols.h"
#include "ui/toolwindow.h"

namespace gravlin {

TEgoNetViewer* EgoNetViewer = nullptr;

namespace {

QComboBox* combo(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLineEdit* edit(QWidget* parent, const char* name, const char* text) {
    auto* e = new QLineEdit(QString::fromLatin1(text), parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

// A captioned row of an operator combo (prefix + "Op", at "<=") and a value edit (prefix +
// "Value", "1").
std::pair<QComboBox*, QLineEdit*> distancerow(QWidget* parent, QFormLayout& form, const char* caption,
                                              const char* prefix) {
    QComboBox* op = combo(parent, (std::string(prefix) + "Op").c_str());
    for (const char* item : nodeoperatoritems) op->addItem(QString::fromLatin1(item));
    // The viewer keeps the operator as this index (fromop, toop), not as its text, so the order of
    // nodeoperatoritems decides its meaning.
    op->setCurrentIndex(3);
    QLineEdit* value = edit(parent, (std::string(prefix) + "Value").c_str(), "1");
    auto* row = new QHBoxLayout;
    row->addWidget(op);
    row->addWidget(value);
    form.addRow(QString::fromLatin1(caption), row);
    return {op, value};
}

// A colour box of the sixteen named colours showing start.
QComboBox* colorbox(QWidget* parent, const char* name, TColor start) {
    QComboBox* box = combo(parent, name);
    for (const tnamedcolor& c : namedcolors) {
        box->addItem(QString::fromLatin1(c.name));
        // Without a matching colour the box stays on the entry that adding the first item selected
        // (index 0); with two matches the later one wins.
        if (c.color == start) box->setCurrentIndex(box->count() - 1);
    }
    return box;
}

TColor colorat(const QComboBox& box, TColor fallback) {
    const int k = box.currentIndex();
    // With no selection (-1) the fallback comes back, and the caller passes the field's current
    // colour, which then stays unchanged.
    return k >= 0 && k < int(namedcolors.size()) ? namedcolors[std::size_t(k)].color : fallback;
}

}  // namespace

TEgoNetViewer::TEgoNetViewer(QWidget* parent) : tlayoutdialog(parent) {
    setObjectName(QStringLiteral("EgoNetViewer"));
    setWindowTitle(QStringLiteral("Ego Network Viewer"));
    maketoolwindow(*this);
    auto* row = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    // Stretch 1 gives the list column all extra width; the option column keeps its preferred
    // width.
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    row->addLayout(right);
    buildlist();
    left->addWidget(CheckListBox1, 1);
    auto* buttons = new QHBoxLayout;
    for (QToolButton* b : {ClrBtn, AllBtn, EgoUp, EgoDown}) buttons->addWidget(b);
    left->addLayout(buttons);
    right->addWidget(builddefinition());
    right->addWidget(buildoptions());
    RefreshBtn = new QPushButton(QStringLiteral("Refresh"), this);
    RefreshBtn->setObjectName(QStringLiteral("RefreshBtn"));
    RefreshBtn->setToolTip(QStringLiteral("Use this when you have changed which nodes/ties are active"));
    // Without auto-default, Enter in one of the edits does not press Refresh or Done.
    RefreshBtn->setAutoDefault(false);
    BitBtn1 = new QPushButton(QStringLiteral("Done"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);
    right->addWidget(RefreshBtn);
    right->addWidget(BitBtn1);
    right->addStretch();
    // Both option boxes start unchecked, so the size and colour fields start disabled.
    enableoptions();
    connectcontrols();
    EgoNetViewer = this;
}

// The global is cleared only if it still points here, so destroying an older viewer leaves a newer
// one registered.
TEgoNetViewer::~TEgoNetViewer() {
    if (EgoNetViewer == this) EgoNetViewer = nullptr;
}

void TEgoNetViewer::buildlist() {
    CheckListBox1 = makechecklist(this, "CheckListBox1", {});
    ClrBtn = speedbutton(this, "ClrBtn", "Clr");
    AllBtn = speedbutton(this, "AllBtn", "All");
    std::tie(EgoUp, EgoDown) = arrowpair(this, "Ego", false);
}

QGroupBox* TEgoNetViewer::builddefinition() {
    auto* group = new QGroupBox(QStringLiteral("Define Ego Network"), this);
    auto* form = new QFormLayout(group);
    std::tie(FromOp, FromValue) = distancerow(group, *form, "Geodesic distance FROM ego:", "From");
    std::tie(ToOp, ToValue) = distancerow(group, *form, "Geodesic distance TO ego:", "To");
    CombinationType = combo(group, "CombinationType");
    for (const char* item : egocombinationitems) CombinationType->addItem(QString::fromLatin1(item));
    // Index 1 is the starting combination; the viewer's combination field is written only when the
    // user picks an entry.
    CombinationType->setCurrentIndex(1);
    form->addRow(CombinationType);
    return group;
}

QGroupBox* TEgoNetViewer::buildoptions() {
    auto* group = new QGroupBox(QStringLiteral("Options"), this);
    auto* grid = new QFormLayout(group);
    UseSize = new QCheckBox(QStringLiteral("Size"), group);
    UseSize->setObjectName(QStringLiteral("UseSize"));
    EgoSize = edit(group, "EgoSize", "14");
    AlterSize = edit(group, "AlterSize", "8");
    grid->addRow(UseSize);
    grid->addRow(QStringLiteral("Ego:"), EgoSize);
    grid->addRow(QStringLiteral("Alter"), AlterSize);
    UseColor = new QCheckBox(QStringLiteral("Color"), group);
    UseColor->setObjectName(QStringLiteral("UseColor"));
    // The colour boxes start on the colours viewer holds when the dialog is built.
    EgoColor = colorbox(group, "EgoColor", viewer.egocolor);
    AlterColor = colorbox(group, "AlterColor", viewer.altercolor);
    grid->addRow(UseColor);
    grid->addRow(QStringLiteral("Ego:"), EgoColor);
    grid->addRow(QStringLiteral("Alter"), AlterColor);
    return group;
}

void TEgoNetViewer::command(const std::function<void()>& operation) {
    runhandler([this, &operation] {
        operation();
        // After every operation the list is rewritten from viewer.entries, so any checks or labels
        // the core changed show at once.
        showentries(*CheckListBox1, viewer.entries);
    });
}

void TEgoNetViewer::enableoptions() {
    EgoSize->setEnabled(UseSize->isChecked());
    AlterSize->setEnabled(UseSize->isChecked());
    EgoColor->setEnabled(UseColor->isChecked());
    AlterColor->setEnabled(UseColor->isChecked());
}

void TEgoNetViewer::connectcontrols() {
    tegoviewer& v = viewer;
    // Only mirrors the check into viewer.entries by row; a row outside the entries is ignored, and
    // running the view is left to itemClicked.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (undocheckifbusy(*item)) return;
        const int row = CheckListBox1->row(item);
        if (row >= 0 && row < int(viewer.entries.size()))
            viewer.entries[std::size_t(row)].checked = item->checkState() == Qt::Checked;
    });
    // A click runs the view whether or not it changed a check.
    connect(CheckListBox1, &QListWidget::itemClicked, this, [this, &v] { command([&v] { v.run(); }); });
    connect(ClrBtn, &QToolButton::clicked, this, [this, &v] { command([&v] { v.ClrBtnClick(); }); });
    connect(AllBtn, &QToolButton::clicked, this, [this, &v] { command([&v] { v.AllBtnClick(); }); });
    connect(EgoUp, &QToolButton::clicked, this, [this, &v] { command([&v] { v.EgoClick(true); }); });
    connect(EgoDown, &QToolButton::clicked, this, [this, &v] { command([&v] { v.EgoClick(false); }); });
    // One helper serves FromOp, ToOp and CombinationType: the member pointer picks the viewer
    // field that receives the chosen index before the view runs.
    auto choice = [this, &v](QComboBox* box, int32_t tegoviewer::*field) {
        connect(box, &QComboBox::activated, this, [this, &v, field](int index) {
            command([&v, field, index] {
                v.*field = index;
                v.run();
            });
        });
    };
    choice(FromOp, &tegoviewer::fromop);
    choice(ToOp, &tegoviewer::toop);
    choice(CombinationType, &tegoviewer::combination);
    // textChanged fires on each keystroke and also when code sets the text, so FromValueChange
    // gets the whole current text every time.
    connect(FromValue, &QLineEdit::textChanged, this, [this, &v](const QString& t) {
        command([&v, &t] { v.FromValueChange(t.toStdString()); });
    });
    connect(ToValue, &QLineEdit::textChanged, this, [this, &v](const QString& t) {
        command([&v, &t] { v.ToValueChange(t.toStdString()); });
    });
    // The size text is stored raw, unparsed; the viewer reads it when it runs.
    auto sizeedit = [this, &v](QLineEdit* e, std::string tegoviewer::*field) {
        connect(e, &QLineEdit::textChanged, this, [this, &v, field](const QString& t) {
            command([&v, field, &t] {
                v.*field = t.toStdString();
                v.run();
            });
        });
    };
    sizeedit(EgoSize, &tegoviewer::egosize);
    sizeedit(AlterSize, &tegoviewer::altersize);
    auto colorchoice = [this, &v](QComboBox* box, TColor tegoviewer::*field) {
        connect(box, &QComboBox::activated, this, [this, &v, box, field] {
            command([&v, box, field] {
                // colorat falls back to the field's own colour, so an empty selection changes
                // nothing before the rerun.
                v.*field = colorat(*box, v.*field);
                v.run();
            });
        });
    };
    colorchoice(EgoColor, &tegoviewer::egocolor);
    colorchoice(AlterColor, &tegoviewer::altercolor);
    // These toggles use runhandler directly, not command: they store the flag and enable or
    // disable the fields, but they neither rerun the view nor refresh the list.
    auto option = [this, &v](QCheckBox* box, bool tegoviewer::*field) {
        connect(box, &QCheckBox::toggled, this, [this, &v, field](bool on) {
            runhandler([this, &v, field, on] {
                v.*field = on;
                enableoptions();
            });
        });
    };
    option(UseSize, &tegoviewer::usesize);
    option(UseColor, &tegoviewer::usecolor);
    connect(RefreshBtn, &QPushButton::clicked, this, [this, &v] { command([&v] { v.RefreshBtnClick(); }); });
    // Done closes the window inside runhandler like every other control.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { runhandler([this] { close(); }); });
}

void TEgoNetViewer::FormShow() {
    command([this] { viewer.FormShow(); });
}

void TEgoNetViewer::showEvent(QShowEvent* event) {
    // The base handler runs first, so the window is already shown when the list is rebuilt.
    tlayoutdialog::showEvent(event);
    // Coming back from a minimised state is no new showing.
    if (!event->spontaneous()) FormShow();
}

}  // namespace gravlin
