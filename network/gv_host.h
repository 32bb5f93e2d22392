// The window that shows the network, as the network core sees it: the core asks it to refresh
// its selectors, show counts, and show the Stop dialog of the iterative layouts, and never
// includes a window header. The main window installs itself at start; until then, and in tests
// that install nothing, a host that does nothing answers.
#pragma once

#include <cstdint>
#include <string>

namespace gravlin {

class tnetworkhost {
public:
    tnetworkhost() = default;
    tnetworkhost(const tnetworkhost&) = delete;
    tnetworkhost& operator=(const tnetworkhost&) = delete;
    virtual ~tnetworkhost();

    // The node selector and the tie selector rebuild their lists from the network.
    virtual void refreshnodeselector() {}
    virtual void refreshtieselector() {}

    // First panel of the node-count and tie-count status bars ("7 nodes.", "12 ties.").
    virtual void shownodecounttext(const std::string& text) { (void)text; }
    virtual void showtiecounttext(const std::string& text) { (void)text; }

    // The tie selector's operator list index (0-based) and its cutoff edit text.
    virtual int32_t tieselectoroperatorindex() const { return 0; }
    virtual std::string tieselectorcutofftext() const { return "0"; }

    // The open-file dialog's steps in the main window: the tie selector's cutoff edit takes
    // text; the node selector applies; the window caption; the drawing refitted to the window
    // and drawn again.
    virtual void settiecutofftext(const std::string& text) { (void)text; }
    virtual void applynodeselector() {}
    virtual void setcaption(const std::string& text) { (void)text; }
    virtual void refitdrawing() {}
    // Holds back the window's input, as while the Stop dialog shows, without showing it; the
    // next closestopdialog lets input through again.
    virtual void holdinput() {}

    // The Stop dialog of the iterative layouts: shown before a run, closed after it, and a
    // line added to its memo.
    virtual void showstopdialog() {}
    virtual void closestopdialog() {}
    virtual void addstopmemoline(const std::string& line) { (void)line; }

    // Shows the text file fn (a listing the core has written) in the program's text window.
    virtual void showtextfile(const std::string& fn) { (void)fn; }

    // File > New: the network emptied (clearnetwork) and, in the main window, its selectors
    // reset. The network is emptied even without a window.
    virtual void newnetwork();

    // Before a load or a random network replaces the network: when it holds unsaved changes
    // (networkchanged), the window asks whether to save them first. False when the user
    // cancelled and nothing is to be loaded; without a window nothing is asked.
    virtual bool confirmreplace() { return true; }

    // A batch script's "close": the main window closes once control is back in its event loop.
    virtual void closemainwindow() {}
    // A batch script's symmetrize: the symmetrize dialog applies method m (its method index)
    // to the current relation.
    virtual void symmetrize(int32_t method) { (void)method; }
};

// The installed host (never null).
tnetworkhost& networkhost();

// Installs host for the rest of the program, or the do-nothing host again when host is null.
// The caller keeps ownership and must install null before host ends.
void installnetworkhost(tnetworkhost* host);

// Installs a host while it lives and puts the previous one back when it ends.
class tscopedhost {
public:
    explicit tscopedhost(tnetworkhost& host);
    tscopedhost(const tscopedhost&) = delete;
    tscopedhost& operator=(const tscopedhost&) = delete;
    ~tscopedhost();

private:
    tnetworkhost* saved_;
};

}  // namespace gravlin
