/*
 * Places nodes by one or two attributes. The x and y combos list the attribute names, and choosing
 * a name ticks the matching axis box. Ok passes both indices and both ticks to attriblayout and
 * leaves the form open. The lists are refilled on paint only when the attribute names differ from
 * those listed, and a refill also clears both ticks.
 */
#include "ui/gv_attriblayoutdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include "network/gv_data.h"
#include "network/gv_layoutdlgs.h"
#include "network/utgraph2.h"

namespace gravlin {

TAttribLayoutDlg::TAttribLayoutDlg(QWidget* parent) : tlayoutdialog(parent) {
    setObjectName("AttribLayoutDlg");
    setWindowTitle(QStringLiteral("Layout by Node Variables"));
    setWindowFlags(Qt::Tool);
    auto* column = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Select Variables:"), this);
    auto* grid = new QGridLayout(group);
    xbox = new QCheckBox(QStringLiteral("X-axis:"), group);
    xbox->setObjectName("xbox");
    ybox = new QCheckBox(QStringLiteral("Y-axis:"), group);
    ybox->setObjectName("ybox");
    xaxis = new QComboBox(group);
    xaxis->setObjectName("xaxis");
    yaxis = new QComboBox(group);
    yaxis->setObjectName("yaxis");
    grid->addWidget(xbox, 0, 0);
    grid->addWidget(xaxis, 0, 1);
    grid->addWidget(ybox, 1, 0);
    grid->addWidget(yaxis, 1, 1);
    column->addWidget(group);
    std::tie(Button1, Button2) = buttonrow(this, *column, "Ok", "Cancel", "Button1", "Button2");
    // Choosing a name ticks its axis; unticking it afterwards is still possible.
    connect(xaxis, &QComboBox::activated, this, [this] { runhandler([this] { xbox->setChecked(true); }); });
    connect(yaxis, &QComboBox::activated, this, [this] { runhandler([this] { ybox->setChecked(true); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { runhandler([this] { Button1Click(); }); });
    // Cancel only closes; Ok applies without closing.
    connect(Button2, &QPushButton::clicked, this, [this] { runhandler([this] { close(); }); });
}

void TAttribLayoutDlg::updateattributes() {
    fillcombo(*xaxis, graph.alist, "Select:");
    fillcombo(*yaxis, graph.alist, "Select:");
    xbox->setChecked(false);
    ybox->setChecked(false);
}

void TAttribLayoutDlg::FormPaint() {
    // Paint runs often, so the comparison guards the refill, which would otherwise reset the
    // choices and ticks on every repaint.
    if (attributeschanged(itemsof(*xaxis))) updateattributes();
}

void TAttribLayoutDlg::Button1Click() {
    // Each index is passed even when its box is unticked, and -1 when nothing is chosen.
    attriblayout(xaxis->currentIndex(), xbox->isChecked(), yaxis->currentIndex(), ybox->isChecked());
}

}  // namespace gravlin
