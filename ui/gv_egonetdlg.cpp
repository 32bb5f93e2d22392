/*
 * Builds the ego-net tool window and drives it. Every control signal goes through command, and
 * every change to the selection ends in CheckListBox1ClickCheck. That method passes the check
 * states, the chosen distance and egostep to egoselect, then redraws the graph. The list is filled
 * from the graph on activation, paced by mymatrixread against networkversion. egostep and
 * egolistfilled are shared at namespace level; the reset hook and FormCreate both put them back to
 * -1 and false.
 */
#include "ui/gv_egonetdlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/gv_smalldlgs.h"
#include "network/utgraph2.h"
#include "ui/formevents.h"
#include "ui/toolwindow.h"

namespace gravlin {

int32_t egostep = -1;
bool egolistfilled = false;

namespace {

// Hands addresethook a lambda that restores the start values; the comma expression lets the call
// run during static initialisation, and the constant only carries it.
const bool egoresetregistered = (addresethook([] {
                                     egostep = -1;
                                     egolistfilled = false;
                                 }),
                                 true);

// The fixed 22 x 20 size keeps the four buttons within filledwidth: 4 x 22 plus 3 spacings of 1
// plus margins of 2 + 2 comes to 95 of 104.
QToolButton* toolbutton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(caption));
    b->setFixedSize(22, 20);
    return b;
}

}  // namespace

TEgonetDlg::TEgonetDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EgonetDlg"));
    setWindowTitle(QStringLiteral("Ego net"));
    maketoolwindow(*this);
    setSizeGripEnabled(true);
    build();
    // FormCreate runs after build, so each new dialog starts with the shared step at -1 and the
    // list marked unfilled; the activation watch then fills it on first activation.
    FormCreate();
    new tactivationwatch(this, [this] { command(&TEgonetDlg::FormActivate); });
}

void TEgonetDlg::build() {
    auto* column = new QVBoxLayout(this);
    // The filled size is fixed by activation, narrower than the widgets would ask for.
    column->setSizeConstraint(QLayout::SetNoConstraint);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    column->addWidget(CheckListBox1, 1);
    SpeedButton1 = toolbutton(this, "SpeedButton1", "Clr");
    DownButton = toolbutton(this, "DownButton", "D");
    UpButton = toolbutton(this, "UpButton", "U");
    SpeedButton3 = toolbutton(this, "SpeedButton3", "All");
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    for (QToolButton* b : {SpeedButton1, DownButton, UpButton, SpeedButton3}) buttons->addWidget(b);
    column->addLayout(buttons);
    Distance = new QComboBox(this);
    Distance->setObjectName(QStringLiteral("Distance"));
    Distance->addItems({QStringLiteral("1"), QStringLiteral("2")});
    auto* distance = new QHBoxLayout;
    distance->addWidget(new QLabel(QStringLiteral("Distance:"), this));
    distance->addWidget(Distance);
    column->addLayout(distance);
    // The filled size from the start, so that the main window places the dialog by it.
    resize(filledwidth, filledheight);

    connect(CheckListBox1, &QListWidget::itemChanged, this, &TEgonetDlg::itemchanged);
    // activated fires only on a user choice, not on setCurrentIndex from code.
    connect(Distance, &QComboBox::activated, this, [this] { command(&TEgonetDlg::DistanceChange); });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { command(&TEgonetDlg::SpeedButton1Click); });
    connect(DownButton, &QToolButton::clicked, this,
            [this] { command(&TEgonetDlg::DownButtonClick); });
    connect(UpButton, &QToolButton::clicked, this, [this] { command(&TEgonetDlg::UpButtonClick); });
    connect(SpeedButton3, &QToolButton::clicked, this,
            [this] { command(&TEgonetDlg::SpeedButton3Click); });
}

void TEgonetDlg::command(void (TEgonetDlg::*handler)()) {
    guardedcommand([this, handler] { (this->*handler)(); });
}

// undocheckifbusy sees the item first; only when it returns false does the check change count as a
// new selection.
void TEgonetDlg::itemchanged(QListWidgetItem* item) {
    if (!undocheckifbusy(*item)) command(&TEgonetDlg::CheckListBox1ClickCheck);
}

