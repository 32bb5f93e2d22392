/*
 * Holds the small file dialogs' logic without their widgets: output-name rules, the VNA save's
 * item texts and preset, the question before replacing a file and the folder change. Each function
 * stands alone and touches only the program state it names.
 */
#include "network/gv_filedialogs.h"

#include <filesystem>
#include <system_error>

#include "lib/ucommon.h"
#include "lib/ukeys.h"
#include "lib/umessages.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "network/gv_batch.h"
#include "network/gv_data.h"
#include "network/gv_registry.h"

namespace gravlin {

const std::array<const char*, 4> vnasaveitems = {
    "All nodes and ties (but marking inactive ones as inactive) for all relations",
    "All ties for all relations but only for currently active nodes",
    "All relations, only ties of given tie strength, only active nodes [NOT YET IMPLEMENTED]",
    "Current relation, only active ties and nodes"};

const std::array<const char*, 2> vnadelimiteritems = {"Spaces", "Commas"};

std::string withextension(const std::string& name, const std::string& ext) {
    // Any dot counts: "net" with ".clu" gives "net.clu", while "c:\a.b\net" stays as it is.
    return name.find('.') == std::string::npos ? name + ext : name;
}

std::string vnaoutputname(const std::string& name) {
    return datasetbasename(name) + ".vna";
}

std::string vnaofferedname() {
    return savedfile.empty() ? std::string() : vnaoutputname(savedfile);
}

bool replaceconfirmed(const std::string& fn) {
    std::error_code ec;
    // exists with an error_code returns false when the check itself fails, so a name that cannot
    // be checked counts as free and is written without asking.
    if (!std::filesystem::exists(replacechar(fn, U'\\', U'/'), ec)) return true;
    return messages().box(boxkind::warning, filenamepart(fn) + " already exists. Replace it?",
                          boxbuttons::yesno) == boxresult::yes;
}

int32_t vnasavepreset(int32_t nrelations) {
    return nrelations < 2 ? 3 : 0;
}

bool choosefolder(const std::string& folder, bool asdefault, std::string& browserfolder) {
    std::error_code ec;
    const std::filesystem::path path(resolvefilename(folder));
    // Checked first, so a folder that is not a directory changes neither the current folder, the
    // registry nor browserfolder.
    if (!std::filesystem::is_directory(path, ec)) {
        errormsg("Unable to change to folder " + folder);
        return false;
    }
    if (asdefault) {
        if (!changefolder(folder)) {
            errormsg("Unable to change to folder " + folder);
            return false;
        }
        // The registry value is written only after changefolder succeeded.
        putregstring("DefaultFolder", folder);
    } else {
        std::filesystem::current_path(path, ec);
        if (ec) {
            errormsg("Unable to change to folder " + folder);
            return false;
        }
    }
    // browserfolder changes only on success.
    browserfolder = folder;
    return true;
}

std::string findprogramcaption(const std::string& name) {
    return "Find " + name + " program";
}

std::string findprogramlabel(const std::string& name) {
    return "Please identify the folder and filename of the " + name + " program.";
}

}  // namespace gravlin
