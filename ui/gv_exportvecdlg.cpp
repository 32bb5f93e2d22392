/*
 * Replaces the base form's direct OK-to-accept connection with OKBtnClick, so the dialog closes
 * only when save(7) returns true.
 */
#include "ui/gv_exportvecdlg.h"

#include <QPushButton>

namespace gravlin {

TExportVecDlg::TExportVecDlg(QWidget* parent)
    : tpajekexportform(QStringLiteral("Export to Pajek Vec File"), ".vec", parent) {
    setObjectName(QStringLiteral("ExportVecDlg"));
    disconnect(okbutton, &QPushButton::clicked, this, &QDialog::accept);
    connect(okbutton, &QPushButton::clicked, this, &TExportVecDlg::OKBtnClick);
}

void TExportVecDlg::OKBtnClick() {
    if (save(7)) accept();
}

}  // namespace gravlin
