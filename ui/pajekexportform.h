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
    // Writes the chosen attribute of the available nodes to the named file, its failure shown
    // in the error box. A file that exists is replaced only when the user says so (or said so
    // in the browser that chose it): false when the file was kept and nothing written.
    bool save(int32_t decimals);

protected:
    // The name a browser already had the user confirm; cleared at each showing.
    std::string confirmedname;

private:
    std::string ext_;
};

}  // namespace gravlin
