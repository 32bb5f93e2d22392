/*
 * Builds the node attribute editor dialog: a hidden menu bar, a row of tool buttons that call the
 * same handlers, and a grid view over core_.grid1. The view reads the grid through teditedcells,
 * an adapter that reports each accepted cell edit to the core. Every control goes through
 * guardedcommand, and grid work also goes through gridcommand against the view's current state.
 * The grid reloads from the network on each activation unless the program is busy. Closing commits
 * any open cell editor before the core's FormClose. NodeAttributeEditor points at the instance
 * built last.
 */
#include "ui/gv_nodeattributeeditor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "lib/ucommon.h"
#include "ui/dialogparts.h"
#include "ui/formevents.h"
#include "ui/toolwindow.h"
#include "ui/ugridview.h"

namespace gravlin {

TNodeAttributeEditor* NodeAttributeEditor = nullptr;

namespace {

// The older grid hands every committed cell edit, with the text it replaced, to the editor.
class teditedcells : public tgridtablemodel {
public:
    teditedcells(tnodeattributeeditorcore& core, QObject* parent)
        : tgridtablemodel(core.grid1, parent), core_(core) {}

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        // The old text is read before the base setData overwrites it. For example, typing "blue"
        // over "red" reports "red" as the replaced text.
        const std::string old = grid().Cells(index.column(), index.row());
        // An edit the base model rejects returns false, and the core never hears of it.
        if (!tgridtablemodel::setData(index, value, role)) return false;
        guardedcommand([&] { core_.celledited(index.column(), index.row(), old); });
        return true;
    }

private:
    // The adapter holds a reference, so the core must outlive it; the destructor deletes the
    // adapter while core_ still exists.
    tnodeattributeeditorcore& core_;
};

}  // namespace

TNodeAttributeEditor::TNodeAttributeEditor(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("NodeAttributeEditor"));
    setWindowTitle(QStringLiteral(" Node Attribute Editor"));
    resize(scaled(700), scaled(480));
    NodeAttributeEditor = this;
    auto* column = new QVBoxLayout(this);

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = MainMenu1->addMenu(QStringLiteral("&File"));
    Reloadfromgraph1 =
        menuaction(file, "Reload from graph", &TNodeAttributeEditor::Reloadfromgraph1Click);
    file->addAction(QStringLiteral("Open from file"))->setVisible(false);
    file->addAction(QStringLiteral("Save to file"))->setVisible(false);
    // "E&xit" makes x the mnemonic.
    Exit1 = menuaction(file, "E&xit", &TNodeAttributeEditor::Exit1Click);
    QMenu* rows = MainMenu1->addMenu(QStringLiteral("Rows"));
    InsertRow1 = menuaction(rows, "Insert row", &TNodeAttributeEditor::InsertRow1Click);
    DeleteRow1 = menuaction(rows, "Delete row", &TNodeAttributeEditor::DeleteRow1Click);
    QMenu* columns = MainMenu1->addMenu(QStringLiteral("Columns"));
    InsertColumn1 = menuaction(columns, "Insert column", &TNodeAttributeEditor::InsertColumn1Click);
    DeleteColumn1 = menuaction(columns, "Remove column", &TNodeAttributeEditor::DeleteColumn1Click);
    column->setMenuBar(MainMenu1);
    // The menu bar is hidden. The tool buttons call the same row and column handlers, but Reload
    // from graph has no button.
    MainMenu1->hide();

    auto* tools = new QHBoxLayout;
    ExitBtn = toolbutton("ExitBtn", "E&xit", &TNodeAttributeEditor::ExitBtnClick);
    // Only ExitBtn has a handler of its own; the other four buttons reuse the menu items'
    // handlers.
    BitBtn2 = toolbutton("BitBtn2", "Add Node", &TNodeAttributeEditor::InsertRow1Click);
    AddAttribBtn = toolbutton("AddAttribBtn", "Add Attrib", &TNodeAttributeEditor::InsertColumn1Click);
    BitBtn1 = toolbutton("BitBtn1", "Del Node", &TNodeAttributeEditor::DeleteRow1Click);
    BitBtn3 = toolbutton("BitBtn3", "Del Attrib", &TNodeAttributeEditor::DeleteColumn1Click);
    // The list sets the buttons' left-to-right order, and the stretch after them keeps them packed
    // to the left.
    for (QToolButton* b : {ExitBtn, BitBtn2, AddAttribBtn, BitBtn1, BitBtn3}) tools->addWidget(b);
    tools->addStretch();
    column->addLayout(tools);

    // The older grid's fixed margin takes edits: they rename attributes and change keys.
    adapter_ = new teditedcells(core_, this);
    // In other builds, the fixed margin is locked.
    adapter_->setfixedcells(olderbuild ? fixedcells::shaded : fixedcells::locked);
    grid1 = editorgridview(*adapter_, this, "grid1");
    column->addWidget(grid1, 1);
    Paste1 = new QAction(QStringLiteral("Paste"), grid1);
    // The platform's standard paste key is used. Because the action's context is WidgetShortcut
    // and it is added to grid1, the key fires only while the grid has focus.
    Paste1->setShortcut(QKeySequence::Paste);
    Paste1->setShortcutContext(Qt::WidgetShortcut);
    grid1->addAction(Paste1);
    connect(Paste1, &QAction::triggered, this,
            [this] { guardedcommand([this] { Grid1Paste(); }); });
    new tactivationwatch(this, [this] {
        if (!programbusy()) FormActivate();
    });
}