void TEgonetDlg::FormCreate() {
    egolistfilled = false;
    egostep = -1;
}

void TEgonetDlg::FormActivate() {
    // Example: mymatrixread 3 and networkversion 5 means this activation raises it to 4 and
    // refills, the next raises it to 5 and refills, and later ones return here until the network
    // changes again.
    if (mymatrixread >= networkversion && egolistfilled) return;
    // One change per activation: after several, the next activations rebuild until caught up.
    if (mymatrixread < networkversion) ++mymatrixread;
    resize(filledwidth, filledheight);
    fillegolist();
    graph.draw(true);
    egolistfilled = true;
}

void TEgonetDlg::fillegolist() {
    // An empty graph returns before clear, so the old entries stay.
    if (graph.np < 1) return;
    // Without the blocker, setting each check state would emit itemChanged and run the selection
    // once per node.
    const QSignalBlocker block(CheckListBox1);
    CheckListBox1->setUpdatesEnabled(false);
    CheckListBox1->clear();
    // Nodes are numbered from 1, so row n - 1 holds node n.
    for (int32_t n = 1; n <= graph.np; ++n) {
        const tnode& node = *graph.node(n);
        auto* item = new QListWidgetItem(QString::fromStdString(node.labeltext));
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        // A dead node keeps its entry, checked, so rows stay aligned with node numbers, but
        // without ItemIsEnabled the user cannot toggle it.
        if (node.alive) flags |= Qt::ItemIsEnabled;
        item->setFlags(flags);
        item->setCheckState(Qt::Checked);
        CheckListBox1->addItem(item);
    }
    CheckListBox1->setUpdatesEnabled(true);
}

void TEgonetDlg::CheckListBox1ClickCheck() {
    std::vector<bool> checked;
    checked.reserve(std::size_t(CheckListBox1->count()));
    for (int i = 0; i < CheckListBox1->count(); ++i)
        checked.push_back(CheckListBox1->item(i)->checkState() == Qt::Checked);
    // Combo index 0 or 1 becomes distance 1 or 2.
    egoselect(checked, Distance->currentIndex() + 1, egostep);
    graph.draw(true);
}

void TEgonetDlg::DistanceChange() {
    CheckListBox1ClickCheck();
}

void TEgonetDlg::checkall(bool checked) {
    // Blocked so the caller applies the new checks once, not once per row.
    const QSignalBlocker block(CheckListBox1);
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Example with 5 rows: from the start value -1, Down lands on row 0 and Up on row 4 (-2 wraps to
// count - 1); from row 4, Down wraps to 0, and a disabled row 0 moves the next try to row 1.
void TEgonetDlg::stepby(int32_t delta) {
    checkall(false);
    const int32_t count = CheckListBox1->count();
    // Dead nodes cannot be checked: the step passes over their entries. An empty list, or
    // one of dead nodes only, has no entry to check; the rest still runs.
    for (int32_t tries = 0; tries < count; ++tries) {
        egostep += delta;
        if (egostep >= count) egostep = 0;
        if (egostep < 0) egostep = count - 1;
        // Inside the loop count is at least 1, and the two wraps bring any egostep, even one left
        // from a longer list, into 0..count - 1.
        QListWidgetItem* item = CheckListBox1->item(egostep);
        if (!(item->flags() & Qt::ItemIsEnabled)) continue;
        // The blocker only covers this check; the selection is applied once, after the loop.
        const QSignalBlocker block(CheckListBox1);
        item->setCheckState(Qt::Checked);
        break;
    }
    CheckListBox1ClickCheck();
}

void TEgonetDlg::DownButtonClick() {
    stepby(1);
}

void TEgonetDlg::UpButtonClick() {
    stepby(-1);
}

void TEgonetDlg::SpeedButton1Click() {
    checkall(false);
    CheckListBox1ClickCheck();
}

void TEgonetDlg::SpeedButton3Click() {
    checkall(true);
    CheckListBox1ClickCheck();
}

}  // namespace gravlin
