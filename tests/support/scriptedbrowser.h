// The file browser double: answers the open and save browsers from a queue (then Cancel) and
// records each request, so that tests see titles, filters and default extensions.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/filebrowser.h"

namespace gravlin::testing {

class scriptedbrowser : public filebrowser {
public:
    std::optional<std::string> open(const tbrowserequest& r) override { return answer(r); }
    std::optional<std::string> save(const tbrowserequest& r) override { return answer(r); }
    std::deque<std::optional<std::string>> answers;
    std::vector<tbrowserequest> asked;

private:
    std::optional<std::string> answer(const tbrowserequest& r) {
        asked.push_back(r);
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace gravlin::testing
