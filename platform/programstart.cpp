/*
 * Checks that a program path names an absolute, existing, executable file before starting it
 * detached through Qt, and hands one static starter to installprogramstarter.
 */
#include "platform/programstart.h"

#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace gravlin {

bool tqtprogramstarter::start(const std::string& program,
                              const std::vector<std::string>& arguments,
                              const std::string& folder) {
    const QFileInfo info(QString::fromStdString(program));
    if (program.empty() || !info.isAbsolute() || !info.isFile() || !info.isExecutable())
        return false;
    QStringList list;
    for (const std::string& a : arguments) list << QString::fromStdString(a);
    return QProcess::startDetached(info.absoluteFilePath(), list, QString::fromStdString(folder));
}

void installqtprogramstarter() {
    // Static, so the pointer handed to installprogramstarter stays valid until the program ends.
    static tqtprogramstarter starter;
    installprogramstarter(&starter);
}

}  // namespace gravlin
