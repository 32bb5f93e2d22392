/*
 * Builds the node attribute editor window: a menu bar, a tool bar, a status bar, and a grid view
 * beside a side panel holding the "Allow edit var names" box. The view shows core_.Grid1 through a
 * tgridtablemodel adapter. Each menu command and the box go through guardedcommand, and the grid
 * work goes through gridcommand, which runs a core_ method against the view's current state. An
 * activation watch reloads the grid each time the window is activated unless the program is busy.
 * NodeAttribEditor points at the instance built last.
 */
#include "ui/gv_nodeattribeditor.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "ui/dialogparts.h"
#include "ui/formevents.h"
#include "ui/toolwindow.h"

namespace gravlin {

// The destructor clears this pointer only while it still points to the instance being destroyed,
// so a newer window is never wiped out by an older one's destruction.
TNodeAttribEditor* NodeAttribEditor = nullptr;

TNodeAttribEditor::TNodeAttribEditor(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("NodeAttribEditor"));
    setWindowTitle(QStringLiteral(" Node Attribute Editor"));
    resize(scaled(760), scaled(520));
    NodeAttribEditor = this;

    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    Update1 = file->addAction(QStringLiteral("Update"));
    Exit1 = file->addAction(QStringLiteral("Exit"));
    // In a QAction caption, "&&" shows a single literal ampersand.
    UpdateExit1 = file->addAction(QStringLiteral("Update && Exit"));
    CancelExit1 = file->addAction(QStringLiteral("Cancel && Exit"));
    QMenu* insert = menuBar()->addMenu(QStringLiteral("Edit"))->addMenu(QStringLiteral("Insert"));
    Columnstotheleft1 = insert->addAction(QStringLiteral("Columns to the left"));
    Columnstotheright1 = insert->addAction(QStringLiteral("Columns to the right"));
    Rowsabove1 = insert->addAction(QStringLiteral("Rows above"));
    Rowsbelow1 = insert->addAction(QStringLiteral("Rows below"));
    addToolBar(QStringLiteral("Tools"))->setObjectName(QStringLiteral("ToolBar1"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));

    adapter_ = new tgridtablemodel(core_.Grid1, this);
    adapter_->setfixedcells(fixedcells::locked);
    Grid1 = editorgridview(*adapter_, this, "Grid1");
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* side = new QVBoxLayout(panel);
    EditVarNames = new QCheckBox(QStringLiteral("Allow edit var names"), panel);
    EditVarNames->setObjectName(QStringLiteral("EditVarNames"));
    EditVarNames->setChecked(true);
    side->addWidget(EditVarNames);
    side->addStretch();
    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    // The stretch factor of 1 gives the grid all the spare width, and the panel keeps its natural
    // size.
    row->addWidget(Grid1, 1);
    row->addWidget(panel);
    setCentralWidget(central);

    bind(Update1, &TNodeAttribEditor::Update1Click);
    bind(Exit1, &TNodeAttribEditor::Exit1Click);
    bind(UpdateExit1, &TNodeAttribEditor::UpdateExit1Click);
    bind(Columnstotheleft1, &TNodeAttribEditor::Columnstotheleft1Click);
    bind(Columnstotheright1, &TNodeAttribEditor::Columnstotheright1Click);
    bind(Rowsabove1, &TNodeAttribEditor::Rowsabove1Click);
    bind(Rowsbelow1, &TNodeAttribEditor::Rowsbelow1Click);
    // clicked fires only on user activation, not on setChecked, so the constructor's
    // setChecked(true) does not reach the core.
    connect(EditVarNames, &QCheckBox::clicked, this,
            [this] { guardedcommand([this] { EditVarNamesClick(); }); });
    // The watch is parented to the window, so Qt deletes it along with the window.
    new tactivationwatch(this, [this] {
        if (!programbusy()) FormActivate();
    });
}

TNodeAttribEditor::~TNodeAttribEditor() {
    // The view and its adapter read the grid, which goes with the members before Qt deletes
    // the children.
    delete Grid1;
    delete adapter_;
    if (NodeAttribEditor == this) NodeAttribEditor = nullptr;
}

void TNodeAttribEditor::bind(QAction* action, void (TNodeAttribEditor::*handler)()) {
    connect(action, &QAction::triggered, this,
            [this, handler] { guardedcommand([this, handler] { (this->*handler)(); }); });
}

void TNodeAttribEditor::gridcommand(const std::function<void()>& command) {
    gridviewcommand(*Grid1, *adapter_, command);
}

void TNodeAttribEditor::FormActivate() {
    // Whatever is typed but not written is dropped with the rest of the copy.
    gridcommand([this] { core_.FormActivate(); });
    // Column widths are fitted to the titles in the core's names row after the reload, because a
    // reload can change the columns.
    fitcolumnstotitles(*Grid1, tnodeattribeditorcore::namesrow);
}

void TNodeAttribEditor::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The grid was filled as the window showed; the screen's work area bounds the width.
    const int hidden = Grid1->horizontalHeader()->length() - Grid1->viewport()->width();
    if (hidden > 0) {
        resize(width() + hidden + Grid1->verticalScrollBar()->sizeHint().width(), height());
        keepwithinscreen(*this);
    }
}

void TNodeAttribEditor::EditVarNamesClick() {
    // The box's state goes into the core first, and then the fixed rows are reset as a grid
    // command so the view shows the change.
    core_.EditVarNames = EditVarNames->isChecked();
    gridcommand([this] { core_.setfixedrows(); });
}

void TNodeAttribEditor::Update1Click() {
    gridcommand([this] { core_.copytograph(); });
}

void TNodeAttribEditor::UpdateExit1Click() {
    // Update runs before close, so the grid is written back before the window goes.
    Update1Click();
    close();
}

void TNodeAttribEditor::Exit1Click() {
    // Closes without writing the grid back.
    close();
}

// Each Insert item runs its core command through gridcommand, so an open cell edit is committed
// before rows or columns move.
void TNodeAttribEditor::Columnstotheleft1Click() {
    gridcommand([this] { core_.Columnstotheleft1Click(); });
}

void TNodeAttribEditor::Columnstotheright1Click() {
    gridcommand([this] { core_.Columnstotheright1Click(); });
}

void TNodeAttribEditor::Rowsabove1Click() {
    gridcommand([this] { core_.Rowsabove1Click(); });
}

void TNodeAttribEditor::Rowsbelow1Click() {
    gridcommand([this] { core_.Rowsbelow1Click(); });
}

}  // namespace gravlin
