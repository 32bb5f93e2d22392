/*
 * Two dialogs drive node labels from an attribute. Tattriblabelstextdlg keeps an editable
 * two-column grid shown through a tgridtablemodel. Activation refills the attribute list and
 * reloads the grid from the labels. Choosing an attribute rewrites column 1 from it, with Edit1
 * giving the decimals, and Apply or OK writes the grid back. Tlabelsizebyattribdlg sets label font
 * sizes from an attribute, between a minimum and a maximum read from two edits that default to 4
 * and 16. Every direct change to grid is followed by adapter_->refresh() so the view follows.
 */
#include "ui/gv_attriblabels.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <QVBoxLayout>

#include "lib/unumtext.h"
#include "network/gv_data.h"
#include "network/gv_sizebyattrib.h"
#include "network/utgraph2.h"
#include "ui/dialogbuttons.h"
#include "ui/formevents.h"
#include "ui/ugridview.h"

namespace gravlin {

namespace {

void fillattributenames(QComboBox& combo) {
    combo.clear();
    for (int32_t i = 0; i < graph.alist.count(); ++i)
        combo.addItem(QString::fromStdString(graph.alist[i]));
    // The first item is selected when there is one, so currentIndex is -1 only for a graph without
    // attributes.
    combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
}

// autoDefault off, so Enter in the grid or edits presses no button.
QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Writes back getintdef's reading, with def as its default. OKBtnClick reads the same way with the
// same defaults, so the edit shows the value OK will use.
QString integertext(const QLineEdit& edit, int32_t def) {
    return QString::fromStdString(intstr(getintdef(edit.text().toStdString(), def), 0));
}

}  // namespace

Tattriblabelstextdlg::Tattriblabelstextdlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Label Text"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Node Attribute to Use as Labels:"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    column->addWidget(ComboBox1);
    connect(ComboBox1, &QComboBox::activated, this,
            [this] { guarded([this] { ComboBox1Change(); }); });

    grid.setRowCount(1);
    grid.setColCount(2);
    // Editing is on, so labels can be typed into the grid before they are applied.
    grid.Options.editing = true;
    adapter_ = new tgridtablemodel(grid, this);
    StringGrid1 = new QTableView(this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setModel(adapter_);
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    column->addWidget(StringGrid1);

    auto* decimals = new QFormLayout;
    Edit1 = new QLineEdit(QStringLiteral("0"), this);
    Edit1->setObjectName("Edit1");
    decimals->addRow(QStringLiteral("For numeric vars, number of decimal places:"), Edit1);
    // The labelled edit of that caption is read by nothing; Edit1 carries its caption instead,
    // so that the edit users see is the one that counts.
    NumDecimals = new QLineEdit(QStringLiteral("2"), this);
    NumDecimals->setObjectName("NumDecimals");
    NumDecimals->hide();
    column->addLayout(decimals);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    applybutton = button(this, "applybutton", "Apply");
    BitBtn3 = button(this, "BitBtn3", "OK");
    BitBtn1 = button(this, "BitBtn1", "Cancel");
    for (QPushButton* b : {applybutton, BitBtn3, BitBtn1}) buttons->addWidget(b);
    column->addLayout(buttons);
    connect(applybutton, &QPushButton::clicked, this,
            [this] { guarded([this] { applybuttonClick(); }); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn3Click(); }); });
    // Cancel only closes; nothing from the grid is written to the nodes.
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::close);
    new tactivationwatch(this, [this] { FormActivate(); });
}

void Tattriblabelstextdlg::FormActivate() {
    // Every activation reselects the first attribute and reloads the labels, so grid edits not yet
    // applied are lost on reactivation.
    fillattributenames(*ComboBox1);
    fillnodelabelgrid(grid);
    adapter_->refresh();
}

void Tattriblabelstextdlg::ComboBox1Change() {
    labelgridfromattribute(grid, ComboBox1->currentIndex(), Edit1->text().toStdString());
    adapter_->refresh();
}

void Tattriblabelstextdlg::applybuttonClick() {
    applynodelabelgrid(grid);
}

void Tattriblabelstextdlg::BitBtn3Click() {
    // OK is Apply followed by close.
    applybuttonClick();
    close();
}

Tlabelsizebyattribdlg::Tlabelsizebyattribdlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Size of Label Font"));
    auto* column = new QVBoxLayout(this);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    column->addWidget(ComboBox1);
    auto* bounds = new QFormLayout;
    pMinSize = new QLineEdit(QStringLiteral("4"), this);
    pMinSize->setObjectName("pMinSize");
    pMaxSize = new QLineEdit(QStringLiteral("16"), this);
    pMaxSize->setObjectName("pMaxSize");
    bounds->addRow(QStringLiteral("Minimum label size:"), pMinSize);
    bounds->addRow(QStringLiteral("Maximum label size:"), pMaxSize);
    column->addLayout(bounds);
    OKBtn = addokcancel(*this, *column);
    // Found by object name. If addokcancel names its button differently, findChild returns nullptr
    // and CancelBtn stays null.
    CancelBtn = findChild<QPushButton*>("CancelBtn");
    connect(OKBtn, &QPushButton::clicked, this, [this] { guarded([this] { OKBtnClick(); }); });
    new tactivationwatch(this, [this] { FormActivate(); });
}

void Tlabelsizebyattribdlg::FormActivate() {
    fillattributenames(*ComboBox1);
    // Rewrites both edits as integers, falling back to 4 and 16.
    pMinSize->setText(integertext(*pMinSize, 4));
    pMaxSize->setText(integertext(*pMaxSize, 16));
}

void Tlabelsizebyattribdlg::OKBtnClick() {
    // Same defaults as FormActivate, so blank edits give sizes from 4 to 16.
    labelsizesbyattribute(ComboBox1->currentIndex(), getintdef(pMinSize->text().toStdString(), 4),
                          getintdef(pMaxSize->text().toStdString(), 16));
    accept();
}

}  // namespace gravlin
