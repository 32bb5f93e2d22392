/*
 * Builds the components dialog: a group of three check boxes ("Color" checked, "Shape", and a
 * hidden "Size") above an OK button made by addokbutton. OK passes only the Color and Shape states
 * to runcomponents.
 */
#include "ui/gv_componentsdlg.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "network/gv_analysisruns.h"
#include "ui/analysiscontrols.h"

namespace gravlin {

namespace {

// Creates a check box captioned and object-named by name and adds it to group's layout, so group
// must already have a layout when this runs.
QCheckBox* checkbox(QGroupBox* group, const char* name, bool checked) {
    auto* box = new QCheckBox(QString::fromUtf8(name), group);
    box->setObjectName(name);
    box->setChecked(checked);
    // As wide as its text, where the dialog is wider for its caption.
    group->layout()->addWidget(box);
    group->layout()->setAlignment(box, Qt::AlignLeft);
    return box;
}

}  // namespace

TComponentsDlg::TComponentsDlg(QWidget* parent) : QDialog(parent) {
    setObjectName("ComponentsDlg");
    setWindowTitle(QStringLiteral("Components"));
    auto* column = new QVBoxLayout(this);
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName("GroupBox1");
    // The group's layout has to exist before the first checkbox call, since each box is added
    // through GroupBox1->layout().
    new QVBoxLayout(GroupBox1);
    Color = checkbox(GroupBox1, "Color", true);
    Shape = checkbox(GroupBox1, "Shape", false);
    Size = checkbox(GroupBox1, "Size", false);
    // Size is built but hidden, and BitBtn1Click reads only Color and Shape.
    Size->hide();
    column->addWidget(GroupBox1);
    BitBtn1 = addokbutton(this, column, "BitBtn1", [this] { BitBtn1Click(); });
}

void TComponentsDlg::BitBtn1Click() {
    runcomponents(Color->isChecked(), Shape->isChecked());
}

}  // namespace gravlin
