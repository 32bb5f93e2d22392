#include "network/gv_batch.h"

#include <filesystem>
#include <system_error>

#include "lib/ucommon.h"
#include "lib/uruntime.h"
#include "network/gv_data.h"

namespace gravlin {

bool changefolder(const std::string& dir) {
    if (dir.empty()) return false;
    const std::filesystem::path folder(resolvefilename(dir));
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return false;
    std::filesystem::current_path(folder, ec);
    if (ec) return false;
    defaultfolder = dir;
    return true;
}

void runbatch(const std::string& fn) {
    (void)fn;
    errormsg("Batch scripts are not available yet.");
}

}  // namespace gravlin
