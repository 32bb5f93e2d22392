// The message service on Qt: modal message boxes, the "Question" prompt form and guarded
// event pumping. Each program installs it right after creating its QApplication.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "lib/umessages.h"

class QDialog;
class QWidget;

namespace gravlin {

class qtmessages : public messageservice {
public:
    // A modal QMessageBox with the icon of kind and the given buttons; OK (No for Yes/No) is the
    // default button, and Esc or closing the box answers Cancel (No for Yes/No; OK when OK is
    // the only button).
    boxresult box(boxkind kind, const std::string& text, boxbuttons buttons) override;
    // Shows a fresh TAskStringForm modally: the typed text on Ok, nothing on Cancel or Esc.
    std::optional<std::string> askstring(const std::string& prompt) override;
    // A modal QInputDialog titled title: the typed text on OK, nothing on Cancel or Esc.
    std::optional<std::string> inputquery(const std::string& title, const std::string& prompt,
                                          const std::string& text) override;
    // Passes the line to the progress handler, when one is set.
    void progress(const std::string& text) override;
    // Runs pending events; a call made while events are already being run returns at once, so
    // an event handler cannot start a second pump inside the first.
    void processevents() override;
    // The wait pointer over every window of the program from the outermost call on until it
    // ends; a box or prompt shown meanwhile has the ordinary pointer.
    void busy(bool on) override;

    // Where progress lines go (the main window's status); an empty handler drops them.
    void setprogresshandler(std::function<void(const std::string&)> handler);
    // How many pumps are running now: 0 outside processevents, 1 inside it.
    int pumpdepth() const { return pumpdepth_; }
    int busydepth() const { return busydepth_; }

private:
    // Shows a modal box or prompt until it is answered; on a screen, the windows it covered
    // are repainted before the caller goes on. The dialog's result.
    int answer(QDialog& dialog);
    // Sends what waits for the window system, without user input.
    void flush();
    // Runs the events of a short while, without user input, as one pump.
    void settle();

    std::function<void(const std::string&)> progresshandler_;
    int pumpdepth_ = 0;
    int busydepth_ = 0;
};

// How wide a window must be for its title bar to show the whole caption.
int titlebarwidth(const QWidget& window);

// Whether the application runs on Qt's offscreen or minimal platform, which show no window.
// Needs a QApplication.
bool onheadlessplatform();

// The program's one Qt message service.
qtmessages& qtmessageservice();

// Makes the Qt message service the installed one. Needs a QApplication.
void installqtmessages();

}  // namespace gravlin
