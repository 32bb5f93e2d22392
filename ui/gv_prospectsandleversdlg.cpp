/*
 * Builds the prospects-and-levers dialog in one column and turns its controls into a
 * tprospectsoptions for runprospectsandlevers. Activation, through the watcher, checks all three
 * measures and refills every combo from the current attribute names. OK reads the options as they
 * stand at that moment and runs with the dialog's progress bar.
 */
#include "ui/gv_prospectsandleversdlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/analysiscontrols.h"
#include "ui/formevents.h"

namespace gravlin {

namespace {

// Serves both as the check-list rows that options reads (0 prospects, 1 levers, 2 alpha levers)
// and as the items of the size-by combo, so both share the same order.
const QStringList measurenames = {"Prospects", "Levers", "Alpha Levers"};

}  // namespace

TProspectsAndLeversDlg::TProspectsAndLeversDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ProspectsAndLeversDlg");
    setWindowTitle(QStringLiteral("Prospects and Levers"));
    new tactivationwatch(this, [this] { FormActivate(); });
    auto* column = new QVBoxLayout(this);
    pMeasures = makechecklist(this, "pMeasures", measurenames);
    column->addWidget(pMeasures);
    auto* form = new QFormLayout;
    pAdoption = labelledcombo(this, form, "pAdoption", "Node Adoption or Friendliness Index:");
    pNonAdoption = labelledcombo(this, form, "pNonAdoption",
                                 "Node non-Adoption or unfriendliness Index:");
    pImportance = labelledcombo(this, form, "pImportance", "Node Importance Index:");
    pAlpha = alphaedit(this, form);
    pDirection = labelledcombo(this, form, "pDirection", "Influence direction:");
    pDirection->addItems({QStringLiteral("i --> j"), QStringLiteral("i <-- j")});
    pDirection->setCurrentIndex(1);
    pSizeNodesBy = labelledcombo(this, form, "pSizeNodesBy", "On output, size nodes by:");
    column->addLayout(form);
    ProgressBar1 = progressbar(this, column);
    // The dialog owns this wrapper around ProgressBar1, and runmeasures hands the run only a raw
    // pointer to it.
    progress_ = std::make_unique<tqtprogressbar>(ProgressBar1);
    OkBtn = addokbutton(this, column, "OkBtn", [this] { runmeasures(); });
}

TProspectsAndLeversDlg::~TProspectsAndLeversDlg() = default;

void TProspectsAndLeversDlg::FormActivate() {
    checkall(pMeasures);
    const QStringList names = attributenames();
    refill(pAdoption, names, QStringLiteral("< you MUST select a variable >"));
    refill(pNonAdoption, names + QStringList{QStringLiteral("*1 minus Adoption*")});
    // Attribute names come first, so the appended entry has the index just past them: with three
    // attributes it is index 3.
    pNonAdoption->setCurrentIndex(pNonAdoption->count() - 1);
    refill(pImportance, names);
    refill(pSizeNodesBy, measurenames, QStringLiteral("< do not resize nodes >"));
}

tprospectsoptions TProspectsAndLeversDlg::options() const {
    tprospectsoptions o;
    o.prospects = ischecked(pMeasures, 0);
    o.levers = ischecked(pMeasures, 1);
    o.alphalevers = ischecked(pMeasures, 2);
    // Each attribute combo's index is the attribute's position, or -1 when nothing is chosen.
    o.adoption = pAdoption->currentIndex();
    // The last item, "*1 minus Adoption*", lies past the attributes and so reads as none.
    o.nonadoption = pNonAdoption->currentIndex();
    o.importance = pImportance->currentIndex();
    o.alphatext = pAlpha->text().toStdString();
    // Passed as the index: 0 for "i --> j", 1 for "i <-- j".
    o.direction = pDirection->currentIndex();
    // -1 means do not resize; 0 to 2 follow the measurenames order.
    o.sizeby = pSizeNodesBy->currentIndex();
    return o;
}

void TProspectsAndLeversDlg::runmeasures() {
    runprospectsandlevers(options(), progress_.get());
}

}  // namespace gravlin
