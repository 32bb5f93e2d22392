/*
 * Supplies the fallback message service and the single process-wide pointer that decides which
 * service messages() hands out. The fallback writes each box, question and input prompt as one
 * prefixed line on standard error. It answers boxes with defaultbutton and every prompt with
 * nothing, and it ignores progress and event pumping. setmessageservice swaps the pointer and
 * returns the old one, which is what the scoped guard in the header puts back.
 */
#include "lib/umessages.h"

#include <cstdio>

namespace gravlin {

namespace {

// Writes one line per box to standard error and never blocks, so that nothing waits for an
// answer when there is no display.
class stderrmessages : public messageservice {
public:
    boxresult box(boxkind kind, const std::string& text, boxbuttons buttons) override {
        writeline(prefix(kind) + text);
        // Answers at once with the button a non-interactive service picks, so callers go on as if
        // the user had chosen it.
        return defaultbutton(buttons);
    }
    std::optional<std::string> askstring(const std::string& prompt) override {
        writeline("Question: " + prompt);
        return std::nullopt;
    }
    std::optional<std::string> inputquery(const std::string& title, const std::string& prompt,
                                          const std::string&) override {
        writeline(title + ": " + prompt);
        return std::nullopt;
    }
    void progress(const std::string&) override {}
    void processevents() override {}

private:
    static std::string prefix(boxkind kind) {
        switch (kind) {
            case boxkind::error: return "Error: ";
            case boxkind::warning: return "Warning: ";
            case boxkind::information: return "Information: ";
            case boxkind::plain: break;
        }
        // Plain boxes, and any kind not matched above, get this generic prefix.
        return "Message: ";
    }
    static void writeline(const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
};

stderrmessages defaultservice;
// Not owned here; while it is null, messages() returns the standard-error service.
messageservice* installed = nullptr;

}  // namespace

boxresult defaultbutton(boxbuttons buttons) {
    const bool yesno = buttons == boxbuttons::yesno || buttons == boxbuttons::yesnocancel;
    // For example, yesnocancel gives no and okcancel gives ok.
    return yesno ? boxresult::no : boxresult::ok;
}

messageservice& messages() {
    return installed != nullptr ? *installed : defaultservice;
}

messageservice* setmessageservice(messageservice* service) {
    messageservice* previous = installed;
    installed = service;
    return previous;
}

}  // namespace gravlin
