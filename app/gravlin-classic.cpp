// The older build of Gravlin: the same program with the older build variant set.
#include "lib/ucommon.h"
#include "ui/gv_startup.h"

int main(int argc, char** argv) {
    gravlin::olderbuild = true;
    return gravlin::runprogram(argc, argv);
}
