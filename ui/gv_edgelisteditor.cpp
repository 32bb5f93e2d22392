/*
 * Wraps the link-editing core (core, a TEdgeListEditor) in a dialog with menus, a tool button and
 * a table view over core.Grid1. Each menu or button action goes through oncore: it copies the
 * view's current cell into Grid1.Col and Row, runs the core operation, refreshes the sheet and
 * puts the cursor back. editlinks hands a graph to the core, runs the dialog modally, then raises
 * networkversion and refreshes the tie selector. Closing commits any open cell edit before
 * core.FormClose.
 */
#include "ui/gv_edgelisteditor.h"

#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "network/gv_data.h"
#include "network/gv_host.h"
#include "ui/dialogparts.h"
#include "ui/formevents.h"
#include "ui/ugridview.h"

namespace gravlin {

// Set by the constructor and cleared by the destructor only while it still points at that form.
TEdgeListEditorForm* EdgeListEditorForm = nullptr;

namespace {

// Row 0 is an editable row of headers drawn as a header; column 0 (the link numbers) is read
// only, since the update rewrites it.
class linksheetmodel : public tgridtablemodel {
public:
    using tgridtablemodel::tgridtablemodel;

    // Row 0 gets a bold font on the button background, so it looks like a header row while staying
    // editable.
    QVariant data(const QModelIndex& index, int role) const override {
        if (index.isValid() && index.row() == 0) {
            if (role == Qt::FontRole) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            if (role == Qt::BackgroundRole) return QPalette().button();
        }
        return tgridtablemodel::data(index, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = tgridtablemodel::flags(index);
        // Clears only the editable flag, so cells in column 0 can still be selected.
        if (index.isValid() && index.column() == 0) f &= ~Qt::ItemIsEditable;
        return f;
    }
};

QAction* menuaction(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(name));
    return action;
}

}  // namespace

TEdgeListEditorForm::TEdgeListEditorForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EdgeListEditor"));
    setWindowTitle(QStringLiteral("Link Editor"));
    // The core's FormActivate runs before showsheet, so the view shows what the core has set up.
    new tactivationwatch(this, [this] {
        guarded([this] { core.FormActivate(); });
        showsheet();
    });
    resize(scaled(560), scaled(400));
    EdgeListEditorForm = this;

    auto* menus = new QMenuBar(this);
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    Open1 = menuaction(file, "Open1", "&Open");
    // "&&" puts a literal ampersand in the menu text.
    OpenInsert1 = menuaction(file, "OpenInsert1", "Open && &Insert");
    Save1 = menuaction(file, "Save1", "&Update");
    UpdateRedraw1 = menuaction(file, "UpdateRedraw1", "Update & Redraw");
    exit1 = menuaction(file, "exit1", "e&Xit");
    QMenu* edit = menus->addMenu(QStringLiteral("&Edit"));
    Yes1 = menuaction(edit, "Yes1", "Insert Column");
    DeleteColumn1 = menuaction(edit, "DeleteColumn1", "Delete Column");

    auto* tools = new QToolBar(this);
    SpeedButton1 = new QToolButton(tools);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("Add Link"));
    tools->addWidget(SpeedButton1);

    // The model reads core.Grid1 directly and needs refresh, done in showsheet, after the core
    // changes it.
    adapter_ = new linksheetmodel(core.Grid1, this);
    Grid1 = new QTableView(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setModel(adapter_);
    // Qt's headers are hidden because row 0 of the sheet holds the column headers.
    Grid1->horizontalHeader()->hide();
    Grid1->verticalHeader()->hide();
    Grid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // The core asks this for the height of row r: the tallest text of the row's cells in the
    // grid's font, plus scaled(8); e.g. cells 15 pixels tall give 15 + scaled(8).
    core.fitrowheight = [this](int32_t r) {
        int32_t height = 0;
        const QFontMetrics metrics(Grid1->font());
        for (int32_t c = 0; c < core.Grid1.ColCount(); ++c) {
            const QString text = QString::fromStdString(core.Grid1.Cells(c, r));
            // The large box with flags 0 measures each text at its natural size, each line break
            // adding a line.
            height = std::max(height, metrics.boundingRect(QRect(0, 0, 100000, 100000), 0, text).height());
        }
        return height + scaled(8);
    };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setMenuBar(menus);
    column->addWidget(tools);
    column->addWidget(Grid1);

    connect(adapter_, &QAbstractItemModel::dataChanged, this,
            [this] { core.Grid1CellChanged(); });
    connect(Save1, &QAction::triggered, this, [this] { oncore(&TEdgeListEditor::Save1Click); });
    connect(UpdateRedraw1, &QAction::triggered, this,
            [this] { oncore(&TEdgeListEditor::UpdateRedraw1Click); });
    // close on a visible dialog ends in done, so Exit also commits the open edit and runs
    // FormClose.
    connect(exit1, &QAction::triggered, this, &QDialog::close);
    connect(Yes1, &QAction::triggered, this, [this] { oncore(&TEdgeListEditor::Yes1Click); });
    connect(DeleteColumn1, &QAction::triggered, this,
            [this] { oncore(&TEdgeListEditor::DeleteColumn1Click); });
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { oncore(&TEdgeListEditor::SpeedButton1Click); });
}

TEdgeListEditorForm::~TEdgeListEditorForm() {
    if (EdgeListEditorForm == this) EdgeListEditorForm = nullptr;
}

void TEdgeListEditorForm::editlinks(TGraph& g) {
    core.setgraph(g);
    exec();
    // Runs after the modal loop however it ended, so networkversion rises even when nothing was
    // edited.
    ++networkversion;
    networkhost().refreshtieselector();
}

// accept, reject and close all pass through here, so each way out gets the same commit and
// FormClose.
void TEdgeListEditorForm::done(int r) {
    // Moving off the cell commits an edit still open in it: what was typed counts.
    Grid1->setCurrentIndex(QModelIndex());
    guarded([this] { core.FormClose(); });
    QDialog::done(r);
}

void TEdgeListEditorForm::oncore(void (TEdgeListEditor::*operation)()) {
    const QModelIndex current = Grid1->currentIndex();
    // With no current cell the core works on cell (0, 0).
    core.Grid1.Col = current.isValid() ? current.column() : 0;
    core.Grid1.Row = current.isValid() ? current.row() : 0;
    guarded([this, operation] { (core.*operation)(); });
    showsheet();
    // The cell the core left is clamped to the refreshed sheet, as an operation can remove rows or
    // columns; e.g. Row 7 in a sheet of 5 rows lands on row 4.
    const QModelIndex back = adapter_->index(std::min(core.Grid1.Row, adapter_->rowCount() - 1),
                                             std::min(core.Grid1.Col, adapter_->columnCount() - 1));
    // The cursor is put back only if the view had a current cell before.
    if (current.isValid()) Grid1->setCurrentIndex(back);
}

void TEdgeListEditorForm::showsheet() {
    adapter_->refresh();
    // The core's DefaultRowHeight applies to every row, then row 0 alone is fitted to its
    // contents.
    Grid1->verticalHeader()->setDefaultSectionSize(core.Grid1.DefaultRowHeight);
    Grid1->resizeRowToContents(0);
    // A weight shows all its digits, which an update reads back.
    Grid1->resizeColumnsToContents();
}

}  // namespace gravlin
