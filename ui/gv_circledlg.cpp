/*
 * Builds the modal circle-layout dialog: an attribute combo, two radio buttons choosing between
 * ordering by attribute and annealing, and Apply and Done buttons. Apply runs either circlelayout
 * or the attribute sort on the combo's index, then redraws and leaves the dialog open. Done
 * accepts. Toggling either radio button re-evaluates whether the combo is enabled.
 */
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
    ComboBox1 = captionedcombo(this, *column, "Order nodes by:", "ComboBox1");
    AttributeBtn = new QRadioButton(QStringLiteral("Attribute"), this);
    AttributeBtn->setObjectName("AttributeBtn");
    // Attribute ordering starts checked, so the combo starts enabled without any call to
    // OptimizationBtnClick.
    AttributeBtn->setChecked(true);
    OptimizationBtn = new QRadioButton(QStringLiteral("Optimization (slow)"), this);
    OptimizationBtn->setObjectName("OptimizationBtn");
    column->addWidget(AttributeBtn);
    column->addWidget(OptimizationBtn);
    std::tie(BitBtn1, BitBtn2) = buttonrow(this, *column, "Apply", "Done");
    // Both buttons emit toggled when the choice moves, so the handler may run twice; it only reads
    // the current state, so the repeat changes nothing.
    for (QRadioButton* b : {AttributeBtn, OptimizationBtn})
        connect(b, &QRadioButton::toggled, this, [this] { runhandler([this] { OptimizationBtnClick(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { runhandler([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { runhandler([this] { accept(); }); });
}

// Refilled on each activation so the combo follows graph.alist as it stands.
void TCircleDlg::FormActivate() { fillcombo(*ComboBox1, graph.alist, nullptr); }

void TCircleDlg::OptimizationBtnClick() {
    ComboBox1->setEnabled(!OptimizationBtn->isChecked());
}

void TCircleDlg::BitBtn1Click() {
    if (OptimizationBtn->isChecked())
        circlelayout();
    else
        runattributesort(ComboBox1->currentIndex());
    // The redraw follows either branch.
    graph.draw(true);
}

// The parameter is unused and the body is empty.
void TCircleDlg::se(int32_t /*ego*/) {}

}  // namespace gravlin
