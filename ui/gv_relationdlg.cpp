/*
 * Builds the floating relation selector and sends each widget event through command, which runs
 * the handler under guardedcommand. Every change to the checks, operator, cutoff or up-down ends
 * in CheckListBox1ClickCheck. That call hands relationselect the checked flags, the 1-based
 * operator, the cutoff text and the AND choice. Activation refills the list through relrefresh,
 * and deactivation writes the operator and cutoff back to graph, so the two calls bracket each
 * spell of use.
 */
#include "ui/gv_relationdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "network/gv_data.h"
#include "network/gv_selectors.h"
#include "network/gv_smalldlgs.h"
#include "network/utgraph2.h"
#include "ui/formevents.h"
#include "ui/toolwindow.h"

namespace gravlin {

// Kept outside the dialog so it outlasts any one instance; the reset hook below and every refresh
// set it back to 0.
int32_t relstep = 0;

namespace {

// The comma expression registers the hook during static initialisation; the bool only gives that
// call a place to run.
const bool relstepresetregistered = (addresethook([] { relstep = 0; }), true);

// Bounds both the up-down position and the cutoff taken from the network in the older build.
constexpr int32_t updownlimit = 32767;

// Sets the object name and returns the same pointer, so creating and naming a widget fit in one
// assignment.
template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace

TRelationDlg::TRelationDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RelationDlg"));
    setWindowTitle(QStringLiteral("Rel"));
    maketoolwindow(*this);
    setSizeGripEnabled(true);
    build();
    resize(scaled(220), scaled(420));
    // activated_ is set before FormActivate runs, so event() pairs the next deactivation with this
    // activation.
    new tactivationwatch(this, [this] {
        activated_ = true;
        command(&TRelationDlg::FormActivate);
    });
}

void TRelationDlg::build() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);
    column->addWidget(new QLabel(QStringLiteral("Relations:"), this));
    CheckListBox1 = named(new QListWidget(this), "CheckListBox1");
    column->addWidget(CheckListBox1, 1);

    StepButton = named(new QPushButton(QStringLiteral("Next"), this), "StepButton");
    StepButton->setToolTip(QStringLiteral("Press repeatedly to step thru relations"));
    Button1 = named(new QPushButton(QStringLiteral("Clear"), this), "Button1");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(StepButton);
    buttons->addWidget(Button1);
    column->addLayout(buttons);

    ColorBox1 = named(new QComboBox(this), "ColorBox1");
    for (const tnamedcolor& c : namedcolors) ColorBox1->addItem(QString::fromLatin1(c.name));
    column->addWidget(ColorBox1);

    pOperator = named(new QComboBox(this), "pOperator");
    for (const char* item : tieoperatoritems) pOperator->addItem(QString::fromLatin1(item));
    pCutoff = named(new QLineEdit(QStringLiteral("0"), this), "pCutoff");
    UpDown1Up = named(new QToolButton(this), "UpDown1Up");
    UpDown1Up->setArrowType(Qt::UpArrow);
    UpDown1Down = named(new QToolButton(this), "UpDown1Down");
    UpDown1Down->setArrowType(Qt::DownArrow);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(UpDown1Up);
    arrows->addWidget(UpDown1Down);
    auto* cut = new QHBoxLayout;
    cut->addWidget(pOperator);
    cut->addWidget(pCutoff);
    cut->addLayout(arrows);
    column->addLayout(cut);

    auto* options = new QGroupBox(QStringLiteral("Options:"), this);
    auto* grid = new QGridLayout(options);
    pReposition = named(new QCheckBox(QStringLiteral("Reposition"), options), "pReposition");
    // The older build starts without laying out at each step.
    pReposition->setChecked(!olderbuild);
    andbutton = named(new QRadioButton(QStringLiteral("AND"), options), "andbutton");
    orbutton = named(new QRadioButton(QStringLiteral("OR"), options), "orbutton");
    orbutton->setChecked(true);
    pIncrement = named(new QLineEdit(QStringLiteral("1"), options), "pIncrement");
    grid->addWidget(pReposition, 0, 0, 1, 2);
    grid->addWidget(andbutton, 1, 0);
    grid->addWidget(orbutton, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Increment:"), options), 2, 0);
    grid->addWidget(pIncrement, 2, 1);
    column->addWidget(options);

    // Check-box clicks arrive as itemChanged; code that sets checks itself blocks this signal, so
    // each batch is applied only once.
    connect(CheckListBox1, &QListWidget::itemChanged, this, &TRelationDlg::itemchanged);
    connect(StepButton, &QPushButton::clicked, this,
            [this] { command(&TRelationDlg::StepButtonClick); });
    connect(Button1, &QPushButton::clicked, this, [this] { command(&TRelationDlg::Button1Click); });
    connect(ColorBox1, &QComboBox::activated, this,
            [this](int index) { guardedcommand([this, index] { ColorBox1Select(index); }); });
    connect(pOperator, &QComboBox::activated, this,
            [this] { command(&TRelationDlg::pOperatorChange); });
    connect(UpDown1Up, &QToolButton::clicked, this,
            [this] { guardedcommand([this] { UpDown1Click(true); }); });
    connect(UpDown1Down, &QToolButton::clicked, this,
            [this] { guardedcommand([this] { UpDown1Click(false); }); });
    connect(pIncrement, &QLineEdit::textChanged, this, [this] { pIncrementChange(); });
}

void TRelationDlg::command(void (TRelationDlg::*handler)()) {
    guardedcommand([this, handler] { (this->*handler)(); });
}

