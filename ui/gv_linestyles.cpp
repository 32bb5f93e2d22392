/*
 * Line style dialogs, mostly built on a tgrid shown through a tgridtablemodel in a table view
 * without Qt headers. In TLineStyleByRelation, grid row 0 holds the headers and each later row has
 * a style in column 0 and a relation in column 1. Clicking a style cell floats a hidden combo over
 * it, and choosing from that combo writes the cell and reapplies. TLineStyleGeneral applies one
 * style to all active ties. TLinkStyleEditor lists pen style names and node attributes.
 * TLineStyleByTieStrength rebuilds its per-group choosers when the attribute names change, and its
 * apply sets each member link's style by combo index.
 */
#include "ui/gv_linestyles.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include "datasets/utgrid.h"
#include "network/gv_data.h"
#include "network/gv_linelooks.h"
#include "network/utgraph2.h"
#include "ui/combofill.h"
#include "ui/formevents.h"
#include "ui/gv_linecolors.h"
#include "ui/ugridview.h"

namespace gravlin {

// Order matters: a combo index is used directly as the style index, for example cast to tpenstyle
// in TLineStyleByTieStrength::apply and compared with linkstyle.
const char* const offeredstyles[6] = {"Solid", "Dash", "Dot", "DashDot", "DashDotDot", "Clear"};

namespace {

QComboBox* stylebox(QWidget* parent, const char* name) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    // Items go in offeredstyles order, so combo index i is offeredstyles[i].
    for (const char* style : offeredstyles) box->addItem(QString::fromUtf8(style));
    return box;
}

// A grid view without Qt's own headers: the grid's first row holds the headers.
QTableView* gridview(QWidget* parent, tgridtablemodel* model) {
    auto* view = new QTableView(parent);
    view->setObjectName("Grid1");
    view->setModel(model);
    // Qt's headers are hidden because the grid's own first row carries them.
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    // Cells cannot be edited in place; style changes go through the floating ComboBox1.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

}  // namespace

// ---- TLineStyleByRelation ----

TLineStyleByRelation::TLineStyleByRelation(QWidget* parent)
    : QDialog(parent), grid(std::make_unique<tgrid>()) {
    setObjectName("LineStyleByRelation");
    setWindowTitle(QStringLiteral("Set Line Styles Based on Relations"));
    resize(300, 360);
    auto* column = new QVBoxLayout(this);
    auto* multiplex = new QGroupBox(QStringLiteral("For dyads with multiplex relations:"), this);
    auto* inmultiplex = new QVBoxLayout(multiplex);
    Multiplex = stylebox(multiplex, "Multiplex");
    inmultiplex->addWidget(Multiplex);
    column->addWidget(multiplex);

    auto* single = new QGroupBox(QStringLiteral("For dyads w/ just one kind of relation:"), this);
    auto* insingle = new QVBoxLayout(single);
    grid->setColCount(2);
    grid->setRowCount(1);
    // setCells takes the column first, then the row.
    grid->setCells(0, 0, "Style");
    grid->setCells(1, 0, "Relation");
    model_ = new tgridtablemodel(*grid, this);
    Grid1 = gridview(single, model_);
    insingle->addWidget(Grid1);
    column->addWidget(single, 1);

    BitBtn1 = new QPushButton(QStringLiteral("Apply"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setAutoDefault(false);
    column->addWidget(BitBtn1, 0, Qt::AlignRight);

    ComboBox1 = stylebox(this, "ComboBox1");
    // Hidden until a style cell is clicked, then placed over that cell.
    ComboBox1->hide();

    auto run = [this] { guarded([this] { apply(); }); };
    connect(Multiplex, &QComboBox::activated, this, run);
    connect(BitBtn1, &QPushButton::clicked, this, run);
    connect(Grid1, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // The model index is unpacked into Grid1SelectCell's column-then-row order.
        guarded([this, index] { Grid1SelectCell(index.column(), index.row()); });
    });
    connect(ComboBox1, &QComboBox::activated, this, [this] { guarded([this] { ComboBox1Change(); }); });
    new tactivationwatch(this, [this] { FormActivate(); });
}

TLineStyleByRelation::~TLineStyleByRelation() = default;

void TLineStyleByRelation::FormActivate() {
    // Row height matches the combo's height, so the floating combo fits a cell.
    Grid1->verticalHeader()->setDefaultSectionSize(ComboBox1->sizeHint().height());
    ComboBox1->hide();
    // Refresh uses only the checked relations; the operator and cutoff captured below are what
    // apply uses.
    Refresh();
    currentop = tieselectoroperator();
    currentcutoff = tieselectorcutoff();
}

void TLineStyleByRelation::Refresh() {
    refreshstylegrid(graph, *grid, tieselectorchecked());
    model_->refresh();
}

void TLineStyleByRelation::Grid1SelectCell(int32_t column, int32_t row) {
    // The header row is fixed; the names in column 1 are not edited.
    if (column != 0 || row < 1 || row >= grid->RowCount()) return;
    // Remembered so ComboBox1Change knows which row to write.
    editrow_ = row;
    QRect cell = Grid1->visualRect(model_->index(row, column));
    // visualRect is in viewport coordinates, while the combo is a child of the dialog. Example: a
    // cell at (0,24) in a viewport whose origin sits at (10,80) in the dialog lands at (10,104).
    cell.translate(Grid1->viewport()->mapTo(this, QPoint(0, 0)));
    // Inset by one pixel on each side so the cell's grid lines stay visible.
    ComboBox1->setGeometry(cell.adjusted(1, 1, -1, -1));
    ComboBox1->setCurrentIndex(
        ComboBox1->findText(QString::fromStdString(grid->Cells(0, row)), Qt::MatchFixedString));
    ComboBox1->show();
    // Keeps the combo above the table it covers.
    ComboBox1->raise();
    ComboBox1->setFocus();
}

void TLineStyleByRelation::ComboBox1Change() {
    // The cell is written before apply runs, because apply reads the styles from the grid.
    grid->setCells(0, editrow_, ComboBox1->currentText().toStdString());
    model_->refresh();
    ComboBox1->hide();
    apply();
}

void TLineStyleByRelation::apply() {
    applystylesbyrelation(graph, *grid, tieselectorchecked(), currentop, currentcutoff,
                          Multiplex->currentText().toStdString());
    graph.draw(true);
}

// ---- TLineStyleGeneral ----

TLineStyleGeneral::TLineStyleGeneral(QWidget* parent) : QDialog(parent) {
    setObjectName("LineStyleGeneral");
    setWindowTitle(QStringLiteral("Line Style"));
    auto* column = new QVBoxLayout(this);
    LineStyle = stylebox(this, "LineStyle");
    LineStyle->setPlaceholderText(QStringLiteral("Select line style ..."));
    LineStyle->setCurrentIndex(-1);
    column->addWidget(LineStyle);
    auto* note =
        new QLabel(QStringLiteral("This will change the line style for all ties currently active."),
                   this);
    note->setWordWrap(true);
    column->addWidget(note);
    connect(LineStyle, &QComboBox::activated, this,
            [this] { guarded([this] { LineStyleChange(); }); });
    new tactivationwatch(this, [this] { FormActivate(); });
}

void TLineStyleGeneral::FormActivate() {
    // A stored style beyond the six offered shows no item.
    LineStyle->setCurrentIndex(linkstyle < LineStyle->count() ? static_cast<int>(linkstyle) : -1);
}

void TLineStyleGeneral::LineStyleChange() {
    // Nothing is chosen while the placeholder shows.
    if (LineStyle->currentIndex() < 0) return;
    applygeneralstyle(graph, LineStyle->currentIndex());
    graph.draw(true);
}

// ---- TLinkStyleEditor ----

TLinkStyleEditor::TLinkStyleEditor(QWidget* parent)
    : QDialog(parent), grid(std::make_unique<tgrid>()) {
    setObjectName("LinkStyleEditor");
    setWindowTitle(QStringLiteral("Line Style for Links"));
    auto* column = new QVBoxLayout(this);
    StyleBox = new QComboBox(this);
    StyleBox->setObjectName("StyleBox");
    // Lists penstylenames, not offeredstyles.
    for (const std::string& name : penstylenames) StyleBox->addItem(QString::fromStdString(name));
    column->addWidget(StyleBox);
    column->addWidget(new QLabel(QStringLiteral("Based on Tie Strengths"), this));
    grid->setColCount(2);
    grid->setRowCount(1);
    // The model is parented to the dialog, so Qt deletes it with the dialog.
    Grid1 = gridview(this, new tgridtablemodel(*grid, this));
    column->addWidget(Grid1, 1);
    AttributeBox = new QComboBox(this);
    AttributeBox->setObjectName("AttributeBox");
    AttributeBox->setPlaceholderText(QStringLiteral("Select a Node Attribute"));
    column->addWidget(AttributeBox);
    new tactivationwatch(this, [this] { FormActivate(); });
}

TLinkStyleEditor::~TLinkStyleEditor() = default;

void TLinkStyleEditor::FormActivate() {
    // Refilled on every activation.
    fillcombo(*AttributeBox, textsof(graph.alist), "Select a Node Attribute");
}

// ---- TLineStyleByTieStrength ----

TLineStyleByTieStrength::TLineStyleByTieStrength(QWidget* parent) : QDialog(parent) {
    setObjectName("LineStyleByTieStrength");
    setWindowTitle(QStringLiteral("Line Styles by Tie Strength"));
    auto* column = new QVBoxLayout(this);
    SelectAttributeBox = new QComboBox(this);
    SelectAttributeBox->setObjectName("SelectAttributeBox");
    column->addWidget(SelectAttributeBox);
    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setWidget(new QWidget);
    column->addWidget(ScrollBox1, 1);
    new tactivationwatch(this, [this] { FormActivate(); });
}

void TLineStyleByTieStrength::FormActivate() {
    // Skipping the rebuild when the names are unchanged keeps the styles already chosen.
    if (!attributeschanged(itemsof(*SelectAttributeBox))) return;
    buildcontrols();
    fillcombo(*SelectAttributeBox, textsof(graph.alist), "Select Attribute:");
}

void TLineStyleByTieStrength::buildcontrols() {
    // The old choosers and labels are children of the scroll area's widget and would stay there
    // unless deleted.
    for (QComboBox* b : box) delete b;
    for (QLabel* l : boxlab) delete l;
    box.clear();
    boxlab.clear();
    // One chooser and label per value listed, not per node: the list starts with "-1" only,
    // which no link holds yet.
    groups.clear();
    groups.lablist.push_back("-1");
    groups.nodes.addrows(1, 0);
    for (int32_t k = 0; k < groups.count(); ++k) {
        QComboBox* chooser = stylebox(ScrollBox1->widget(), "chooser");
        // Rows are 23 pixels apart and 22 high; for example, k=2 puts the chooser at y=47.
        chooser->setGeometry(1, 1 + 23 * k, 100, 22);
        chooser->hide();
        auto* label = new QLabel(QString::fromStdString(groups.lablist[static_cast<size_t>(k)]),
                                 ScrollBox1->widget());
        label->setGeometry(105, 1 + 23 * k, 100, 22);
        label->hide();
        box.push_back(chooser);
        boxlab.push_back(label);
    }
}

void TLineStyleByTieStrength::apply() {
    // Bounded by both counts, so a group without a chooser is never read.
    for (int32_t k = 0; k < groups.count() && k < static_cast<int32_t>(box.size()); ++k) {
        const int style = box[static_cast<size_t>(k)]->currentIndex();
        // A chooser with nothing chosen leaves its group's links unchanged.
        if (style < 0) continue;
        for (int32_t m : groups.members(k)) {
            // A member index that graph.link does not resolve is skipped.
            if (TLink* l = graph.link(m)) l->style = static_cast<tpenstyle>(style);
        }
    }
    graph.draw(true);
}

}  // namespace gravlin
