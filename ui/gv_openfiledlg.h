// "Open Data File": the one dialog every network and attribute file opens through. It shows the
// open-file core's state, forwards each edit and click to it, and on OK runs the load.
#pragma once

#include <QDialog>
#include <array>

#include "network/gv_openfile.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace gravlin {

class TOpenFileDlg : public QDialog {
    Q_OBJECT

public:
    explicit TOpenFileDlg(QWidget* parent = nullptr);
    ~TOpenFileDlg() override;

    topenfile core;

    QLineEdit* pFilename = nullptr;
    QPushButton* BrowseButton = nullptr;
    QGroupBox* pFileFormat = nullptr;
    std::array<QRadioButton*, 6> formatbuttons{};  // by format code
    QGroupBox* kindbox = nullptr;                  // "Type of Data:"
    QRadioButton* p1net = nullptr;
    QRadioButton* pAttr = nullptr;
    QRadioButton* pnetplus = nullptr;
    QRadioButton* p2net = nullptr;
    QRadioButton* pCoord = nullptr;
    QCheckBox* pIgnoreReflexiveTies = nullptr;
    QCheckBox* pIgnoreMissing = nullptr;
    QCheckBox* pIgnoreZeros = nullptr;
    QGroupBox* valuesbox = nullptr;  // "Ties have values ..."
    QLineEdit* pMinValue = nullptr;
    QLineEdit* pMaxValue = nullptr;
    QPushButton* okbutton = nullptr;
    QPushButton* BitBtn2 = nullptr;

    // lastfile into the name (which guesses its format), selected in the focused edit.
    void FormActivate();
    void pFilenameChange(const QString& text);
    void pFileFormatClick(int index);
    void BrowseButtonClick();
    // errorcode := 0, then the load; the dialog closes unless the load keeps it open.
    void okbuttonClick();

    // The dialog shows the core's state again.
    void showstate();

private:
    QRadioButton* kindbutton(int32_t kind) const;
    void readoptions();
};

// The program's one open-file dialog (null while there is none).
extern TOpenFileDlg* OpenFileDlg;

// The browser the dialog and its load use: the open browser with the dialog's filter.
std::optional<std::string> browsedatafile(const std::string& folder, const std::string& filename);

}  // namespace gravlin
