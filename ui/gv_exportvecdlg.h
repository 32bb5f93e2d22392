// "Export to Pajek Vec File": an attribute of the available nodes as a Pajek vector file,
// written by the OK button before the dialog closes.
#pragma once

#include "ui/pajekexportform.h"

namespace gravlin {

class TExportVecDlg : public tpajekexportform {
    Q_OBJECT

public:
    explicit TExportVecDlg(QWidget* parent = nullptr);

    // The vector file (7 decimals), then the dialog closes with OK; a kept file keeps it open.
    void OKBtnClick();
};

}  // namespace gravlin
