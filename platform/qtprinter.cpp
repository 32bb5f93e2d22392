/*
 * Wraps one QPrinter as the core's tprinter. begindoc builds a tqtcanvas on the printer, canvas()
 * hands that canvas out, and enddoc flushes it and drops it. When the system lists no printer and
 * no output file is set, begindoc first asks for a PDF file name, and enddoc clears that name
 * again. The printer is a function-local static, so the setup dialog and later prints share its
 * settings.
 */
#include "platform/qtprinter.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/qtcanvas.h"

namespace gravlin {

QPrinter& programprinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool printerinstalled() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

tqtprinter::tqtprinter(QPrinter& printer, tpdfnameprompt askpdfname)
    : printer_(printer), askpdfname_(std::move(askpdfname)) {}

tqtprinter::~tqtprinter() {
    // A document still open when the printer is destroyed is ended here, so its canvas is still
    // flushed.
    if (canvas_) enddoc();
}

void tqtprinter::setlandscape() {
    printer_.setPageOrientation(QPageLayout::Landscape);
}

bool tqtprinter::begindoc() {
    if (!printerinstalled() && printer_.outputFileName().isEmpty()) {
        const std::optional<std::string> name = askpdfname_ ? askpdfname_() : std::nullopt;
        if (!name) return false;
        printer_.setOutputFormat(QPrinter::PdfFormat);
        printer_.setOutputFileName(QString::fromStdString(*name));
        // Only a name asked for here is cleared by enddoc; a file name set beforehand is kept.
        askedname_ = true;
    }
    // Painting begins the document at the first figure and ends it at the flush.
    canvas_ = std::make_unique<tqtcanvas>(&printer_);
    return true;
}

void tqtprinter::enddoc() {
    if (canvas_) canvas_->flush();
    canvas_.reset();
    // A name asked for one print is not reused silently by the next.
    if (askedname_) printer_.setOutputFileName(QString());
    askedname_ = false;
}

int32_t tqtprinter::pagewidth() const {
    // The printable area in device pixels at the printer's resolution; pageheight reads the same
    // rectangle.
    return printer_.pageLayout().paintRectPixels(printer_.resolution()).width();
}

int32_t tqtprinter::pageheight() const {
    return printer_.pageLayout().paintRectPixels(printer_.resolution()).height();
}

tcanvas* tqtprinter::canvas() {
    return canvas_.get();
}

bool printersetup(QWidget* parent) {
    QPrintDialog dialog(&programprinter(), parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace gravlin
