// The older build of Gravlin: the same program with the older build variant set and the older
// build's own routines installed.
#include "classic/ukcoresold.h"
#include "lib/ucommon.h"
#include "ui/gv_startup.h"

int main(int argc, char** argv) {
    gravlin::olderbuild = true;
    gravlin::installolderkcores();
    return gravlin::runprogram(argc, argv);
}
