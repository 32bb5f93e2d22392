/*
 * Records each box and prompt into record in call order, tagged with whether busydepth was above
 * zero, and answers from the front of the matching queue. An empty box queue falls back to
 * defaultbutton for the buttons asked; an empty prompt queue answers nullopt. inputquery goes
 * through askstring and then stamps its title on the entry askstring appended. busy keeps a
 * nesting depth and counts a spell only when the depth leaves zero.
 */
#include "support/scriptedmessages.h"

namespace gravlin::testing {

boxresult scriptedmessages::box(boxkind kind, const std::string& text, boxbuttons buttons) {
    record.push_back({recordedmessage::box, kind, buttons, text, "", busydepth > 0});
    if (boxanswers.empty()) return defaultbutton(buttons);
    boxresult answer = boxanswers.front();
    boxanswers.pop_front();
    return answer;
}

std::optional<std::string> scriptedmessages::askstring(const std::string& prompt) {
    record.push_back(
        {recordedmessage::prompt, boxkind::plain, boxbuttons::okcancel, prompt, "", busydepth > 0});
    if (promptanswers.empty()) return std::nullopt;
    std::optional<std::string> answer = promptanswers.front();
    promptanswers.pop_front();
    return answer;
}

std::optional<std::string> scriptedmessages::inputquery(const std::string& title,
                                                       const std::string& prompt,
                                                       const std::string&) {
    std::optional<std::string> answer = askstring(prompt);
    // record.back() is the entry askstring just pushed, so this must follow that call; the
    // prefilled text argument is ignored.
    record.back().title = title;
    return answer;
}

void scriptedmessages::progress(const std::string& text) {
    progresslines.push_back(text);
}

void scriptedmessages::processevents() {
    ++eventpumps;
}

void scriptedmessages::busy(bool on) {
    if (on) {
        // Only the outermost on counts: on, on, off, off moves busydepth 1, 2, 1, 0 and adds one
        // spell.
        if (busydepth++ == 0) ++busyspells;
    } else if (busydepth > 0) {
        // An off with no matching on is ignored, so busydepth never drops below zero.
        --busydepth;
    }
}

void scriptedmessages::clear() {
    record.clear();
    progresslines.clear();
    eventpumps = 0;
    busydepth = 0;
    busyspells = 0;
    boxanswers.clear();
    promptanswers.clear();
}

std::vector<std::string> scriptedmessages::boxtexts() const {
    std::vector<std::string> texts;
    for (const auto& entry : record)
        if (entry.what == recordedmessage::box) texts.push_back(entry.text);
    return texts;
}

// Created on first use and shared by every test in the process.
scriptedmessages& testmessages() {
    static scriptedmessages instance;
    return instance;
}

}  // namespace gravlin::testing
