// What the layout dialogs share: the dialog base that turns window activation, paint and
// Escape into the forms' handlers and holds them back while a layout runs, the name combos,
// arrow-button pairs and the progress bar the ordination steps.
#pragma once

#include <QDialog>
#include <QProgressBar>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "lib/uprogressbar.h"
#include "ui/combofill.h"
#include "ui/dialogparts.h"

class QBoxLayout;
class QComboBox;
class QPushButton;
class QToolButton;

namespace gravlin {

class tstringlist;

// Whether a layout is running: its passes pump events from inside the run (the main window
// also holds input back while the Stop dialog is up). The layout dialogs' handlers do nothing
// then.
bool layoutbusy();

// Runs handler unless a layout is running; what it throws goes to the error box.
void runhandler(const std::function<void()>& handler);

// A layout dialog: FormActivate by the forms' activation rule (ui/formevents), FormPaint
// queued after a paint (so that combos are not refilled while painting), and Escape while a
// layout runs only asks it to stop.
class tlayoutdialog : public QDialog {
    Q_OBJECT

public:
    explicit tlayoutdialog(QWidget* parent = nullptr);

    virtual void FormActivate() {}
    virtual void FormPaint() {}

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool paintqueued_ = false;
};

// A right-aligned row of two buttons at the foot of column: first (the default) and second;
// object names BitBtn1 and BitBtn2 unless given.
std::pair<QPushButton*, QPushButton*> buttonrow(QWidget* parent, QBoxLayout& column,
                                                const char* first, const char* second,
                                                const char* firstname = "BitBtn1",
                                                const char* secondname = "BitBtn2");

// A caption, then a combo named name below it in column.
QComboBox* captionedcombo(QWidget* parent, QBoxLayout& column, const char* caption,
                          const char* name);

// fillcombo (ui/combofill) over the names of a string list.
void fillcombo(QComboBox& combo, const tstringlist& names, const char* placeholder);

// Two arrow buttons of an up-down named name + "Left"/"Right" (horizontal) or name +
// "Up"/"Down" (vertical); first is the left or upper one.
std::pair<QToolButton*, QToolButton*> arrowpair(QWidget* parent, const char* name,
                                                bool horizontal);

}  // namespace gravlin
