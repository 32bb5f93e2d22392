#include "ui/gv_precentralitydlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "network/gv_analysisruns.h"
#include "ui/analysiscontrols.h"

namespace gravlin {

TPREcentralityDlg::TPREcentralityDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("PREcentralityDlg");
    setWindowTitle(QStringLiteral("PRE Centrality Measures"));
    auto* column = new QVBoxLayout(this);
    CheckListBox1 = makechecklist(this, "CheckListBox1", {QStringLiteral("Length Betweenness")});
    column->addWidget(CheckListBox1);
    pDirection = new tradiogroup(QStringLiteral("Direction"),
                                 {QStringLiteral("Directed versions"),
                                  QStringLiteral("Undirected versions")},
                                 1, this);
    pDirection->setObjectName("pDirection");
    column->addWidget(pDirection);
    pInfinity = new tradiogroup(QStringLiteral("Infinite distances (for Closeness)"),
                                {QStringLiteral("Substitute theoretical maximum (N)"),
                                 QStringLiteral("Substitute observed maximum"),
                                 QStringLiteral("Compute within component")},
                                0, this);
    pInfinity->setObjectName("pInfinity");
    column->addWidget(pInfinity);
    auto* form = new QFormLayout;
    pNodeSizes = labelledcombo(this, form, "pNodeSizes", "Set Node Sizes by:");
    column->addLayout(form);
    BitBtn1 = addokbutton(this, column, "BitBtn1", [this] { BitBtn1Click(); });
}

void TPREcentralityDlg::BitBtn1Click() {
    runprecentrality();
}

}  // namespace gravlin
