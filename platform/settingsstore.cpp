#include "platform/settingsstore.h"

#include <QCoreApplication>
#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

namespace gravlin {

namespace {

// The INI file of a key path: its last two parts name the organisation and the program. Each
// operation opens the file afresh and syncs it before returning, as the registry did.
std::unique_ptr<QSettings> openkey(const std::string& keypath) {
    std::string organisation;
    std::string program = keypath;
    std::size_t last = keypath.rfind('\\');
    if (last != std::string::npos) {
        program = keypath.substr(last + 1);
        std::size_t before = last == 0 ? std::string::npos : keypath.rfind('\\', last - 1);
        std::size_t start = before == std::string::npos ? 0 : before + 1;
        organisation = keypath.substr(start, last - start);
    }
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QString::fromStdString(organisation),
                                       QString::fromStdString(program));
}

}  // namespace

std::optional<std::string> tqtsettingsstore::read(const std::string& keypath,
                                                  const std::string& name) {
    std::unique_ptr<QSettings> key = openkey(keypath);
    QVariant value = key->value(QString::fromStdString(name));
    if (!value.isValid() || value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString().toStdString();
}

void tqtsettingsstore::write(const std::string& keypath, const std::string& name,
                             const std::string& text) {
    std::unique_ptr<QSettings> key = openkey(keypath);
    key->setValue(QString::fromStdString(name), QString::fromStdString(text));
    key->sync();
}

void tqtsettingsstore::remove(const std::string& keypath, const std::string& name) {
    // QSettings takes an empty name as every value of the file.
    if (name.empty()) return;
    std::unique_ptr<QSettings> key = openkey(keypath);
    key->remove(QString::fromStdString(name));
    key->sync();
}

tqtsettingsstore& qtsettingsstore() {
    static tqtsettingsstore store;
    return store;
}

void installqtsettingsstore() {
    setsettingsstore(&qtsettingsstore());
    if (QCoreApplication::instance() != nullptr) {
        setprogrampath(QCoreApplication::applicationFilePath().toStdString());
    }
}

}  // namespace gravlin