void TRelationDlg::itemchanged(QListWidgetItem* item) {
    // A check change is applied only when undocheckifbusy returns false for the item.
    if (!undocheckifbusy(*item)) command(&TRelationDlg::CheckListBox1ClickCheck);
}

bool TRelationDlg::event(QEvent* e) {
    // Ignoring deactivation before any activation keeps FormDeactivate from overwriting the
    // network's operator and cutoff with the dialog's initial index 0 and text "0".
    if (e->type() == QEvent::WindowDeactivate && activated_) {
        activated_ = false;
        FormDeactivate();
    }
    return QDialog::event(e);
}

void TRelationDlg::relrefresh() {
    // With no relations, the list, relstep and the operator stay as they were, but the network is
    // still drawn.
    if (graph.nr > 0) {
        // The blocker keeps clear() and the new items from firing itemChanged, which would apply a
        // selection halfway through the fill.
        const QSignalBlocker block(CheckListBox1);
        CheckListBox1->clear();
        for (int32_t r = 1; r <= graph.nr; ++r) {
            auto* item = new QListWidgetItem(QString::fromStdString(graph.getrelname(r)));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            const bool current = olderbuild && r == graph.currentrel;
            item->setCheckState(current ? Qt::Checked : Qt::Unchecked);
            CheckListBox1->addItem(item);
        }
        relstep = 0;
        if (olderbuild) {
            // currentop is 1-based; clamping it to 1..5 and subtracting 1 gives combo index 0..4,
            // so a stored 7 selects index 4.
            pOperator->setCurrentIndex(std::clamp(graph.currentop, 1, 5) - 1);
            // The cutoff text is read as a number with 0 as the default, clamped to ±32767 and
            // rounded, so "12.6" puts the up-down at 13.
            const long double cut = getfloatdef(graph.currentcut, 0);
            updownposition = int32_t(std::nearbyint(
                std::clamp(cut, -(long double)updownlimit, (long double)updownlimit)));
        } else {
            pOperator->setCurrentIndex(0);
            updownposition = 0;
        }
    }
    graph.draw(true);
}

float TRelationDlg::currentcutoff() const {
    return relationcutoff(pCutoff->text().toStdString());
}

void TRelationDlg::FormActivate() {
    relrefresh();
}

void TRelationDlg::FormDeactivate() {
    // Stored 1-based, the form relrefresh reads back.
    graph.currentop = pOperator->currentIndex() + 1;
    graph.currentcut = pCutoff->text().toStdString();
}

// One flag per list row in row order; row i stands for relation i + 1, as relrefresh filled it.
std::vector<bool> TRelationDlg::checks() const {
    std::vector<bool> out;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        out.push_back(CheckListBox1->item(i)->checkState() == Qt::Checked);
    return out;
}

void TRelationDlg::checkall(bool checked) {
    // Blocking signals keeps each setCheckState from applying the selection; callers apply it once
    // afterwards.
    const QSignalBlocker block(CheckListBox1);
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TRelationDlg::CheckListBox1ClickCheck() {
    relationselect(checks(), pOperator->currentIndex() + 1, pCutoff->text().toStdString(),
                   andbutton->isChecked());
}

void TRelationDlg::StepButtonClick() {
    checkall(false);
    // An empty list has no entry to check; the rest still runs.
    const int count = CheckListBox1->count();
    if (count > 0) {
        // Advances and wraps: with 3 relations, relstep goes 0→1→2→0. Because a refresh leaves
        // relstep at 0, the first press checks the second row.
        relstep = relstep + 1 >= count ? 0 : relstep + 1;
        const QSignalBlocker block(CheckListBox1);
        CheckListBox1->item(relstep)->setCheckState(Qt::Checked);
    }
    CheckListBox1ClickCheck();
    if (pReposition->isChecked()) relationreposition();
}

void TRelationDlg::Button1Click() {
    checkall(false);
    CheckListBox1ClickCheck();
    // Cleared after the selection is applied, so the next "Next" press checks row 1 again.
    relstep = 0;
}

void TRelationDlg::ColorBox1Select(int index) {
    // An index outside namedcolors, such as -1 from an empty combo, changes nothing.
    if (index < 0 || index >= int(namedcolors.size())) return;
    const TColor color = namedcolors[std::size_t(index)].color;
    // Links are numbered 1..nl; links for which linkavail is false keep their colour.
    for (int32_t k = 1; k <= graph.nl; ++k)
        if (graph.linkavail(k)) graph.link(k)->color = color;
    graph.draw(true);
}

void TRelationDlg::UpDown1Click(bool up) {
    // Adding in 64 bits means an increment as large as 2147483647 cannot overflow before the
    // clamp: position 32760 plus increment 10 gives 32770, which is clamped to 32767.
    const int64_t moved = int64_t(updownposition) + (up ? updownincrement : -updownincrement);
    updownposition = int32_t(std::clamp<int64_t>(moved, -updownlimit, updownlimit));
    // The cutoff edit is overwritten with the new position, replacing any text typed there.
    pCutoff->setText(QString::fromStdString(intstr(updownposition, 0)));
    CheckListBox1ClickCheck();
}

void TRelationDlg::pIncrementChange() {
    int32_t increment = 0;
    // The step changes only when parseinteger returns 0; otherwise the previous increment stays.
    if (parseinteger(pIncrement->text().toStdString(), increment, false, 2147483647) == 0)
        updownincrement = increment;
}

void TRelationDlg::pOperatorChange() {
    CheckListBox1ClickCheck();
}

}  // namespace gravlin
