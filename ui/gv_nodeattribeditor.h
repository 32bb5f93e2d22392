// The node attribute editor that Transform > Node attribute editor shows beside the main
// window: the network's node attributes copied into a grid, edited there, and written back as
// a whole by "Update". Every activation reloads the grid.
#pragma once

#include <QMainWindow>
#include <functional>

#include "network/gv_attribeditors.h"
#include "ui/ugridview.h"

class QAction;
class QCheckBox;
class QShowEvent;
class QTableView;

namespace gravlin {

class TNodeAttribEditor : public QMainWindow {
    Q_OBJECT

public:
    explicit TNodeAttribEditor(QWidget* parent = nullptr);
    ~TNodeAttribEditor() override;

    QTableView* Grid1 = nullptr;
    QCheckBox* EditVarNames = nullptr;  // "Allow edit var names", checked
    QAction* Update1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* UpdateExit1 = nullptr;
    QAction* CancelExit1 = nullptr;  // bound to nothing
    QAction* Columnstotheleft1 = nullptr;
    QAction* Columnstotheright1 = nullptr;
    QAction* Rowsabove1 = nullptr;
    QAction* Rowsbelow1 = nullptr;

    tnodeattribeditorcore& core() { return core_; }

    // The grid reloaded from the network and its fixed rows set.
    void FormActivate();
    // The names row becomes fixed or editable as the box says.
    void EditVarNamesClick();
    // "Update": the grid written to the network. "Update && Exit" then closes the window.
    void Update1Click();
    void UpdateExit1Click();
    void Exit1Click();
    // Edit > Insert.
    void Columnstotheleft1Click();
    void Columnstotheright1Click();
    void Rowsabove1Click();
    void Rowsbelow1Click();

protected:
    // Opens wide enough to show every column the network's copy has, as far as the screen
    // allows.
    void showEvent(QShowEvent* event) override;

private:
    // Runs a core command on what the view shows: the open cell editor committed, the current
    // cell and selection handed to the grid, the view refreshed afterwards.
    void gridcommand(const std::function<void()>& command);
    void bind(QAction* action, void (TNodeAttribEditor::*handler)());

    tnodeattribeditorcore core_;
    tgridtablemodel* adapter_ = nullptr;
};

// The program's instance (null while there is none).
extern TNodeAttribEditor* NodeAttribEditor;

}  // namespace gravlin
