// The printer behind File > Print: the program's one QPrinter, kept while the program runs so
// that what Printer Setup chose holds for later prints, seen by the core as a tprinter. When
// the system lists no printer and no output file was chosen, the page goes to a PDF file
// whose name the user is asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "network/gv_print.h"

class QPrinter;
class QWidget;

namespace gravlin {

class tqtcanvas;

// The program's printer (high resolution), made at its first use.
QPrinter& programprinter();

// Whether the system lists at least one printer.
bool printerinstalled();

// Asks where a PDF file goes: the chosen file name, nothing when the user cancels.
using tpdfnameprompt = std::function<std::optional<std::string>()>;

class tqtprinter : public tprinter {
public:
    // Prints on printer; askpdfname is asked when a PDF file must stand in for a printer.
    tqtprinter(QPrinter& printer, tpdfnameprompt askpdfname);
    ~tqtprinter() override;

    void setlandscape() override;
    // With no printer and no chosen output file, the PDF name is asked for first (false when
    // cancelled); the name holds for this document only.
    bool begindoc() override;
    void enddoc() override;
    int32_t pagewidth() const override;
    int32_t pageheight() const override;
    tcanvas* canvas() override;

private:
    QPrinter& printer_;
    tpdfnameprompt askpdfname_;
    std::unique_ptr<tqtcanvas> canvas_;
    bool askedname_ = false;
};

// The system's printer setup dialog on the program's printer; true when it was accepted.
bool printersetup(QWidget* parent);

}  // namespace gravlin