TNodeAttributeEditor::~TNodeAttributeEditor() {
    // The view and its adapter read the grid, which goes with the members before Qt deletes
    // the children.
    delete grid1;
    delete adapter_;
    if (NodeAttributeEditor == this) NodeAttributeEditor = nullptr;
}

QToolButton* TNodeAttributeEditor::toolbutton(const char* name, const char* caption,
                                              void (TNodeAttributeEditor::*handler)()) {
    auto* b = new QToolButton(this);
    // The object name is converted as Latin-1 and the caption as UTF-8.
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(caption));
    connect(b, &QToolButton::clicked, this,
            [this, handler] { guardedcommand([this, handler] { (this->*handler)(); }); });
    return b;
}

// Menu items get the same guarded wrapper as the tool buttons, so each control reaches its handler
// by the same path.
QAction* TNodeAttributeEditor::menuaction(QMenu* menu, const char* caption,
                                          void (TNodeAttributeEditor::*handler)()) {
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    connect(a, &QAction::triggered, this,
            [this, handler] { guardedcommand([this, handler] { (this->*handler)(); }); });
    return a;
}

void TNodeAttributeEditor::gridcommand(const std::function<void()>& command) {
    gridviewcommand(*grid1, *adapter_, command);
}

void TNodeAttributeEditor::FormActivate() {
    gridcommand([this] { core_.FormActivate(); });
}

void TNodeAttributeEditor::Grid1Paste() {
    gridcommand([this] { core_.paste(); });
}

void TNodeAttributeEditor::InsertColumn1Click() {
    gridcommand([this] { core_.InsertColumn1Click(); });
}

void TNodeAttributeEditor::DeleteColumn1Click() {
    gridcommand([this] { core_.DeleteColumn1Click(); });
}

void TNodeAttributeEditor::InsertRow1Click() {
    gridcommand([this] { core_.InsertRow1Click(); });
}

void TNodeAttributeEditor::DeleteRow1Click() {
    gridcommand([this] { core_.DeleteRow1Click(); });
}

void TNodeAttributeEditor::Reloadfromgraph1Click() {
    gridcommand([this] { core_.Reloadfromgraph1Click(); });
}

void TNodeAttributeEditor::done(int result) {
    // QDialog routes accept, reject and the close box through done. Committing the open cell
    // editor first sends the typed text through teditedcells to the core before FormClose runs.
    commitcelleditor(*grid1);
    guarded([this] { core_.FormClose(); });
    // The base done comes last; it hides the dialog and sets its result.
    QDialog::done(result);
}

}  // namespace gravlin
