/*
 * Two dialogs colour nodes by the values of a chosen attribute. Both refill their attribute combo
 * on activation, but only when attributeschanged reports a difference. On a choice, both group the
 * values with getfirstappearancevalues and give value k (from 0) partitioncolor(k + 1).
 * Tattribcolorsdlg2 colours at once and lists each value beside a colour cell; a click on a cell
 * opens the chooser and repaints that value's nodes. TattriblabelcolorsDlg shows swatches, writes
 * swatch edits into partitionpalette, and turns the swatch colours into label colours on Apply or
 * OK.
 */
#include "ui/gv_attribcolors.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "datasets/utgrid.h"
#include "lib/unumtext.h"
#include "network/gv_data.h"
#include "network/ucolor.h"
#include "network/utgraph2.h"
#include "ui/colorchooser.h"
#include "ui/combofill.h"
#include "ui/formevents.h"
#include "ui/gv_colorwidgets.h"
#include "ui/gv_mainform.h"
#include "ui/ugridview.h"

namespace gravlin {

// Set by the constructor and cleared by the destructor of the same object, so other code sees
// either the live dialog or nullptr.
Tattribcolorsdlg2* Attribcolorsdlg2 = nullptr;

namespace {

// The attribute names into box, nothing chosen, unless it holds them already.
void refillattributes(QComboBox& box) {
    // Comparing first keeps the current choice and the listed values when the form is only
    // reactivated.
    if (attributeschanged(itemsof(box))) fillcombo(box, textsof(graph.alist), "Select Attribute:");
}

QComboBox* attributebox(QDialog* form) {
    auto* box = new QComboBox(form);
    box->setObjectName("ComboBox1");
    box->setPlaceholderText(QStringLiteral("Select Attribute:"));
    return box;
}

// Column 0 of the grid painted in each value's colour.
class colorcellmodel : public tgridtablemodel {
public:
    // colors is held by reference: the owner must outlive the model, and each change needs
    // refresh() before the view shows it.
    colorcellmodel(tgridmodel& grid, const std::vector<TColor>& colors, QObject* parent)
        : tgridtablemodel(grid, parent), colors_(colors) {}

    QVariant data(const QModelIndex& index, int role) const override {
        // Rows past colors fall through to the grid's own data, e.g. the single blank row shown
        // before any attribute is chosen.
        if (role == Qt::BackgroundRole && index.isValid() && index.column() == 0 &&
            index.row() < static_cast<int>(colors_.size())) {
            return toqcolor(colors_[static_cast<size_t>(index.row())]);
        }
        return tgridtablemodel::data(index, role);
    }

private:
    const std::vector<TColor>& colors_;
};

}  // namespace

// ---- Tattribcolorsdlg2 ----

Tattribcolorsdlg2::Tattribcolorsdlg2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), grid(std::make_unique<tgrid>()) {
    Attribcolorsdlg2 = this;
    setObjectName("attribcolorsdlg2");
    setWindowTitle(QStringLiteral("Color Nodes by Attribute"));
    auto* column = new QVBoxLayout(this);
    ComboBox1 = attributebox(this);
    column->addWidget(ComboBox1);
    connect(ComboBox1, &QComboBox::activated, this,
            [this] { guarded([this] { ComboBox1Change(); }); });

    // One blank row to start with, so the view is not empty before a choice.
    grid->setColCount(2);
    grid->setRowCount(1);
    model_ = new colorcellmodel(*grid, colors, this);
    Grid1 = new QTableView(this);
    Grid1->setObjectName("Grid1");
    Grid1->setModel(model_);
    Grid1->horizontalHeader()->hide();
    Grid1->verticalHeader()->hide();
    // No editing or selection: the colour column reacts only to the click handler below.
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid1->setSelectionMode(QAbstractItemView::NoSelection);
    Grid1->setColumnWidth(0, 40);
    Grid1->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(Grid1, 1);
    connect(Grid1, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // Only column 0 opens the chooser; clicks on a value's name do nothing.
        if (index.column() == 0) guarded([this, index] { Grid1Click(index.row()); });
    });
    new tactivationwatch(this, [this] { FormActivate(); });
}

Tattribcolorsdlg2::~Tattribcolorsdlg2() {
    if (Attribcolorsdlg2 == this) Attribcolorsdlg2 = nullptr;
}

void Tattribcolorsdlg2::FormActivate() {
    refillattributes(*ComboBox1);
    // Placed once, on the first activation that has a main window, so where the user later moves
    // the form is kept.
    if (placed_ || MainForm == nullptr) return;
    placed_ = true;
    const QRect main = MainForm->frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1; e.g. main left 100 and width 800 give
    // right 899, so a 300-wide form moves to x 600, and the right edges line up.
    move(main.right() - frameGeometry().width() + 1, main.top());
}

