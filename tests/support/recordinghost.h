// The host the network tests install in place of the main window: it records what the core
// asks of the window, in order, and answers the tie selector's operator and cutoff as told.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "network/gv_host.h"

namespace gravlin::testing {

class recordinghost : public tnetworkhost {
public:
    void refreshnodeselector() override { calls.push_back("nodes"); }
    void refreshtieselector() override { calls.push_back("ties"); }
    void shownodecounttext(const std::string& t) override {
        calls.push_back(t);
        nodecount = t;
    }
    void showtiecounttext(const std::string& t) override {
        calls.push_back(t);
        tiecount = t;
    }
    int32_t tieselectoroperatorindex() const override { return opindex; }
    std::string tieselectorcutofftext() const override { return cutoff; }
    void settiecutofftext(const std::string& text) override {
        calls.push_back("cutoff " + text);
        cutoff = text;
    }
    void applynodeselector() override { calls.push_back("apply nodes"); }
    void setcaption(const std::string& text) override {
        calls.push_back("caption " + text);
        caption = text;
    }
    void refitdrawing() override { calls.push_back("refit"); }
    void holdinput() override { calls.push_back("hold input"); }
    void showstopdialog() override { ++shows; }
    void closestopdialog() override { ++closes; }
    void addstopmemoline(const std::string& line) override { memo.push_back(line); }
    bool confirmreplace() override {
        ++replaceasks;
        return replaceanswer;
    }

    // How often datachanged ran: it refreshes the node selector exactly once.
    int32_t datachanges() const {
        int32_t n = 0;
        for (const std::string& call : calls) n += call == "nodes" ? 1 : 0;
        return n;
    }

    // Forgets what was recorded.
    void clear() {
        calls.clear();
        memo.clear();
        nodecount.clear();
        tiecount.clear();
        caption.clear();
        shows = closes = replaceasks = 0;
    }

    std::vector<std::string> calls;
    std::string nodecount;  // the last count texts shown
    std::string tiecount;
    int32_t opindex = 0;
    std::string cutoff = "0";
    std::string caption;
    int shows = 0;
    int closes = 0;
    std::vector<std::string> memo;
    // How often a load asked to replace the network, and the answer it gets.
    int replaceasks = 0;
    bool replaceanswer = true;
};

}  // namespace gravlin::testing
