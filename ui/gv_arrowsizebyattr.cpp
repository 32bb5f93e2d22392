/*
 * Builds the arrowhead-size dialog. Each activation refills the relation list from the graph. OK
 * reads the two size edits, scales the arrowheads by the chosen relation through
 * arrowsizebytiestrength, redraws and closes. The combo index is passed on unchanged: index 0 is
 * "<None>", and index r is relation r, because relations are numbered from 1.
 */
#include "ui/gv_arrowsizebyattr.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"
#include "network/gv_linelooks.h"
#include "network/utgraph2.h"
#include "ui/formevents.h"

namespace gravlin {

TArrowSizeByAttr::TArrowSizeByAttr(QWidget* parent) : QDialog(parent) {
    setObjectName("ArrowSizeByAttr");
    setWindowTitle(QStringLiteral("Arrowhead Size by Attribute"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Using which relation?"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    column->addWidget(ComboBox1);
    auto* sizes = new QFormLayout;
    pMinSize = new QLineEdit(QStringLiteral("8"), this);
    pMinSize->setObjectName("pMinSize");
    pMaxSize = new QLineEdit(QStringLiteral("16"), this);
    pMaxSize->setObjectName("pMaxSize");
    sizes->addRow(QStringLiteral("Minimum size:"), pMinSize);
    sizes->addRow(QStringLiteral("Maximum size:"), pMaxSize);
    column->addLayout(sizes);
    auto* buttons = new QHBoxLayout;
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    column->addLayout(buttons);
    // Only OK goes through guarded; Cancel just rejects.
    connect(OKBtn, &QPushButton::clicked, this, [this] { guarded([this] { OKBtnClick(); }); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    new tactivationwatch(this, [this] { FormActivate(); });
}

void TArrowSizeByAttr::FormActivate() {
    // Cleared first, so a graph without relations leaves the combo empty, which OKBtnClick checks.
    ComboBox1->clear();
    if (graph.rlist.count() == 0) {
        errormsg("No network data available. Use File|Open|..|Network to open a network data file.");
        return;
    }
    ComboBox1->addItem(QStringLiteral("<None>"));
    for (int32_t r = 1; r <= graph.rlist.count(); ++r) {
        ComboBox1->addItem(QString::fromStdString(graph.getrelname(r)));
    }
    // Clamped into 0..count, the combo's index range; e.g. currentrel 5 with 3 relations selects
    // index 3, the last relation.
    ComboBox1->setCurrentIndex(std::clamp(graph.currentrel, 0, graph.rlist.count()));
}

void TArrowSizeByAttr::OKBtnClick() {
    // Covers a graph emptied after activation, and a combo left empty by the no-relations branch.
    if (graph.rlist.count() == 0 || ComboBox1->count() == 0) return;
    const int32_t thin = strtoint(pMinSize->text().toStdString());
    const int32_t fat = strtoint(pMaxSize->text().toStdString());
    // max with 0 turns "no selection" (-1) into "<None>".
    arrowsizebytiestrength(graph, std::max(ComboBox1->currentIndex(), 0), thin, fat);
    graph.draw(true);
    accept();
}

}  // namespace gravlin
