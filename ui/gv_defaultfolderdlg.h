// "Select Default Folder": a drive list, the folders of the chosen drive and "Set as default";
// and the File > Default Folder command that shows it.
#pragma once

#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QTreeView;

namespace gravlin {

class TDefaultFolderDlg : public QDialog {
    Q_OBJECT

public:
    explicit TDefaultFolderDlg(QWidget* parent = nullptr);

    QComboBox* DriveComboBox1 = nullptr;  // "/" and the mounted roots
    QTreeView* DirectoryListBox1 = nullptr;
    QCheckBox* SetAsDefault = nullptr;

    // The folder chosen in the list; the current folder before any choice.
    std::string chosenfolder() const;
    // Shows folder in the list (and its drive).
    void showfolder(const std::string& folder);
    void DriveComboBox1Change(int index);

private:
    QFileSystemModel* folders_ = nullptr;
};

// File > Default Folder: the dialog modally; on OK the chosen folder becomes current and the
// open-file browser's start folder (browserfolder), with "Set as default" also the default
// folder and "DefaultFolder".
void DefaultFolder1Click(TDefaultFolderDlg& dialog, std::string& browserfolder);

}  // namespace gravlin
