// A colour chooser that answers from a queue (nothing, as a cancel, once the queue is empty) and
// records the colour each request started from.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "ui/colorchooser.h"

namespace gravlin {

class queuedcolorchooser : public colorchooser {
public:
    std::deque<std::optional<TColor>> answers;
    std::vector<TColor> starts;

    std::optional<TColor> choose(TColor start, QWidget*) override {
        starts.push_back(start);
        if (answers.empty()) return std::nullopt;
        const std::optional<TColor> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace gravlin
