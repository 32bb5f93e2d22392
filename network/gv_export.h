// Exports of the one network that are not the program's own data files: the drawing as a
// metafile, a JPEG or a Windows bitmap, the node and tie tables as client-dataset XML, and the
// available nodes' attribute table handed to a spreadsheet. Also the headless core of the older
// build's link editor.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "datasets/tgridmodel.h"

namespace gravlin {

class TGraph;

// Draws the whole network (cleared first) with the caption at (10, 10) on a metafile canvas the
// size of drawimage and saves it as fn: a placeable Windows metafile when fn's file name ends
// in ".wmf" (any case), else an enhanced metafile. Then, also when drawing or saving failed,
// drawcanvas is put back, the network refitted to the picture and redrawn; a failure reaches the
// caller after that. True once written. std::runtime_error "Unable to write file " + fn when
// there is no picture or the file cannot be written.
bool savemetafile(const std::string& fn, const std::string& caption);

// Whether savemetafile writes fn as a Windows metafile.
bool iswmfname(const std::string& fn);

// The caption at (10, 10) on drawcanvas (it stays on screen), then the picture's pixels saved as
// a JPEG file fn of quality 90. True once written; std::runtime_error "Unable to write file " +
// fn when there is no picture or the file cannot be written.
bool savejpeg(const std::string& fn, const std::string& caption);

// The same as a Windows bitmap file.
void savebitmap(const std::string& fn, const std::string& caption);

// The node table as client-dataset XML: which 0 every node (deleted and hidden ones included),
// any other value the available nodes. Fields: "ID" (the index), one per further attribute,
// then "X_Coord" … "Active". An attribute whose name repeats a fixed or earlier field name,
// ignoring case, gets "_2", "_3", … appended. The dataset's write error reaches the caller.
void savenodesxml(const std::string& fn, int32_t which);

// The tie table as client-dataset XML: which 0 every link, 1 the links whose two end nodes are
// available, 3 the available links, any other value none. Fields: "ID" (the index, never set),
// "From_Node", "To_Node", one per relation (a last relation whose name begins with "*" left
// out; clashing names renamed as above), "Color", "Size" and "Active". Weights are written as
// FloatToStr of the Single, with the program-wide decimal separator.
void savetiesxml(const std::string& fn, int32_t which);

// The block editinexcel hands over: row 0 the attribute names, then one row per available node
// in index order with its attribute texts, one column per attribute name.
std::vector<std::vector<std::string>> excelblock();

// Sets errorcode to 0, builds excelblock, then raises std::runtime_error "Unable to start
// Excel.Application.": no spreadsheet program is driven here, and nothing is written.
void editinexcel();

// The link editor's core: the network's links as a sheet, one row per link ("LinkID", "From",
// "To" and one column per relation, named by its header), written back into the network by
// "&Update". Row 0 holds the headers; rows 1..nl the links: number, from-node key, to-node key
// and a weight per relation as the general float text of the Single with the point.
class TEdgeListEditor {
public:
    // The sheet: editable, one fixed row and column, no network bound.
    TEdgeListEditor();

    // Makes g (not owned; it must outlive its use here) the editor's network.
    void setgraph(TGraph& g) { graph_ = &g; }
    // The editor's network; null until setgraph.
    TGraph* getgraph() const { return graph_; }

    // A cell changed since the last update.
    bool changed = false;
    tgridmodel Grid1;
    // The height that fits row r's texts; a window installs its font metrics. Without one the
    // default row height stays.
    std::function<int32_t(int32_t r)> fitrowheight;

    // Inside the bulk bracket: nl + 1 rows, nr + 3 columns, the headers and a row per link of
    // g. True. O(nl * nr).
    bool copyfromg(TGraph& g);
    // Inside the bulk bracket: the headers "LinkID", "From", "To" written again; g's relations
    // become the headers of columns 3.. (nr := columns - 3). Row r's keys are looked up
    // (trimmed, with case, the first node of a key; a blank key finds none). When both are
    // found, link r (r <= the link count at the start) joins them, or a new link is added for
    // a row beyond it, in row order; its weights become the cells read by getnumber (1E38 for
    // a text that is no number), nothing beyond nr. A row whose keys are not both found leaves
    // its link, or makes none. nl grows by the links made. True. O(rows * nr + np).
    bool copytog(TGraph& g);

    // ---- Handlers ---------------------------------------------------------------------------
    // Activation: changed := false; copyfromg when bound.
    void FormActivate();
    // A cell edited: changed := true.
    void Grid1CellChanged();
    // "&Update": copytog of the bound network (when bound), then changed := false.
    void Save1Click();
    // "Update & Redraw": Save1Click, then the network drawn.
    void UpdateRedraw1Click();
    // Closing: Save1Click when changed.
    void FormClose();
    // "Insert Column": an empty column at the current column, but never before column 3, so
    // the key columns stay where the update reads them.
    void Yes1Click();
    // "Delete Column": the current column deleted, unless it is one of the columns 0-2.
    void DeleteColumn1Click();
    // "Add Link": one empty row appended inside the bulk bracket.
    void SpeedButton1Click();

    // The bulk update bracket around whole-sheet changes. Begin: the editing mode remembered
    // and switched off, redraw off. End: the default row height := fitrowheight(1) (row 0
    // keeps its own), redraw on, the editing mode restored.
    void beginbulkupdate();
    void endbulkupdate();

private:
    TGraph* graph_ = nullptr;
    bool savedediting_ = true;
};

}  // namespace gravlin