void Tattribcolorsdlg2::ComboBox1Change() {
    const int32_t a = ComboBox1->currentIndex();
    // -1 means nothing is chosen, as after a refill.
    if (a < 0) return;
    graph.colorbyattrib(a);
    getfirstappearancevalues(graph, a, groups);
    colors.clear();
    // At least one row, so an attribute with no values still shows a blank row.
    grid->setRowCount(std::max(groups.count(), 1));
    grid->clearcells();
    for (int32_t k = 0; k < groups.count(); ++k) {
        colors.push_back(partitioncolor(k + 1));
        // Column first, then row: each value goes into column 1 of row k.
        grid->setCells(1, k, groups.lablist[static_cast<size_t>(k)]);
    }
    model_->refresh();
    // The minimum height covers every row plus both frame borders, so adjustSize grows the form to
    // show all values without scrolling.
    Grid1->setMinimumHeight(Grid1->verticalHeader()->length() + 2 * Grid1->frameWidth());
    adjustSize();
    graph.draw(true);
}

void Tattribcolorsdlg2::Grid1Click(int32_t r) {
    // The rows may be from a list the network has outgrown; a row past the values is blank.
    if (r < 0 || r >= groups.count() || r >= static_cast<int32_t>(colors.size())) return;
    const std::optional<TColor> c = chooser().choose(colors[static_cast<size_t>(r)], this);
    // The chooser's event loop may have rebuilt the list.
    if (!c || r >= groups.count() || r >= static_cast<int32_t>(colors.size())) return;
    // Only this entry changes. partitionpalette is not written here, so choosing the attribute
    // again rebuilds colors from partitioncolor.
    colors[static_cast<size_t>(r)] = *c;
    paintmembers(graph, groups.members(r), *c, tcolortarget::fill);
    model_->refresh();
    graph.draw(true);
}

void Tattribcolorsdlg2::closeform() {
    close();
}

// ---- TattriblabelcolorsDlg ----

TattriblabelcolorsDlg::TattriblabelcolorsDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setObjectName("attriblabelcolorsDlg");
    setWindowTitle(QStringLiteral("Colors"));
    // A fixed starting size; the swatch panel takes the spare height.
    resize(260, 360);
    auto* column = new QVBoxLayout(this);
    ComboBox1 = attributebox(this);
    column->addWidget(ComboBox1);
    connect(ComboBox1, &QComboBox::activated, this,
            [this] { guarded([this] { ComboBox1Change(); }); });
    ScrollBox1 = new tswatchpanel(this);
    ScrollBox1->setObjectName("ScrollBox1");
    column->addWidget(ScrollBox1, 1);
    // Swatch edits go straight to SwatchChange without guarded.
    connect(ScrollBox1, &tswatchpanel::colorchanged, this,
            [this](int32_t k, TColor c) { SwatchChange(k, c); });

    auto* buttons = new QHBoxLayout;
    ApplyBtn = new QPushButton(QStringLiteral("Apply"), this);
    ApplyBtn->setObjectName("ApplyBtn");
    ApplyBtn->setAutoDefault(false);
    connect(ApplyBtn, &QPushButton::clicked, this, [this] { guarded([this] { ApplyBtnClick(); }); });
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName("OKBtn");
    OKBtn->setDefault(true);
    // OK runs the same apply as the Apply button, then closes.
    connect(OKBtn, &QPushButton::clicked, this, [this] {
        guarded([this] { ApplyBtnClick(); });
        accept();
    });
    buttons->addStretch();
    buttons->addWidget(ApplyBtn);
    buttons->addWidget(OKBtn);
    column->addLayout(buttons);
    new tactivationwatch(this, [this] { FormActivate(); });
}

void TattriblabelcolorsDlg::FormActivate() {
    refillattributes(*ComboBox1);
}

void TattriblabelcolorsDlg::ComboBox1Change() {
    const int32_t a = ComboBox1->currentIndex();
    if (a < 0) return;
    // Unlike Tattribcolorsdlg2, choosing does not colour anything; it only rebuilds groups and the
    // swatches.
    getfirstappearancevalues(graph, a, groups);
    ScrollBox1->clear();
    for (int32_t k = 0; k < groups.count(); ++k) {
        // Caption is the value's number with two spaces on each side; e.g. k 0 shows "  1  ".
        ScrollBox1->addrow(partitioncolor(k + 1), groups.lablist[static_cast<size_t>(k)],
                           "  " + intstr(k + 1, 0) + "  ");
    }
}

void TattriblabelcolorsDlg::SwatchChange(int32_t k, TColor c) {
    // Swatch k shows partition colour k + 1, so its palette slot is (k + 1) modulo the palette
    // size; with 18 entries, swatch 17 wraps to slot 0.
    partitionpalette[static_cast<size_t>((k + 1) % static_cast<int32_t>(partitionpalette.size()))] =
        c;
}

void TattriblabelcolorsDlg::ApplyBtnClick() {
    std::vector<TColor> colors;
    // Colours are read at apply time, so swatch edits made since the choice count. groups and the
    // swatches are rebuilt together, so swatch k belongs to value k.
    for (int32_t k = 0; k < ScrollBox1->count(); ++k) colors.push_back(ScrollBox1->color(k));
    applycolors(graph, groups, colors, tcolortarget::label);
    graph.draw(true);
}

}  // namespace gravlin
