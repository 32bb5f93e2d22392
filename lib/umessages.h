// The message service: every box, prompt, progress line and event pump of the program passes
// through the one installed service. The library knows nothing of windows: the Qt service is
// installed by each program at start-up, tests install a scripted double, and with none
// installed a default writes to standard error and answers with the default button.
#pragma once

#include <optional>
#include <string>

namespace gravlin {

enum class boxkind { error, warning, information, plain };
enum class boxbuttons { ok, okcancel, yesno, yesnocancel };
enum class boxresult { ok, cancel, yes, no };

class messageservice {
public:
    virtual ~messageservice() = default;
    // A modal box; returns the button pressed (Cancel or No when the box was closed otherwise).
    virtual boxresult box(boxkind kind, const std::string& text, boxbuttons buttons) = 0;
    // The one-line "Question" prompt: the typed text on OK, nothing on Cancel.
    virtual std::optional<std::string> askstring(const std::string& prompt) = 0;
    // A titled one-line prompt whose edit starts with text: the typed text on OK, nothing on
    // Cancel.
    virtual std::optional<std::string> inputquery(const std::string& title, const std::string& prompt,
                                                  const std::string& text) = 0;
    // One line of progress text during a long operation.
    virtual void progress(const std::string& text) = 0;
    // Lets pending window events run during a long operation.
    virtual void processevents() = 0;
    // Long work that pumps no events starts (true) or ends (false); calls nest. A service on a
    // screen shows the busy pointer meanwhile; the default shows nothing.
    virtual void busy(bool on) { (void)on; }
};

// The answer of a service that asks nobody: OK, or No for a box with Yes and No (the command
// goes on and nothing is saved, as before the program asked).
boxresult defaultbutton(boxbuttons buttons);

// The installed service, or the standard-error default when none is installed.
messageservice& messages();

// Installs a service (nullptr: the default) and returns the one installed before.
messageservice* setmessageservice(messageservice* service);

// Passes every call on to the service installed when it was made: the base of the services
// that stand in front of another for a while and note or change one kind of call.
class forwardingmessages : public messageservice {
public:
    forwardingmessages() : next_(messages()) {}
    boxresult box(boxkind kind, const std::string& text, boxbuttons buttons) override {
        return next_.box(kind, text, buttons);
    }
    std::optional<std::string> askstring(const std::string& prompt) override {
        return next_.askstring(prompt);
    }
    std::optional<std::string> inputquery(const std::string& title, const std::string& prompt,
                                          const std::string& text) override {
        return next_.inputquery(title, prompt, text);
    }
    void progress(const std::string& text) override { next_.progress(text); }
    void processevents() override { next_.processevents(); }
    void busy(bool on) override { next_.busy(on); }

private:
    messageservice& next_;
};

// The program is busy for the life of the guard: told to the service installed when it was made.
// Made around a load, whose reading pumps no events.
class busyscope {
public:
    busyscope() : service_(messages()) { service_.busy(true); }
    ~busyscope() { service_.busy(false); }
    busyscope(const busyscope&) = delete;
    busyscope& operator=(const busyscope&) = delete;

private:
    messageservice& service_;
};

// Installs a service for the life of the guard, then restores the previous one.
class scopedmessageservice {
public:
    explicit scopedmessageservice(messageservice* service)
        : previous_(setmessageservice(service)) {}
    ~scopedmessageservice() { setmessageservice(previous_); }
    scopedmessageservice(const scopedmessageservice&) = delete;
    scopedmessageservice& operator=(const scopedmessageservice&) = delete;

private:
    messageservice* previous_;
};

}  // namespace gravlin
