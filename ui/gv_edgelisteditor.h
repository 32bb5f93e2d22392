// The older build's link editor window: the network's links as an editable sheet over the
// headless core, with the File and Edit menus and the "Add Link" button. Shown modally by the
// main window, which advances networkversion and refreshes the tie selector once it closes.
#pragma once

#include <QDialog>

#include "network/gv_export.h"

class QAction;
class QTableView;
class QToolButton;

namespace gravlin {

class TGraph;
class tgridtablemodel;

class TEdgeListEditorForm : public QDialog {
    Q_OBJECT

public:
    explicit TEdgeListEditorForm(QWidget* parent = nullptr);
    ~TEdgeListEditorForm() override;

    TEdgeListEditor core;
    QTableView* Grid1 = nullptr;
    QToolButton* SpeedButton1 = nullptr;  // "Add Link"
    QAction* Open1 = nullptr;             // no action
    QAction* OpenInsert1 = nullptr;       // no action
    QAction* Save1 = nullptr;             // "&Update"
    QAction* UpdateRedraw1 = nullptr;
    QAction* exit1 = nullptr;
    QAction* Yes1 = nullptr;  // "Insert Column"
    QAction* DeleteColumn1 = nullptr;

    // The main window's part of Transform > Link Editor: binds g, shows the editor modally and,
    // once it closes, advances networkversion and has the host refresh the tie selector.
    void editlinks(TGraph& g);

    // Closing by any way (close box, Esc, e&Xit) first writes the changes back.
    void done(int r) override;

private:
    // Runs a core operation on the sheet with the view's current cell, then shows the result.
    void oncore(void (TEdgeListEditor::*operation)());
    void showsheet();

    tgridtablemodel* adapter_ = nullptr;
};

// The form start-up made (older build only); null otherwise.
extern TEdgeListEditorForm* EdgeListEditorForm;

}  // namespace gravlin
