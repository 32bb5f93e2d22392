// The main window's menu bar and tool bar as one table: a row per menu item and tool button,
// with the handler of the main form it calls. The builder makes the controls from the rows of
// the running build, so the table is the only place where a command's caption, hint and
// handler are written down.
#pragma once

#include <string>
#include <vector>

namespace gravlin {

class TMainForm;

// Which programs have a row's control.
enum class tmenubuild { both, current, older };

// What a row makes.
enum class tmenucontrol {
    item,     // a QAction in MainMenu, under the submenus its path names
    button,   // a QToolButton on ToolBar1
    spacing,  // the component spacing spin box on ToolBar1
};

using tmainhandler = void (TMainForm::*)();

struct tmenurow {
    tmenucontrol control;
    // A menu item's captions from the menu bar down, joined by " > ", as stored ("&" before
    // the mnemonic, "&&" a literal ampersand). Empty for the tool bar's rows.
    const char* path;
    const char* component;  // the object name
    const char* shortcut;   // in QKeySequence's portable text; "" none
    const char* hint;       // tool tip and status tip; "" none
    const char* caption;    // a tool button's text
    bool checkable;
    bool checked;  // at start
    bool visible;
    tmenubuild builds;
    const char* handlername;  // the TMainForm method the control calls
    tmainhandler handler;
};

// Every row, menu items in menu order, then the tool bar left to right.
const std::vector<tmenurow>& menurows();

// Whether the running program (olderbuild) has the row's control.
bool inthisbuild(const tmenurow& row);

// The main form's handlers that no control calls, by name.
struct tunboundhandler {
    const char* name;
    tmainhandler handler;
};
const std::vector<tunboundhandler>& unboundhandlers();

// Makes form.MainMenu with its submenus and items and fills form.ToolBar1, both for the running
// build, and wires each control to its handler: a command does nothing while a layout pumps
// events (File > Exit excepted, which closes as the close box does), and what a handler throws
// goes to the error box. Sets the form's pointers to the controls its handlers read.
void buildmenus(TMainForm& form);

// The property every built control carries with its handler's name (the menu walk reads it).
inline constexpr const char* handlerproperty = "handler";

}  // namespace gravlin
