#include "network/gv_commands.h"

#include <cstdint>

#include "lib/ucommon.h"
#include "network/gv_data.h"
#include "network/ukcores.h"
#include "network/utgraph2.h"

namespace gravlin {

// ---- K-cores --------------------------------------------------------------------------------

namespace {

kcoresroutine olderkcoresslot = nullptr;

}  // namespace

void setolderkcores(kcoresroutine routine) {
    olderkcoresslot = routine;
}

kcoresroutine olderkcores() {
    return olderkcoresslot;
}

void kcorescommand() {
    if (olderbuild && olderkcoresslot == nullptr) {
        errordlg("The older k-core routine is not installed.");
        return;
    }
    // Both routines end in datachanged only once the attribute is stored.
    const int32_t before = networkversion;
    if (olderbuild)
        olderkcoresslot();
    else
        kcoresattribute();
    if (networkversion == before) return;
    graph.colorbyattrib(-1);
    graph.sizebyattrib(-1, 6, 20);
}

}  // namespace gravlin
