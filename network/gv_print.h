// Printing the network: a printer as the core sees it (one landscape page with its own canvas)
// and the two ways of putting the network on it, scaled in place or through a scaled copy.
#pragma once

#include <cstdint>

namespace gravlin {

class tcanvas;

// A printer. platform/ gives the real one; tests record what reaches the page.
class tprinter {
public:
    tprinter() = default;
    tprinter(const tprinter&) = delete;
    tprinter& operator=(const tprinter&) = delete;
    virtual ~tprinter();

    // The page turned to landscape; asked before the document begins.
    virtual void setlandscape() = 0;
    // Starts a document of one page; false when no document could be started (a file name
    // that was asked for and not given), in which case nothing is printed.
    virtual bool begindoc() = 0;
    // Ends the document begun last (the page goes out).
    virtual void enddoc() = 0;
    // The printable area of the page in device pixels.
    virtual int32_t pagewidth() const = 0;
    virtual int32_t pageheight() const = 0;
    // The canvas of the page; valid between begindoc and enddoc.
    virtual tcanvas* canvas() = 0;
};

// The factor from the picture to the page: page height / the picture's client height, 1 when
// the picture has no height (or there is none).
double printratio(int32_t pageheight);

// File > Print: the page is turned to landscape and begun; every node's size and label
// offsets and every link's width and head size are scaled by printratio and rounded; every
// node's place is scaled into page units (x by page width / picture width, y by the heights)
// and the available nodes are fitted to the page (less the margins, degrees recomputed), so
// that the network with its labels fills the page; then drawn with clearing while drawrect is
// the page. Then every scaled value and every place gets back exactly the value it had
// (scaling back by the ratio would lose sizes whenever the page is smaller than the picture),
// the document ends and drawcanvas and drawrect are as before, in every case, an exception
// from drawing included (it passes on afterwards). Finally the network is drawn on the picture
// again where it stood, so that erasing on the screen finds the screen's arrowheads: printing,
// done, failed or cancelled, moves no node. Fonts keep their sizes. O(np + nl).
void printnetwork(tprinter& printer);

// The older print: a copy of the network (default tie looks, no weights) whose node sizes and
// link widths and head sizes are scaled by printratio, its places into page units, is fitted
// to the page and drawn; the network itself stays where it stands and is drawn on the picture
// again. O(np + nl).
void printnetworkcopy(tprinter& printer);

// File > Print in the build variant in effect: the copy in the older build, else printnetwork.
void printcommand(tprinter& printer);

}  // namespace gravlin
