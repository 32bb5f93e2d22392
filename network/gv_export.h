// Exports of the one network that are not the program's own data files: the drawing as a
// metafile, a JPEG or a Windows bitmap, the node and tie tables as client-dataset XML, and the
// available nodes' attribute table handed to a spreadsheet. Also the headless holder of the
// link editor's network.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// The network the link editor shows and edits.
class TEdgeListEditor {
public:
    // Makes g (not owned; it must outlive its use here) the editor's network.
    void setgraph(TGraph& g) { graph_ = &g; }
    // The editor's network; null until setgraph.
    TGraph* getgraph() const { return graph_; }

private:
    TGraph* graph_ = nullptr;
};

}  // namespace gravlin
