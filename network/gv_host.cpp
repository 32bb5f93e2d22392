/*
 * Keeps one installed host pointer: networkhost answers it, or a static do-nothing host while none
 * is set; installnetworkhost replaces it, and tscopedhost saves it, installs its own host and
 * restores the saved one when it ends.
 */
#include "network/gv_host.h"

#include "network/gv_data.h"

namespace gravlin {

tnetworkhost::~tnetworkhost() = default;

void tnetworkhost::newnetwork() {
    clearnetwork();
}

namespace {

tnetworkhost& idlehost() {
    static tnetworkhost host;
    return host;
}

tnetworkhost* installed = nullptr;

}  // namespace

tnetworkhost& networkhost() {
    return installed ? *installed : idlehost();
}

void installnetworkhost(tnetworkhost* host) {
    installed = host;
}

tscopedhost::tscopedhost(tnetworkhost& host) : saved_(installed) {
    installed = &host;
}

tscopedhost::~tscopedhost() {
    installed = saved_;
}

}  // namespace gravlin
