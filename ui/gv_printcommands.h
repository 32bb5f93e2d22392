// The main window's printing and clipboard commands: File > Print (to the program's printer,
// or to a PDF file the user names when no printer is set up), the older build's printed copy
// and Edit > Copy of the drawing. Printer Setup is platform/qtprinter's printersetup.
#pragma once

#include <optional>
#include <string>

namespace gravlin {

class tqtpicture;

// The save browser for the PDF file that stands in for a printer ("PDF files|*.pdf", default
// extension "pdf", overwriting confirmed): the chosen name, nothing when cancelled.
std::optional<std::string> askpdfname();

// File > Print in the build variant in effect (printcommand), on the program's printer.
void printdrawing();
// The older print's copy (oldPrint1Click), on the program's printer.
void printdrawingcopy();

// Edit > Copy: the picture's image, in its size and pixels, onto the system clipboard.
void copypicture(tqtpicture& picture);

}  // namespace gravlin
