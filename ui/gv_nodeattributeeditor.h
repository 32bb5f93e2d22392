// The spreadsheet node attribute editor: the older build's editor behind Transform > Node
// attribute editor, which binds it to the network with setgraph and opens it (exec). The
// current build makes it but reaches it by no command. Its menus are hidden; the tool buttons
// reach their commands.
#pragma once

#include <QDialog>
#include <functional>

#include "network/gv_attribeditors.h"

class QAction;
class QMenu;
class QMenuBar;
class QTableView;
class QToolButton;

namespace gravlin {

class tgridtablemodel;

class TNodeAttributeEditor : public QDialog {
    Q_OBJECT

public:
    explicit TNodeAttributeEditor(QWidget* parent = nullptr);
    ~TNodeAttributeEditor() override;

    QTableView* grid1 = nullptr;
    QToolButton* ExitBtn = nullptr;       // "E&xit"
    QToolButton* BitBtn2 = nullptr;       // "Add Node"
    QToolButton* AddAttribBtn = nullptr;  // "Add Attrib"
    QToolButton* BitBtn1 = nullptr;       // "Del Node"
    QToolButton* BitBtn3 = nullptr;       // "Del Attrib"
    QMenuBar* MainMenu1 = nullptr;        // hidden
    QAction* Reloadfromgraph1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* InsertRow1 = nullptr;
    QAction* DeleteRow1 = nullptr;
    QAction* InsertColumn1 = nullptr;
    QAction* DeleteColumn1 = nullptr;
    QAction* Paste1 = nullptr;  // the grid's Ctrl+V

    tnodeattributeeditorcore& core() { return core_; }
    // Binds the editor to the network g.
    void setgraph(TGraph& g) { core_.setgraph(g); }

    // When bound, the grid reloaded from the network; nothing is changed yet.
    void FormActivate();
    // The clipboard pasted at the current cell; the grid then counts as changed.
    void Grid1Paste();
    void InsertColumn1Click();
    void DeleteColumn1Click();
    void InsertRow1Click();
    void DeleteRow1Click();
    void Reloadfromgraph1Click();
    void Exit1Click() { close(); }
    void ExitBtnClick() { close(); }

    // Closing (however it comes) writes back when changed, refreshes the node selector and
    // redraws when changed.
    void done(int result) override;

private:
    // command run by gridviewcommand on the grid.
    void gridcommand(const std::function<void()>& command);
    QToolButton* toolbutton(const char* name, const char* caption,
                            void (TNodeAttributeEditor::*handler)());
    QAction* menuaction(QMenu* menu, const char* caption, void (TNodeAttributeEditor::*handler)());

    tnodeattributeeditorcore core_;
    tgridtablemodel* adapter_ = nullptr;
};

// The program's instance (null while there is none).
extern TNodeAttributeEditor* NodeAttributeEditor;

}  // namespace gravlin
