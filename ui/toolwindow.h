// What the main window's small tool windows share: their window kind, the busy rule while a
// layout lets events run, their step buttons and check lists.
#pragma once

#include <functional>
#include <vector>

#include "ui/dialogparts.h"

class QListWidget;
class QListWidgetItem;
class QToolButton;
class QWidget;

namespace gravlin {

struct tcheckentry;

// A tool window that stays on top of the main window.
void maketoolwindow(QWidget& form);

// True while the program lets pending events run inside a long operation: then the small
// dialogs' buttons and checks do nothing, so no second command starts inside the first.
bool programbusy();

// Runs a dialog's handler from a widget event: nothing while the program is busy; an error it
// raises goes to the error box.
void guardedcommand(const std::function<void()>& handler);

// A check box of a list clicked while the program is busy is put back, so that the list shows
// what applies; true then.
bool undocheckifbusy(QListWidgetItem& item);

// A small captioned tool button named name, as the tool windows' step and select buttons.
QToolButton* speedbutton(QWidget* parent, const char* name, const char* caption);

// list shows the entries a core holds: refilled with checkable items when the texts differ,
// otherwise only the checks that differ are set. No signal of the list fires. O(entries).
void showentries(QListWidget& list, const std::vector<tcheckentry>& entries);

}  // namespace gravlin
