/*
 * Asks the user where a helper program lives and returns whatever path the user leaves in the
 * edit. The dialog opens with the given name already in the edit. Each constructor registers
 * itself in the global FindProgramDlg, and the free findprogram function routes through it. With
 * no registered dialog, findprogram hands the name back unchanged. Browse opens a file browser
 * starting in /usr/bin, and the browser writes its choice into the same edit.
 */
#include "ui/gv_findprogramdlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "network/gv_filedialogs.h"
#include "ui/filebrowser.h"

namespace gravlin {

// Set by each constructor, so the most recently built dialog is the one used. Cleared by that
// dialog's destructor.
TFindProgramDlg* FindProgramDlg = nullptr;

std::string findprogram(const std::string& name) {
    return FindProgramDlg != nullptr ? FindProgramDlg->findprogram(name) : name;
}

TFindProgramDlg::TFindProgramDlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FindProgramDlg"));
    FindProgramDlg = this;
    resize(420, 110);
    auto* column = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setWordWrap(true);
    column->addWidget(Label1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    column->addWidget(Edit1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BrowseBtn = new QPushButton(QStringLiteral("Browse"), this);
    BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
    ExitBtn = new QPushButton(QStringLiteral("Exit"), this);
    ExitBtn->setObjectName(QStringLiteral("ExitBtn"));
    buttons->addWidget(BrowseBtn);
    buttons->addWidget(ExitBtn);
    column->addLayout(buttons);
    connect(BrowseBtn, &QPushButton::clicked, this, &TFindProgramDlg::BrowseBtnClick);
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
}

TFindProgramDlg::~TFindProgramDlg() {
    // Clears the global only while it still points at this dialog, so destroying an older dialog
    // does not unregister a newer one.
    if (FindProgramDlg == this) FindProgramDlg = nullptr;
}

std::string TFindProgramDlg::findprogram(const std::string& name) {
    setWindowTitle(QString::fromStdString(findprogramcaption(name)));
    Label1->setText(QString::fromStdString(findprogramlabel(name)));
    Edit1->setText(QString::fromStdString(name));
    // Blocks until Exit accepts or the window is closed. Either way the edit's current text is
    // returned.
    exec();
    return Edit1->text().toStdString();
}

void TFindProgramDlg::BrowseBtnClick() {
    tbrowserequest request;
    request.title = "Open";
    request.filter = "All files|*";
    request.folder = "/usr/bin";
    browseinto(*Edit1, request, false);
}

}  // namespace gravlin
