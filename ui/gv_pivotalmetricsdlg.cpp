/*
 * Collects the choices for the pivotal metrics run and hands them to runpivotalmetrics. Every
 * activation checks all three measures again and refills both combos, so earlier picks are not
 * kept between showings.
 */
#include "ui/gv_pivotalmetricsdlg.h"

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

// This order fixes the check-list indexes read in options and the entries of the sizing combo.
const QStringList measurenames = {"Alpha Attenuation", "Fragmentation Potential",
                                  "Shortening Potential"};

}  // namespace

TPivotalMetricsDlg::TPivotalMetricsDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("PivotalMetricsDlg");
    setWindowTitle(QStringLiteral("Pivotal Metrics"));
    new tactivationwatch(this, [this] { FormActivate(); });
    auto* column = new QVBoxLayout(this);
    pMeasures = makechecklist(this, "pMeasures", measurenames);
    column->addWidget(pMeasures);
    auto* form = new QFormLayout;
    pAttribute = labelledcombo(this, form, "pAttribute", "Attribute weighting vector:");
    pAlpha = alphaedit(this, form);
    pSizeNodesBy = labelledcombo(this, form, "pSizeNodesBy", "On output, size nodes by:");
    column->addLayout(form);
    ProgressBar1 = progressbar(this, column);
    progress_ = std::make_unique<tqtprogressbar>(ProgressBar1);
    OkBtn = addokbutton(this, column, "OkBtn", [this] { runmeasures(); });
}

TPivotalMetricsDlg::~TPivotalMetricsDlg() = default;

void TPivotalMetricsDlg::FormActivate() {
    checkall(pMeasures);
    // The attribute names are read fresh on each activation, so attributes added since the last
    // showing appear.
    refill(pAttribute, attributenames(), QStringLiteral("< do not weight nodes >"));
    refill(pSizeNodesBy, measurenames, QStringLiteral("< do not resize nodes >"));
}

tpivotaloptions TPivotalMetricsDlg::options() const {
    tpivotaloptions o;
    o.alphaattenuation = ischecked(pMeasures, 0);
    o.fragmentation = ischecked(pMeasures, 1);
    o.shortening = ischecked(pMeasures, 2);
    // Both combo indexes are passed as they stand, counting every entry refill put in, its
    // placeholder included.
    o.weightattribute = pAttribute->currentIndex();
    // Alpha stays as text here; turning it into a number is left to the run.
    o.alphatext = pAlpha->text().toStdString();
    o.sizeby = pSizeNodesBy->currentIndex();
    return o;
}

void TPivotalMetricsDlg::runmeasures() {
    runpivotalmetrics(options(), progress_.get());
}

}  // namespace gravlin
