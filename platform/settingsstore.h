// The settings store on Qt: each key path "...\Organisation\Program" is one INI file,
// Organisation/Program.ini in the user's configuration folder ($XDG_CONFIG_HOME/Vantorel/ on
// Linux), with every value a text directly under its own name.
#pragma once

#include <optional>
#include <string>

#include "network/gv_registry.h"

namespace gravlin {

class tqtsettingsstore : public tsettingsstore {
public:
    // A value the INI reader returns as anything but one text (a list from an unquoted comma,
    // a byte array) counts as absent.
    std::optional<std::string> read(const std::string& keypath, const std::string& name) override;
    void write(const std::string& keypath, const std::string& name,
               const std::string& text) override;
    void remove(const std::string& keypath, const std::string& name) override;
};

// The program's one Qt settings store.
tqtsettingsstore& qtsettingsstore();

// Makes the Qt settings store the installed one and, when a QCoreApplication exists, records
// the program's executable path (programpath()).
void installqtsettingsstore();

}  // namespace gravlin
