// The ego network viewer: a floating list of the nodes; the checked ones are egos, shown with
// every node within the chosen geodesic distances from and to them.
#pragma once

#include "network/gv_egoviews.h"
#include "ui/layoutforms.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QShowEvent;
class QToolButton;

namespace gravlin {

class TEgoNetViewer : public tlayoutdialog {
    Q_OBJECT

public:
    explicit TEgoNetViewer(QWidget* parent = nullptr);
    ~TEgoNetViewer() override;

    tegoviewer viewer;  // the state the controls show

    QListWidget* CheckListBox1 = nullptr;
    QToolButton* ClrBtn = nullptr;       // "Clr"
    QToolButton* AllBtn = nullptr;       // "All"
    QToolButton* EgoUp = nullptr;        // Ego's arrows
    QToolButton* EgoDown = nullptr;
    QComboBox* FromOp = nullptr;         // "Geodesic distance FROM ego:"
    QLineEdit* FromValue = nullptr;      // "1"
    QComboBox* ToOp = nullptr;           // "Geodesic distance TO ego:"
    QLineEdit* ToValue = nullptr;        // "1"
    QComboBox* CombinationType = nullptr;  // "And", "Or"
    QCheckBox* UseSize = nullptr;        // "Size"
    QLineEdit* EgoSize = nullptr;        // "Ego:", "14"
    QLineEdit* AlterSize = nullptr;      // "Alter", "8"
    QCheckBox* UseColor = nullptr;       // "Color"
    QComboBox* EgoColor = nullptr;       // Black
    QComboBox* AlterColor = nullptr;     // Red
    QPushButton* RefreshBtn = nullptr;   // "Refresh"
    QPushButton* BitBtn1 = nullptr;      // "Done"

    // Going from hidden to shown: the list rebuilt from the network and the view run.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildlist();
    QGroupBox* builddefinition();
    QGroupBox* buildoptions();
    void connectcontrols();
    // Runs a core operation from a control, then shows the list as the core left it.
    void command(const std::function<void()>& operation);
    void enableoptions();
};

// The viewer start-up made; null before and after.
extern TEgoNetViewer* EgoNetViewer;

}  // namespace gravlin
