// The older build of Gravlin: the same program with the older build variant set.
#include <QApplication>

#include "lib/ucommon.h"

int main(int argc, char** argv) {
    gravlin::olderbuild = true;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Gravlin");
    QApplication::setApplicationVersion(GRAVLIN_VERSION);
    return 0;
}
