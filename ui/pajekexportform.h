// The form the Pajek partition and vector exports share: an attribute list and a file name
// that follows the chosen attribute and gets the export's extension while it holds no point.
#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace gravlin {

class tpajekexportform : public QDialog {
    Q_OBJECT

public:
    // ext is ".clu" or ".vec".
    tpajekexportform(const QString& title, const std::string& ext, QWidget* parent);

    QComboBox* ComboBox1 = nullptr;  // the attribute names
    QLineEdit* Edit1 = nullptr;      // the file name
    QPushButton* okbutton = nullptr;

    // Fills the attribute list and chooses the first.
    void FormActivate();
    void ComboBox1Change(int index);
    // Appends the extension when the text holds no point, the caret staying where it was.
    void Edit1Change(const QString& text);
    // Writes the chosen attribute of the available nodes to the named file.
    void save(int32_t decimals);

private:
    std::string ext_;
};

}  // namespace gravlin
