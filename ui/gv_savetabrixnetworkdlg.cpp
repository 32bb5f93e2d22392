/*
 * Builds the TABRIX dataset save form: a name edit with a browse button, two file-format radio
 * buttons, two tie check boxes and an OK/Cancel row. OK stores the checked format id in lastformat
 * and then accepts, and the browse button puts a chosen name into the edit. The two check boxes
 * are only laid out here.
 */
#include "ui/gv_savetabrixnetworkdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/dialogbuttons.h"
#include "ui/filebrowser.h"

namespace gravlin {

Tsavetabrixnetworkdlg::Tsavetabrixnetworkdlg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("savetabrixnetworkdlg"));
    setWindowTitle(QStringLiteral("Save network as TABRIX dataset"));
    auto* column = new QVBoxLayout(this);
    auto* namerow = new QHBoxLayout;
    NameEdit = new QLineEdit(this);
    BrowseBtn = new QPushButton(QStringLiteral("..."), this);
    BrowseBtn->setFixedWidth(28);
    namerow->addWidget(NameEdit, 1);
    namerow->addWidget(BrowseBtn);
    column->addLayout(namerow);
    auto* formatbox = new QGroupBox(QStringLiteral("File format:"), this);
    auto* formats = new QVBoxLayout(formatbox);
    FileFormat = new QButtonGroup(this);
    int id = 0;
    // Ids follow list order, so 0 is visible nodes and ties only and 1 is all ties; checking id 0
    // below makes that the preset.
    for (const char* item : {"Visible nodes and ties only",
                             "All ties (including multiple relations) for visible nodes"}) {
        auto* b = new QRadioButton(QString::fromLatin1(item), formatbox);
        FileFormat->addButton(b, id++);
        formats->addWidget(b);
    }
    FileFormat->button(0)->setChecked(true);
    column->addWidget(formatbox);
    IncludeStrengths = new QCheckBox(QStringLiteral("Include tie strengths"), this);
    SingleRelation = new QCheckBox(QStringLiteral("Treat all ties as a single relation"), this);
    column->addWidget(IncludeStrengths);
    column->addWidget(SingleRelation);
    // addokcancel adds the button row to the column. The button it returns goes to OKBtnClick
    // rather than straight to accept, so lastformat is stored before the dialog closes.
    connect(addokcancel(*this, *column), &QPushButton::clicked, this,
            &Tsavetabrixnetworkdlg::OKBtnClick);
    connect(BrowseBtn, &QPushButton::clicked, this, &Tsavetabrixnetworkdlg::BrowseBtnClick);
}

void Tsavetabrixnetworkdlg::OKBtnClick() {
    // Read before accept, so the value is in place when the dialog's result is seen; until the
    // first OK it stays -1.
    lastformat = FileFormat->checkedId();
    accept();
}

void Tsavetabrixnetworkdlg::BrowseBtnClick() {
    tbrowserequest request;
    request.title = "Save As";
    request.filter = "Tabrix datasets|*.##h|All files|*.*";
    browseinto(*NameEdit, request, true);
}

}  // namespace gravlin
