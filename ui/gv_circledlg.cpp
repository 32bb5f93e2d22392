#include "ui/gv_circledlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QVBoxLayout>

#include "network/gv_layoutdlgs.h"
#include "network/ug2anneal.h"
#include "network/gv_data.h"
#include "network/utgraph2.h"

namespace gravlin {

TCircleDlg::TCircleDlg(QWidget* parent) : tlayoutdialog(parent) {
    setObjectName("CircleDlg");
    setWindowTitle(QStringLiteral("Circle Layout"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Order nodes by:"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    column->addWidget(ComboBox1);
    AttributeBtn = new QRadioButton(QStringLiteral("Attribute"), this);
    AttributeBtn->setObjectName("AttributeBtn");
    AttributeBtn->setChecked(true);
    OptimizationBtn = new QRadioButton(QStringLiteral("Optimization (slow)"), this);
    OptimizationBtn->setObjectName("OptimizationBtn");
    column->addWidget(AttributeBtn);
    column->addWidget(OptimizationBtn);
    auto* row = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("Apply"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(QStringLiteral("Done"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setAutoDefault(false);
    row->addStretch();
    row->addWidget(BitBtn1);
    row->addWidget(BitBtn2);
    column->addLayout(row);
    for (QRadioButton* b : {AttributeBtn, OptimizationBtn})
        connect(b, &QRadioButton::toggled, this, [this] { runhandler([this] { OptimizationBtnClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { runhandler([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { runhandler([this] { accept(); }); });
}

void TCircleDlg::FormActivate() { fillcombo(*ComboBox1, graph.alist, nullptr); }

void TCircleDlg::OptimizationBtnClick() {
    ComboBox1->setEnabled(!OptimizationBtn->isChecked());
}

void TCircleDlg::BitBtn1Click() {
    if (OptimizationBtn->isChecked())
        circlelayout();
    else
        runattributesort(ComboBox1->currentIndex());
    graph.draw(true);
}

void TCircleDlg::se(int32_t /*ego*/) {}

}  // namespace gravlin
