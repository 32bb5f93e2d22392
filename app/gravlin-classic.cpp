// The older build of Gravlin: the same program with the older build variant set.
#include <QApplication>

#include "lib/ucommon.h"
#include "platform/qtmessages.h"

int main(int argc, char** argv) {
    gravlin::olderbuild = true;
    QApplication app(argc, argv);
    gravlin::installqtmessages();
    QApplication::setApplicationName("Gravlin");
    QApplication::setApplicationVersion(GRAVLIN_VERSION);
    return 0;
}
