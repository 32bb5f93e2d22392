// The current build of Gravlin.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Gravlin");
    QApplication::setApplicationVersion(GRAVLIN_VERSION);
    return 0;
}
