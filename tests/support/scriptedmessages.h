// The message double every test runs under: it records each box and prompt in order and
// answers from the queues a test fills, then with the default button (Cancel for a prompt).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "lib/umessages.h"

namespace gravlin::testing {

struct recordedmessage {
    enum kindof { box, prompt } what = box;
    boxkind kind = boxkind::plain;
    boxbuttons buttons = boxbuttons::ok;
    std::string text;
    std::string title;  // a titled prompt's title; empty otherwise
    bool whilebusy = false;  // asked while the program was busy
};

class scriptedmessages : public messageservice {
public:
    boxresult box(boxkind kind, const std::string& text, boxbuttons buttons) override;
    std::optional<std::string> askstring(const std::string& prompt) override;
    // Recorded as a prompt with its title; answered like askstring.
    std::optional<std::string> inputquery(const std::string& title, const std::string& prompt,
                                          const std::string& text) override;
    void progress(const std::string& text) override;
    void processevents() override;
    void busy(bool on) override;

    // Forgets everything recorded and queued.
    void clear();

    std::vector<recordedmessage> record;
    std::vector<std::string> progresslines;
    int eventpumps = 0;
    // How deep the program is busy now, and how often it became busy.
    int busydepth = 0;
    int busyspells = 0;
    std::deque<boxresult> boxanswers;
    std::deque<std::optional<std::string>> promptanswers;

    // Texts of the recorded boxes, in order.
    std::vector<std::string> boxtexts() const;
};

// The double the test main installs; cleared before every test.
scriptedmessages& testmessages();

}  // namespace gravlin::testing
