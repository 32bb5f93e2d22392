// The current build of Gravlin.
#include "ui/gv_startup.h"

int main(int argc, char** argv) {
    return gravlin::runprogram(argc, argv);
}
