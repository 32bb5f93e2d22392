/*
 * Shows the file system's folders for choosing a default folder. A combo box lists "/" and each
 * mounted volume root once, and choosing one re-roots the tree and selects that root. A
 * QFileSystemModel filtered to directories feeds a tree view that shows only its name column.
 * DefaultFolder1Click selects the current working folder, runs the dialog modally, and on OK hands
 * the chosen folder and the "Set as default" state to choosefolder.
 */
#include "ui/gv_defaultfolderdlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>

#include "network/gv_filedialogs.h"
#include "ui/dialogbuttons.h"

namespace gravlin {

TDefaultFolderDlg::TDefaultFolderDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DefaultFolderDlg"));
    setWindowTitle(QStringLiteral("Select Default Folder"));
    resize(300, 320);
    auto* column = new QVBoxLayout(this);
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    // "/" goes in first, so the findText check below skips a volume whose root is also "/"; any
    // root already listed is dropped.
    DriveComboBox1->addItem(QStringLiteral("/"));
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (DriveComboBox1->findText(root) < 0) DriveComboBox1->addItem(root);
    }
    column->addWidget(DriveComboBox1);

    folders_ = new QFileSystemModel(this);
    // Lists folders only, without files and without the "." and ".." entries.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QStringLiteral("/"));
    DirectoryListBox1 = new QTreeView(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    DirectoryListBox1->setModel(folders_);
    // Only column 0, the folder name, stays visible; the model's other columns are hidden.
    for (int c = 1; c < folders_->columnCount(); ++c) DirectoryListBox1->hideColumn(c);
    DirectoryListBox1->setHeaderHidden(true);
    column->addWidget(DirectoryListBox1, 1);

    SetAsDefault = new QCheckBox(QStringLiteral("Set as default"), this);
    SetAsDefault->setObjectName(QStringLiteral("SetAsDefault"));
    SetAsDefault->setChecked(true);
    column->addWidget(SetAsDefault);
    connect(addokcancel(*this, *column), &QPushButton::clicked, this, &QDialog::accept);
    connect(DriveComboBox1, &QComboBox::activated, this, &TDefaultFolderDlg::DriveComboBox1Change);
    // The tree starts at the process's current working folder.
    showfolder(std::filesystem::current_path().string());
}

std::string TDefaultFolderDlg::chosenfolder() const {
    const QModelIndex index = DirectoryListBox1->currentIndex();
    // With no current item the answer is the current working folder, so OK without a choice still
    // yields a folder.
    if (!index.isValid()) return std::filesystem::current_path().string();
    return folders_->filePath(index).toStdString();
}

void TDefaultFolderDlg::showfolder(const std::string& folder) {
    // A path the model gives no valid index for leaves the view with no current item, and
    // chosenfolder then falls back to the current working folder.
    const QModelIndex index = folders_->index(QString::fromStdString(folder));
    DirectoryListBox1->setCurrentIndex(index);
    DirectoryListBox1->scrollTo(index);
}

void TDefaultFolderDlg::DriveComboBox1Change(int index) {
    const QString root = DriveComboBox1->itemText(index);
    // The root index limits the tree to the folders under the chosen drive root.
    DirectoryListBox1->setRootIndex(folders_->index(root));
    showfolder(root.toStdString());
}

void DefaultFolder1Click(TDefaultFolderDlg& dialog, std::string& browserfolder) {
    // Reselects the current working folder on every run, so a selection left by an earlier
    // cancelled run does not carry over.
    dialog.showfolder(std::filesystem::current_path().string());
    if (dialog.exec() != QDialog::Accepted) return;
    choosefolder(dialog.chosenfolder(), dialog.SetAsDefault->isChecked(), browserfolder);
}

}  // namespace gravlin
