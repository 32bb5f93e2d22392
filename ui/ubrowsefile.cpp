/*
 * Runs a file dialog seeded from a line edit and writes the picked path back through
 * showfilenameref. showfilenameref reaches the edit only through the small editcontrol adapter
 * defined here.
 */
#include "ui/ubrowsefile.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <string>

#include "lib/ukeys.h"

namespace gravlin {

namespace {

class lineeditcontrol : public editcontrol {
public:
    explicit lineeditcontrol(QLineEdit& edit) : edit_(edit) {}
    void settext(const std::string& text) override { edit_.setText(QString::fromStdString(text)); }
    void movecarettoend() override { edit_.end(false); }

private:
    QLineEdit& edit_;
};

}  // namespace

bool browsefile(QFileDialog& dialog, QLineEdit& edit) {
    dialog.setDirectory(QDir::currentPath());
    dialog.selectFile(edit.text());
    // A cancelled dialog or an empty pick leaves the edit unchanged and returns false.
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    const QStringList picked = dialog.selectedFiles();
    if (picked.isEmpty()) {
        return false;
    }
    lineeditcontrol control(edit);
    showfilenameref(control, picked.first().toStdString(), "");
    return true;
}

}  // namespace gravlin
