// "Export Pajek CLU File": an attribute of the available nodes as a Pajek partition file,
// written when the dialog closes with OK. A double click on the name opens a save browser.
#pragma once

#include "ui/pajekexportform.h"

namespace gravlin {

class TSaveCluDlg : public tpajekexportform {
    Q_OBJECT

public:
    explicit TSaveCluDlg(QWidget* parent = nullptr);

    // The save browser's choice into the name.
    void Edit1DblClick();
    // With OK, the partition file (0 decimals); a kept file keeps the dialog open.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace gravlin
