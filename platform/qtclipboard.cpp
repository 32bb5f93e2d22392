/*
 * Installs clipboard hooks that read and write the system clipboard's plain text through
 * QGuiApplication, converting between std::string and QString.
 */
#include "platform/qtclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <string>

#include "datasets/tgridmodel.h"

namespace gravlin {

void installqtclipboard() {
    setclipboardhooks([] { return QGuiApplication::clipboard()->text().toStdString(); },
                      [](const std::string& text) {
                          QGuiApplication::clipboard()->setText(QString::fromStdString(text));
                      });
}

}  // namespace gravlin
