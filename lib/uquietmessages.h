// A message service that says nothing: every box answered with its default button, no prompt
// answered, progress lines dropped. For runs of many inputs without anyone watching (benchmarks,
// fuzzing).
#pragma once

#include <optional>
#include <string>

#include "lib/umessages.h"

namespace gravlin {

class quietmessages : public messageservice {
public:
    boxresult box(boxkind, const std::string&, boxbuttons b) override { return defaultbutton(b); }
    std::optional<std::string> askstring(const std::string&) override { return std::nullopt; }
    std::optional<std::string> inputquery(const std::string&, const std::string&,
                                          const std::string&) override {
        return std::nullopt;
    }
    void progress(const std::string&) override {}
    void processevents() override {}
};

}  // namespace gravlin
