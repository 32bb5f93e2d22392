/*
 * Wraps the printing routines and the clipboard copy. Each print builds a tqtprinter on the
 * program's printer, with askpdfname as its way to name a PDF file.
 */
#include "ui/gv_printcommands.h"

#include <QClipboard>
#include <QGuiApplication>

#include "network/gv_print.h"
#include "platform/qtcanvas.h"
#include "platform/qtprinter.h"
#include "ui/filebrowser.h"

namespace gravlin {

std::optional<std::string> askpdfname() {
    tbrowserequest request;
    request.title = "Print to PDF file";
    request.filter = "PDF files|*.pdf";
    request.defaultextension = "pdf";
    request.confirmoverwrite = true;
    return savebrowse(request);
}

void printdrawing() {
    tqtprinter printer(programprinter(), askpdfname);
    printcommand(printer);
}

void printdrawingcopy() {
    tqtprinter printer(programprinter(), askpdfname);
    printnetworkcopy(printer);
}

void copypicture(tqtpicture& picture) {
    // setImage replaces whatever the clipboard held before.
    QGuiApplication::clipboard()->setImage(picture.image());
}

}  // namespace gravlin
