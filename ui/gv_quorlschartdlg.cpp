/*
 * Builds the ego/alter chart window and wires every control to the tquorlschart member chart. Each
 * handler passes its chart operation to command, which runs it through runhandler and then
 * rewrites the check list from chart.groups, so the list always ends up showing the groups as the
 * chart left them. The global QuorlsChartDlg points at the instance from the end of construction
 * until its destruction. Activation refills the grouping combo when the attribute names changed
 * and takes the snapshots the chart needs.
 */
#include "ui/gv_quorlschartdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>

#include "network/gv_data.h"
#include "network/utgraph2.h"
#include "ui/analysiscontrols.h"
#include "ui/combofill.h"
#include "ui/toolwindow.h"

namespace gravlin {

TQuorlsChartDlg* QuorlsChartDlg = nullptr;

namespace {

// Every option box starts checked and is appended to the column.
QCheckBox* checkbox(QWidget* parent, QBoxLayout& column, const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(true);
    column.addWidget(box);
    return box;
}

}  // namespace

TQuorlsChartDlg::TQuorlsChartDlg(QWidget* parent) : tlayoutdialog(parent) {
    setObjectName(QStringLiteral("QuorlsChartDlg"));
    setWindowTitle(QStringLiteral("Quorl's Chart"));
    setWindowFlags(Qt::Tool);
    auto* column = new QVBoxLayout(this);
    ComboBox1 = captionedcombo(this, *column, "Select grouping variable:", "ComboBox1");
    // Starts with no names, only the "Select:" placeholder, until FormActivate fills it.
    fillcombo(*ComboBox1, std::vector<std::string>{}, "Select:");
    column->addWidget(new QLabel(QStringLiteral("Select focal groups:"), this));
    CheckListBox1 = makechecklist(this, "CheckListBox1", {});
    // Stretch factor 1 gives the list the spare height.
    column->addWidget(CheckListBox1, 1);
    AllButton = speedbutton(this, "AllButton", "a");
    InverseButton = speedbutton(this, "InverseButton", "i");
    StepButton = speedbutton(this, "StepButton", "s");
    CumStepButton = speedbutton(this, "CumStepButton", "+");
    auto* buttons = new QHBoxLayout;
    for (QToolButton* b : {AllButton, InverseButton, StepButton, CumStepButton}) buttons->addWidget(b);
    buttons->addStretch();
    column->addLayout(buttons);
    pAmongAlters = checkbox(this, *column, "pAmongAlters", "Show ties among alters");
    pAmongEgos = checkbox(this, *column, "pAmongEgos", "Show ties among egos");
    pEgos2Alters = checkbox(this, *column, "pEgos2Alters", "Show ties from egos to alters");
    pAlters2egos = checkbox(this, *column, "pAlters2egos", "Show ties from alters to egos");
    pColorNodes = checkbox(this, *column, "pColorNodes", "Recolor nodes (black are ego)");
    connectcontrols();
    // Published last, once every control exists and is connected.
    QuorlsChartDlg = this;
}

TQuorlsChartDlg::~TQuorlsChartDlg() {
    // Cleared only while it still points here, so a newer instance's pointer survives.
    if (QuorlsChartDlg == this) QuorlsChartDlg = nullptr;
}

void TQuorlsChartDlg::command(const std::function<void()>& operation) {
    runhandler([this, &operation] {
        operation();
        // Runs after every operation, so the list follows chart.groups whatever the operation
        // changed.
        showentries(*CheckListBox1, chart.groups);
    });
}

void TQuorlsChartDlg::connectcontrols() {
    // The lambdas capture this reference to the member chart. The connections belong to the
    // dialog, so the reference lives as long as they do.
    tquorlschart& c = chart;
    connect(ComboBox1, &QComboBox::activated, this,
            [this, &c](int index) { command([&c, index] { c.ComboBox1Change(index); }); });
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this, &c](QListWidgetItem* item) {
        // A change that undocheckifbusy turns back ends here, before the chart is touched.
        if (undocheckifbusy(*item)) return;
        const int row = CheckListBox1->row(item);
        command([&c, row, item] {
            // The row is -1 for an item not in the list, and the chart may hold fewer groups than
            // the list has rows. An out-of-range row changes no group but still reaches apply.
            if (row >= 0 && row < int(c.groups.size()))
                c.groups[std::size_t(row)].checked = item->checkState() == Qt::Checked;
            c.apply();
        });
    });
    connect(AllButton, &QToolButton::clicked, this, [this, &c] { command([&c] { c.AllButtonClick(); }); });
    connect(InverseButton, &QToolButton::clicked, this,
            [this, &c] { command([&c] { c.InverseButtonClick(); }); });
    connect(StepButton, &QToolButton::clicked, this, [this, &c] { command([&c] { c.StepButtonClick(); }); });
    connect(CumStepButton, &QToolButton::clicked, this,
            [this, &c] { command([&c] { c.CumStepButtonClick(); }); });
    // Binds one checkbox to one bool member of tquorlschart through a member pointer, for example
    // pAmongEgos to amongegos.
    auto option = [this, &c](QCheckBox* box, bool tquorlschart::*field) {
        connect(box, &QCheckBox::clicked, this, [this, &c, box, field](bool on) {
            // A click while a layout runs is put back, so that the box shows what applies.
            if (layoutbusy()) {
                // Blocked so that putting the box back emits no signal of its own.
                const QSignalBlocker block(box);
                box->setChecked(!on);
                return;
            }
            command([&c, field, on] {
                // Writes the clicked state into the chosen flag, then applies the chart with it.
                c.*field = on;
                c.apply();
            });
        });
    };
    option(pAmongAlters, &tquorlschart::amongalters);
    option(pAmongEgos, &tquorlschart::amongegos);
    option(pEgos2Alters, &tquorlschart::egos2alters);
    option(pAlters2egos, &tquorlschart::alters2egos);
    option(pColorNodes, &tquorlschart::colornodes);
}

void TQuorlsChartDlg::FormActivate() {
    // Compares the combo's current items with the attribute names.
    if (tquorlschart::variableshavechanged(itemsof(*ComboBox1))) {
        chart.refreshcontents();
        // The chart is refreshed before the combo is refilled from graph.alist.
        fillcombo(*ComboBox1, graph.alist, "Select:");
    }
    // Only x changes; the window keeps its height on the screen.
    move(0, y());
    // Once shown: a window closed while it shows would still reach the screen.
    if (!chart.takesnapshots())
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

}  // namespace gravlin
