/*
 * Implements the base colour-by-value dialog and five variants. Choosing a combo entry fills
 * groups through the virtual getlist, then adds one swatch row per group, coloured by
 * startcolor(k). Apply calls the virtual apply, which each variant routes to applycolors with
 * groups, the swatch colours and its own paint target, then redraws. The tie-strength variant also
 * lists relations and groups tie values. The clickable-label variant starts its swatches from the
 * partition colours instead.
 */
#include "ui/gv_colorsbyattrib.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "network/gv_data.h"
#include "network/ucolor.h"
#include "network/utgraph2.h"
#include "ui/combofill.h"
#include "ui/formevents.h"
#include "ui/gv_colorwidgets.h"

namespace gravlin {

// ---- Tcolorsbyattrib ----

Tcolorsbyattrib::Tcolorsbyattrib(QWidget* parent) : QDialog(parent) {
    setObjectName("colorsbyattrib");
    setWindowTitle(QStringLiteral("Set colors by attribute"));
    resize(260, 380);
    auto* column = new QVBoxLayout(this);

    SelectAttributeBox = new QComboBox(this);
    SelectAttributeBox->setObjectName("SelectAttributeBox");
    SelectAttributeBox->setPlaceholderText(QStringLiteral("Select Attribute ..."));
    column->addWidget(SelectAttributeBox);
    // activated is emitted only for a user's pick, so refilling the combo does not rebuild the
    // swatches.
    connect(SelectAttributeBox, &QComboBox::activated, this,
            [this] { guarded([this] { SelectAttributeBoxClick(); }); });

    ExtendedColors = new QCheckBox(QStringLiteral("Use extended color set"), this);
    ExtendedColors->setObjectName("ExtendedColors");
    // The checkbox is read only while swatches are being built, which is why the attribute has to
    // be picked again after changing it.
    ExtendedColors->setToolTip(QStringLiteral("Select attribute again after setting checkbox"));
    column->addWidget(ExtendedColors);

    ScrollBox1 = new tswatchpanel(this);
    ScrollBox1->setObjectName("ScrollBox1");
    // A stretch factor of 1 gives the swatch panel all the extra height when the dialog grows.
    column->addWidget(ScrollBox1, 1);

    auto* buttons = new QHBoxLayout;
    ApplyBtn = new QPushButton(QStringLiteral("Apply"), this);
    ApplyBtn->setObjectName("ApplyBtn");
    ApplyBtn->setDefault(true);
    connect(ApplyBtn, &QPushButton::clicked, this, [this] { guarded([this] { ApplyBtnClick(); }); });
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName("CancelBtn");
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(ApplyBtn);
    buttons->addWidget(CancelBtn);
    column->addLayout(buttons);

    // Installed after every widget exists, so the combo and panel are already built whenever
    // FormActivate runs.
    new tactivationwatch(this, [this] { FormActivate(); });
}

void Tcolorsbyattrib::FormActivate() {
    fillattributebox();
    // Old swatches are removed because the refilled combo may no longer match the groups they were
    // built for.
    ScrollBox1->clear();
}

void Tcolorsbyattrib::SelectAttributeBoxClick() {
    getlist();
    ScrollBox1->clear();
    // Rows are added in group order, so swatch k belongs to group k; swatchcolors and applycolors
    // depend on that pairing.
    for (int32_t k = 0; k < groups.count(); ++k) {
        ScrollBox1->addrow(startcolor(k), groups.lablist[static_cast<size_t>(k)]);
    }
}

void Tcolorsbyattrib::ApplyBtnClick() {
    apply();
    graph.draw(true);
    // A dialog shown modelessly stays open after Apply.
    if (isModal()) accept();
}

std::vector<TColor> Tcolorsbyattrib::swatchcolors() const {
    std::vector<TColor> colors;
    // Colours are read at apply time, in row order, so changes made through the chooser are
    // included.
    for (int32_t k = 0; k < ScrollBox1->count(); ++k) colors.push_back(ScrollBox1->color(k));
    return colors;
}

// The base dialog paints nothing; each subclass supplies the target.
void Tcolorsbyattrib::apply() {}

void Tcolorsbyattrib::fillattributebox() {
    fillcombo(*SelectAttributeBox, textsof(graph.alist), "Select Attribute:");
}

void Tcolorsbyattrib::getlist() {
    // The combo's current index is used directly as the attribute's index.
    getnodevalues(graph, SelectAttributeBox->currentIndex(), groups);
}

TColor Tcolorsbyattrib::startcolor(int32_t k) const {
    // The checkbox decides which of the two set arguments swatchcolor receives. It is read row by
    // row, so toggling it only affects rows built afterwards.
    return swatchcolor(k, ExtendedColors->isChecked() ? 161 : 15);
}

// ---- The subclasses ----

TSymbolColorsByAttrib::TSymbolColorsByAttrib(QWidget* parent) : Tcolorsbyattrib(parent) {
    setObjectName("SymbolColorsByAttrib");
    setWindowTitle(QStringLiteral("Set symbol colors by attrib"));
}

void TSymbolColorsByAttrib::apply() {
    applycolors(graph, groups, swatchcolors(), tcolortarget::fill);
}

Trimcolorsbyattrib::Trimcolorsbyattrib(QWidget* parent) : Tcolorsbyattrib(parent) {
    setObjectName("rimcolorsbyattrib");
    setWindowTitle(QStringLiteral("Rim colors by attribute"));
}

void Trimcolorsbyattrib::apply() {
    applycolors(graph, groups, swatchcolors(), tcolortarget::rim);
}

Tlabelcolorsbyattrib::Tlabelcolorsbyattrib(QWidget* parent) : Tcolorsbyattrib(parent) {
    setObjectName("labelcolorsbyattrib");
    setWindowTitle(QStringLiteral("Set label colors by attribute"));
}

void Tlabelcolorsbyattrib::apply() {
    applycolors(graph, groups, swatchcolors(), tcolortarget::label);
}

TLineColorsByTieStrength::TLineColorsByTieStrength(QWidget* parent) : Tcolorsbyattrib(parent) {
    setObjectName("LineColorsByTieStrength");
    setWindowTitle(QStringLiteral("Color lines by tie strength"));
}

void TLineColorsByTieStrength::apply() {
    applycolors(graph, groups, swatchcolors(), tcolortarget::line);
}

void TLineColorsByTieStrength::fillattributebox() {
    fillcombo(*SelectAttributeBox, textsof(graph.rlist), "Select Relation:");
}

void TLineColorsByTieStrength::getlist() {
    // The relation passed is one higher than the combo row: row 0 asks for relation 1.
    gettievalues(graph, SelectAttributeBox->currentIndex() + 1, groups);
}

Tsetlabelcolorsbyattrib::Tsetlabelcolorsbyattrib(QWidget* parent) : Tcolorsbyattrib(parent) {
    setObjectName("setlabelcolorsbyattrib");
    setWindowTitle(QStringLiteral("Set node label colors by attribute"));
    // Clickable labels let a click on a value's text open the chooser for that label's colour.
    ScrollBox1->setlabelsclickable(true);
}

void Tsetlabelcolorsbyattrib::apply() {
    // Painted the same way as Tlabelcolorsbyattrib, from the swatch colours.
    applycolors(graph, groups, swatchcolors(), tcolortarget::label);
}

TColor Tsetlabelcolorsbyattrib::startcolor(int32_t k) const {
    // Ignores the extended-set checkbox; row k always starts at partition colour k.
    return partitioncolor(k);
}

}  // namespace gravlin
