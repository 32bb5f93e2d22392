/*
 * Writes the network out as pictures (a metafile, JPEG or bitmap, each with a caption), as node
 * and tie tables saved to XML, and as a block of attribute texts; a grid editor copies ties and
 * their relation weights from a graph to a sheet and back. The table writers first define the
 * fields, then append one record per node or tie, setting values by field position, so each define
 * function and its append function must keep the same field order. The picture saves draw on the
 * shared drawimage. The editor wraps each bulk change of its grid in beginbulkupdate and
 * endbulkupdate.
 */
#include "network/gv_export.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "datasets/ugridtools.h"
#include "lib/ucommon.h"
#include "lib/ukeys.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/ustringlist.h"
#include "lib/utivec.h"
#include "network/canvas.h"
#include "network/clientdataset.h"
#include "network/gv_data.h"
#include "network/ucolor.h"
#include "network/ushape.h"
#include "network/utgraph2.h"

namespace gravlin {

namespace {

// Where every picture save puts the caption with putstr.
constexpr int32_t captionx = 10;
constexpr int32_t captiony = 10;
// The quality passed to savejpegfile on every JPEG save.
constexpr int32_t jpegquality = 90;

// Each picture save throws an error naming the file when there is no drawing picture, so a save
// either writes the file or throws.
tpicture& requirepicture(const std::string& fn) {
    if (drawimage == nullptr) throw std::runtime_error(unabletowrite(fn));
    return *drawimage;
}

// Compares the last tail.size() characters with both sides upper-cased, so "MAP.WMF" matches
// ".wmf"; a text shorter than the tail never matches.
bool endswithnocase(const std::string& text, std::string_view tail) {
    if (text.size() < tail.size()) return false;
    return upper(text.substr(text.size() - tail.size())) == upper(std::string(tail));
}

// ---- Field names ----

// Names a table's variable fields so that none repeats a fixed or earlier name, ignoring case:
// a repeated name gets "_2", "_3", … appended, the first free one.
class tfieldnames {
public:
    explicit tfieldnames(std::initializer_list<const char*> reserved) {
        for (const char* name : reserved) taken_.add(name);
    }
    // Tries name, then name_2, name_3 and so on until the case-insensitive list lacks the result.
    // For example, an attribute "color" meets the fixed "Color" and becomes "color_2". The result
    // is recorded so that later calls avoid it too.
    std::string unique(const std::string& name) {
        std::string result = name;
        for (int32_t k = 2; taken_.indexof(result) >= 0; ++k) {
            result = name + "_" + std::to_string(k);
        }
        taken_.add(result);
        return result;
    }

private:
    tstringlist taken_;  // finds ignoring case
};

// ---- Node table ----

constexpr std::initializer_list<const char*> nodefixednames = {
    "ID",        "X_Coord",      "Y_Coord",      "Color",         "Shape",
    "Size",      "Caption_Text", "Caption_Size", "Caption_Color", "Caption_Font",
    "Rim_Color", "Rim_Size",     "Active"};

// appendnode sets values by position, so the order here matters: "ID" first, which holds attribute
// 0 under the fixed name, then attributes 1 onward, then the 12 fixed fields in the order of
// appendnode's fixed vector.
void definenodefields(tclientdataset& ds) {
    tfieldnames names(nodefixednames);
    ds.addfield("ID", ftString, 25);
    ds.setindexfield("ID");
    for (int32_t a = 1; a < graph.alist.count(); ++a) {
        ds.addfield(names.unique(graph.alist[a]), ftString, 25);
    }
    ds.addfield("X_Coord", ftInteger);
    ds.addfield("Y_Coord", ftInteger);
    ds.addfield("Color", ftString, 16);
    ds.addfield("Shape", ftString, 25);
    ds.addfield("Size", ftInteger);
    ds.addfield("Caption_Text", ftString, 25);
    ds.addfield("Caption_Size", ftInteger);
    ds.addfield("Caption_Color", ftString, 16);
    ds.addfield("Caption_Font", ftString, 40);
    ds.addfield("Rim_Color", ftString, 16);
    ds.addfield("Rim_Size", ftInteger);
    ds.addfield("Active", ftBoolean);
}

// Attribute a sits in field a (the "ID" field first, then the further attributes), and the
// fixed fields follow them in their order.
void appendnode(tclientdataset& ds, const tnode& n) {
    ds.append();
    // The "ID" field exists even without attributes, so the fixed fields start at 1 in that case
    // and otherwise at the attribute count. With three attributes, X_Coord lands in field 3 and
    // Active in field 14.
    const int32_t attributes = std::max<int32_t>(graph.alist.count(), 1);
    for (int32_t a = 0; a < graph.alist.count(); ++a) ds.setvalue(a, n.getattrib(a));
    // A shape number outside shapenames is written as an empty text.
    const std::vector<tfieldvalue> fixed = {
        n.x,
        n.y,
        colortohex(n.color),
        std::string(n.shape < shapenames.size() ? shapenames[n.shape] : ""),
        n.size,
        n.labeltext,
        n.font.size,
        colortohex(n.font.color),
        n.font.name,
        colortohex(n.rimcolor),
        n.rimsize,
        n.getavailable()};
    for (size_t k = 0; k < fixed.size(); ++k) {
        ds.setvalue(attributes + static_cast<int32_t>(k), fixed[k]);
    }
}

// ---- Tie table ----

constexpr std::initializer_list<const char*> tiefixednames = {"ID",    "From_Node", "To_Node",
                                                              "Color", "Size",      "Active"};

// The relations that get a field: all but a last one whose name begins with "*".
int32_t tablerelations() {
    const int32_t nrel = graph.rlist.count();
    // A trailing relation whose name starts with "*" gets no field, and appendtie then writes only
    // weights 1..nrel.
    if (nrel > 0 && graph.rlist[nrel - 1].starts_with("*")) return nrel - 1;
    return nrel;
}

void definetiefields(tclientdataset& ds, int32_t nrel) {
    tfieldnames names(tiefixednames);
    ds.addfield("ID", ftString, 25);
    ds.setindexfield("ID");
    ds.addfield("From_Node", ftString, 25);
    ds.addfield("To_Node", ftString, 25);
    // rlist entry r heads field 3 + r, which appendtie fills with weight r + 1.
    for (int32_t r = 0; r < nrel; ++r) ds.addfield(names.unique(graph.rlist[r]), ftString, 25);
    ds.addfield("Color", ftString, 16);
    ds.addfield("Size", ftInteger);
    ds.addfield("Active", ftBoolean);
}

// A which of 0 takes every tie, 1 takes ties whose two ends exist and are available, and 3 takes
// ties that are available themselves; any other value, including 2, takes none.
bool tieselected(const TLink& link, int32_t which) {
    switch (which) {
        case 0:
            return true;
        case 1:
            return link.f != nullptr && link.t != nullptr && link.f->getavailable() &&
                   link.t->getavailable();
        case 3:
            return link.getavailable();
        default:
            return false;
    }
}

std::string keyof(const tnode* n) {
    return n != nullptr ? n->key : std::string();
}

// Fields 0 "ID" (left unset), 1 and 2 the end keys, then the relations, then the fixed rest.
void appendtie(tclientdataset& ds, const TLink& link, int32_t nrel) {
    ds.append();
    ds.setvalue(1, keyof(link.f));
    ds.setvalue(2, keyof(link.t));
    for (int32_t r = 1; r <= nrel; ++r) {
        ds.setvalue(2 + r, FloatToStr(static_cast<long double>(link.getweight(r))));
    }
    // The fixed fields follow the relation fields, so with two relations Color is field 5, Size 6
    // and Active 7.
    ds.setvalue(3 + nrel, colortohex(link.color));
    ds.setvalue(4 + nrel, link.size);
    ds.setvalue(5 + nrel, link.getavailable());
}

}  // namespace

// Only the file-name part is tested, and the result picks WMF over EMF in savemetafile.
bool iswmfname(const std::string& fn) {
    return endswithnocase(filenamepart(fn), ".wmf");
}

bool savemetafile(const std::string& fn, const std::string& caption) {
    tpicture& picture = requirepicture(fn);
    std::unique_ptr<tmetafilecanvas> metafile =
        makemetafilecanvas(picture.clientwidth(), picture.clientheight(), *picture.canvas());
    // Any failure is held here and rethrown only after the screen has been refitted and redrawn,
    // so the caller still sees it.
    std::exception_ptr failure;
    try {
        // While this guard lives, the graph's draw and putstr calls in this block are aimed at the
        // metafile canvas.
        tdrawtargetguard target(drawcanvas, metafile.get());
        graph.draw(true);
        graph.putstr(captionx, captiony, caption);
        if (iswmfname(fn)) {
            metafile->savewmf(fn);
        } else {
            metafile->saveemf(fn);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The screen always ends refitted, whether or not the file was written.
    graph.repositiontofillscreen(false, true);
    graph.draw(true);
    if (failure) std::rethrow_exception(failure);
    return true;
}

bool savejpeg(const std::string& fn, const std::string& caption) {
    tpicture& picture = requirepicture(fn);
    // The caption is put on before the file is written.
    graph.putstr(captionx, captiony, caption);
    picture.savejpegfile(fn, jpegquality);
    return true;
}

void savebitmap(const std::string& fn, const std::string& caption) {
    tpicture& picture = requirepicture(fn);
    graph.putstr(captionx, captiony, caption);
    picture.savebmpfile(fn);
}

// A which of 0 writes every node, and any other value writes only available nodes; null nodes are
// always skipped.
void savenodesxml(const std::string& fn, int32_t which) {
    tclientdataset ds;
    definenodefields(ds);
    for (int32_t i = 1; i <= graph.np; ++i) {
        const tnode* n = graph.node(i);
        if (n == nullptr || (which != 0 && !n->getavailable())) continue;
        appendnode(ds, *n);
    }
    ds.savetoxml(fn);
}

void savetiesxml(const std::string& fn, int32_t which) {
    const int32_t nrel = tablerelations();
    tclientdataset ds;
    definetiefields(ds, nrel);
    for (int32_t i = 1; i <= graph.nl; ++i) {
        const TLink* link = graph.link(i);
        if (link == nullptr || !tieselected(*link, which)) continue;
        appendtie(ds, *link, nrel);
    }
    ds.savetoxml(fn);
}

// Row 0 holds the attribute names, then there is one row per available node with its attribute
// texts in the same column order.
std::vector<std::vector<std::string>> excelblock() {
    const int32_t columns = graph.alist.count();
    std::vector<std::vector<std::string>> block(1);
    for (int32_t c = 0; c < columns; ++c) block[0].push_back(graph.alist[c]);
    tivec available;
    graph.getavailablenodes(available);
    for (int32_t k = 1; k <= available.n; ++k) {
        const tnode* n = graph.node(available.iget(k));
        std::vector<std::string> row;
        for (int32_t c = 0; c < columns; ++c) row.push_back(n->getattrib(c));
        block.push_back(std::move(row));
    }
    return block;
}

void editinexcel() {
    errorcode = 0;
    // The block is made as it would be handed over, though no spreadsheet program takes it.
    excelblock();
    throw std::runtime_error("Unable to start Excel.Application.");
}

// ---- Link editor ----------------------------------------------------------------------------

namespace {

// The columns before the relations: "LinkID", "From", "To".
constexpr int32_t keycolumns = 3;

// Only the key-column headers are written here; the relation names go in row 0 from column 3 on.
void writeheaders(tgridmodel& grid) {
    grid.setCells(0, 0, "LinkID");
    grid.setCells(1, 0, "From");
    grid.setCells(2, 0, "To");
}

// The weight as its Single widened, with the point whatever the separator setting: the text
// getnumber reads back to the same Single.
std::string weighttext(float w) {
    return generalfloattext(w, 15, 0, '.');
}

}  // namespace

// The grid allows editing and has one fixed header row and one fixed column.
TEdgeListEditor::TEdgeListEditor() {
    Grid1.Options.editing = true;
    Grid1.FixedRows = 1;
    Grid1.FixedCols = 1;
}

// The editing flag is saved so that endbulkupdate restores it rather than turning it on; a nested
// call would overwrite the saved value.
void TEdgeListEditor::beginbulkupdate() {
    savedediting_ = Grid1.Options.editing;
    Grid1.Options.editing = false;
    Grid1.redrawoff();
}

void TEdgeListEditor::endbulkupdate() {
    // The row height is fitted from row 1, but only when a fitter is set and at least one data row
    // exists.
    if (fitrowheight && Grid1.RowCount() > 1) Grid1.DefaultRowHeight = fitrowheight(1);
    Grid1.redrawon();
    Grid1.Options.editing = savedediting_;
}

// Sheet layout: row i is link i, with its number in column 0, its end keys in columns 1 and 2, and
// relation r's weight in column r + 2.
bool TEdgeListEditor::copyfromg(TGraph& g) {
    beginbulkupdate();
    Grid1.clearcells();
    Grid1.setRowCount(g.nl + 1);
    Grid1.setColCount(g.nr + keycolumns);
    writeheaders(Grid1);
    for (int32_t r = 1; r <= g.nr; ++r) Grid1.setCells(r + keycolumns - 1, 0, g.getrelname(r));
    for (int32_t i = 1; i <= g.nl; ++i) {
        const TLink* l = g.link(i);
        Grid1.setCells(0, i, intstr(i, 0));
        Grid1.setCells(1, i, keyof(l->f));
        Grid1.setCells(2, i, keyof(l->t));
        for (int32_t r = 1; r <= g.nr; ++r)
            Grid1.setCells(r + keycolumns - 1, i, weighttext(l->getweight(r)));
    }
    endbulkupdate();
    return true;
}

bool TEdgeListEditor::copytog(TGraph& g) {
    beginbulkupdate();
    writeheaders(Grid1);
    const int32_t columns = Grid1.ColCount();
    // The relation count comes from the columns: five columns give two relations, named by header
    // cells 3 and 4.
    g.nr = columns - keycolumns;
    g.rlist.clear();
    for (int32_t d = keycolumns; d < columns; ++d) g.rlist.add(Grid1.Cells(d, 0));
    // The key index is built once, before any link is changed.
    const tnodekeyindex keys(g);
    // A blank cell names no node, not a placeholder node without a key.
    const auto find = [&keys](const std::string& key) {
        return trim(key).empty() ? 0 : keys.find(key);
    };
    // Rows up to oldnl edit link r in place; rows after that are new.
    const int32_t oldnl = g.nl;
    for (int32_t r = 1; r < Grid1.RowCount(); ++r) {
        const int32_t f = find(Grid1.Cells(1, r));
        const int32_t t = find(Grid1.Cells(2, r));
        // A row with a blank or unknown end key is skipped, and its existing link, if any, keeps
        // its old ends and weights.
        if (f == 0 || t == 0) continue;
        int32_t k = r;
        // A row added to the sheet has no link yet: it gets a new one.
        if (r <= oldnl)
            g.link(k)->setendpoints(g.node(f), g.node(t));
        else if ((k = g.addlink(f, t, 0, 0)) == 0)
            continue;
        TLink* l = g.link(k);
        // Weights beyond the relations that remain would come back under a later relation.
        l->weights.assign(std::size_t(g.nr) + 1, 0);
        // Weight slot 0 stays 0, and column d feeds relation d - 2 through getnumber.
        for (int32_t d = keycolumns; d < columns; ++d)
            l->weights[std::size_t(d - keycolumns + 1)] =
                static_cast<float>(getnumber(Grid1.Cells(d, r)));
    }
    endbulkupdate();
    return true;
}

// Every activation refills the sheet from the graph, dropping edits that were not saved, and
// clears changed.
void TEdgeListEditor::FormActivate() {
    changed = false;
    if (graph_ != nullptr) copyfromg(*graph_);
}

void TEdgeListEditor::Grid1CellChanged() {
    changed = true;
}

void TEdgeListEditor::Save1Click() {
    if (graph_ != nullptr) copytog(*graph_);
    changed = false;
}

void TEdgeListEditor::UpdateRedraw1Click() {
    Save1Click();
    if (graph_ != nullptr) graph_->draw(true);
}

// Closing with unsaved edits writes them back to the graph first.
void TEdgeListEditor::FormClose() {
    if (changed) Save1Click();
}

// The new column goes at the cursor column, but never left of the key columns.
void TEdgeListEditor::Yes1Click() {
    gridinsertcolumn(Grid1, std::max(Grid1.Col, keycolumns));
}

// The key columns cannot be deleted.
void TEdgeListEditor::DeleteColumn1Click() {
    if (Grid1.Col >= keycolumns) griddeletecolumn(Grid1, Grid1.Col);
}

// Adds an empty row; copytog makes it a new link once both of its end keys are filled.
void TEdgeListEditor::SpeedButton1Click() {
    beginbulkupdate();
    Grid1.setRowCount(Grid1.RowCount() + 1);
    endbulkupdate();
}

}  // namespace gravlin
