#include "ui/gv_exportvecdlg.h"

#include <QPushButton>
#include <exception>

#include "lib/ucommon.h"

namespace gravlin {

TExportVecDlg::TExportVecDlg(QWidget* parent)
    : tpajekexportform(QStringLiteral("Export to Pajek Vec File"), ".vec", parent) {
    setObjectName(QStringLiteral("ExportVecDlg"));
    disconnect(okbutton, &QPushButton::clicked, this, &QDialog::accept);
    connect(okbutton, &QPushButton::clicked, this, &TExportVecDlg::OKBtnClick);
}

void TExportVecDlg::OKBtnClick() {
    try {
        save(7);
    } catch (const std::exception& e) {
        errormsg(e.what());
    }
    accept();
}

}  // namespace gravlin
