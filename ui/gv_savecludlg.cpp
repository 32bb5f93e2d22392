/*
 * Specialises the Pajek export form for .clu files. A double click on the name edit opens a save
 * browser, and closing with OK must first write the file through save(0).
 */
#include "ui/gv_savecludlg.h"

#include <QEvent>
#include <QLineEdit>

#include "ui/filebrowser.h"

namespace gravlin {

TSaveCluDlg::TSaveCluDlg(QWidget* parent)
    : tpajekexportform(QStringLiteral("Export Pajek CLU File"), ".clu", parent) {
    setObjectName(QStringLiteral("SaveCluDlg"));
    Edit1->installEventFilter(this);
}

bool TSaveCluDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::MouseButtonDblClick) {
        Edit1DblClick();
        // Returning true consumes the double click, so the line edit does not also handle it.
        return true;
    }
    return tpajekexportform::eventFilter(watched, event);
}

void TSaveCluDlg::Edit1DblClick() {
    tbrowserequest request;
    request.title = "Save As";
    request.filter = "Pajek CLU file|*.clu|All files|*.*";
    request.defaultextension = "clu";
    request.confirmoverwrite = true;
    if (browseinto(*Edit1, request, true)) confirmedname = Edit1->text().toStdString();
}

void TSaveCluDlg::done(int result) {
    // Returning before the base done keeps the dialog open when save fails.
    if (result == QDialog::Accepted && !save(0)) return;
    tpajekexportform::done(result);
}

}  // namespace gravlin
