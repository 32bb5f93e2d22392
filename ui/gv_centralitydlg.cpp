/*
 * Lays out the centrality dialog as a single column: the measure checklist, the direction and
 * infinity radio groups, the node-size combo, a progress bar and OK. Each activation re-checks
 * every measure and refills the size combo from the same fixed name list. OK passes the direction
 * flag, the infinity choice, the size measure's name and the progress adapter to runcentrality.
 */
#include "ui/gv_centralitydlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "network/gv_analysisruns.h"
#include "ui/analysiscontrols.h"
#include "ui/formevents.h"

namespace gravlin {

namespace {

// Both the checklist and the size combo are filled from this list, so their entries share the same
// texts in the same order.
const QStringList measurenames = {"Closeness",   "Harmonic Closeness",  "Betweenness",
                                  "Eigenvector", "2-Local Eigenvector", "Degree"};

}  // namespace

TCentralityDlg::TCentralityDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("CentralityDlg");
    setWindowTitle(QStringLiteral("Node Centrality Measures"));
    // The watcher is how FormActivate gets called, so the checks and the size list are reset on
    // each activation.
    new tactivationwatch(this, [this] { FormActivate(); });
    auto* column = new QVBoxLayout(this);
    auto* measures = new QGroupBox(QStringLiteral("Measures"), this);
    CheckListBox1 = makechecklist(measures, "CheckListBox1", measurenames);
    (new QVBoxLayout(measures))->addWidget(CheckListBox1);
    column->addWidget(measures);
    pDirection = directiongroup(this, column);
    pInfinity = infinitygroup(this, column,
                              {QStringLiteral("Substitute theoretical maximum (N)"),
                               QStringLiteral("Compute within component")});
    auto* form = new QFormLayout;
    pNodeSizes = labelledcombo(this, form, "pNodeSizes", "Set Node Sizes by:");
    column->addLayout(form);
    ProgressBar1 = progressbar(this, column);
    // The adapter wraps the bar for the analysis code and is owned by the dialog, so it stays
    // alive for as long as the dialog does.
    progress_ = std::make_unique<tqtprogressbar>(ProgressBar1);
    BitBtn1 = addokbutton(this, column, "BitBtn1", [this] { BitBtn1Click(); });
}

// Defined here rather than in the header because the header only forward-declares tqtprogressbar,
// and unique_ptr needs the complete type to destroy it.
TCentralityDlg::~TCentralityDlg() = default;

void TCentralityDlg::FormActivate() {
    checkall(CheckListBox1);
    refill(pNodeSizes, measurenames);
}

void TCentralityDlg::BitBtn1Click() {
    // Direction row 0 becomes true and row 1 becomes false; the infinity row is passed raw, 0 for
    // substituting N and 1 for computing within the component.
    runcentrality(pDirection->itemindex() == 0, pInfinity->itemindex(),
                  pNodeSizes->currentText().toStdString(), progress_.get());
}

}  // namespace gravlin
