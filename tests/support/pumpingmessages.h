// The test's message double, except that pumping really runs pending events, as the program's
// own service does: a click or key sent during a long run arrives during a pump.
#pragma once

#include <QCoreApplication>
#include <optional>
#include <string>

#include "lib/umessages.h"
#include "support/scriptedmessages.h"

namespace gravlin::testing {

class pumpingmessages : public messageservice {
public:
    boxresult box(boxkind kind, const std::string& text, boxbuttons buttons) override {
        return testmessages().box(kind, text, buttons);
    }
    std::optional<std::string> askstring(const std::string& prompt) override {
        return testmessages().askstring(prompt);
    }
    std::optional<std::string> inputquery(const std::string& title, const std::string& prompt,
                                          const std::string& text) override {
        return testmessages().inputquery(title, prompt, text);
    }
    void progress(const std::string& text) override { testmessages().progress(text); }
    void processevents() override {
        ++pumps;
        QCoreApplication::processEvents();
    }
    int pumps = 0;
};

}  // namespace gravlin::testing
