// The current build of Gravlin.
#include <QApplication>

#include "platform/qtmessages.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    gravlin::installqtmessages();
    QApplication::setApplicationName("Gravlin");
    QApplication::setApplicationVersion(GRAVLIN_VERSION);
    return 0;
}
