// The one network in memory: nodes (tnode), ties between them (TLink) and the network that owns
// both (TGraph) with its relation and attribute names, plus the display defaults every new node
// and tie takes. Nodes and ties are never removed by the editing commands: deleting and hiding
// clear the flags alive and active, and positions in the arrays stay fixed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "lib/uobjectpool.h"
#include "lib/ustringlist.h"
#include "lib/utrealvec.h"
#include "network/canvas.h"
#include "network/ushape.h"

namespace gravlin {

class tmat;
class timat;
class tsmat;
class tadjlist;
class tivec;
class tdsl;
class tvec;
class tclientdataset;
class smatrix;
class simatrix;
class adjlist;

// A rectangle as left, right, top, bottom: the hull of a node, a label or the network.
struct trectangle {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    friend bool operator==(const trectangle&, const trectangle&) = default;
};

// Scale factors of setcoordinates; 1 at start.
extern float zoomx, zoomy;

// ---- Display defaults of new nodes and ties ---------------------------------------------------

extern TColor nodecolor;
extern int32_t nodesize;
extern tshape nodeshape;
extern TColor noderimcolor;
extern int32_t noderimsize;
extern TColor fontcolor;
extern int32_t fontsize;
extern tfontstyles fontstyle;
extern int32_t labelgapx;
extern int32_t labelgapy;
extern bool nodelabelvisible;
extern int32_t nodelabeltype;
extern TColor linkcolor;
extern int32_t linksize;
extern tpenstyle linkstyle;
extern bool linklabelvisible;
extern int32_t linklabeldecimals;
extern bool usearrows;
extern TColor headcolor;
extern int32_t headsize;
extern int32_t sharpness;

// ---- Drawing target and options --------------------------------------------------------------

// The canvas every drawing operation paints on; drawing does nothing while it is unset.
extern tcanvas* drawcanvas;
// The main window's picture, whose size filling the screen uses; unset in batch and tests.
extern tpicture* drawimage;
// The picture's client rectangle: clearing fills it, the layouts map into it less the margins.
extern TRect drawrect;
extern int32_t leftmargin, rightmargin, topmargin, bottommargin;

extern TColor backgroundcolor;
extern TCheckBoxState shownodelabels;  // only cbUnchecked switches a display off
extern TCheckBoxState showlinkweights;
extern TCheckBoxState showarrowheads;
extern bool nodelabelontop;    // labels on an opaque box of the background colour
extern int32_t nodelabeltime;  // 0 labels before the nodes, 1 with each node, 2 after all
extern bool drawselfloops;
extern int32_t linklabelfontsize;
extern TColor withincolor, betweencolor;
extern int32_t maxlinewidth, minlinewidth;

// Fills drawrect with the background colour.
void clearcanvas();

// ---- Node -------------------------------------------------------------------------------------

class tnode {
public:
    int32_t x = 0, y = 0;  // centre on the drawing, pixels
    int32_t z = 0;         // third coordinate for three-dimensional exports
    double dx = 0, dy = 0;
    TColor color;
    TColor rimcolor;
    int32_t size;  // half-size: the shape reaches size pixels from the centre
    int32_t rimsize;
    tbrushstyle style = bsSolid;
    tshape shape;
    bool active = true;
    bool fselected = false;
    bool alive = true;
    int32_t ID = 0;  // index in points when made; never renumbered
    std::string key;
    std::string idstr;
    int32_t deg = 0;  // distinct neighbours over the available ties
    int32_t gapx, gapy;
    tfont font;
    bool labelvisible;
    int32_t labeltype;
    std::string labeltext;
    std::vector<std::string> attribs;  // attribute texts by attribute position (from 0)

    // A node with the display defaults.
    tnode();
    virtual ~tnode() = default;

    // Nodes live in pooled storage, shared by every network: a load makes hundreds of thousands
    // at once, and one allocation each cost it a tenth of its time. The storage goes back when
    // the last node is deleted. Throws std::bad_alloc as new does. O(1).
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    // Copies the look, position, flags, ID, deg, label text and attribute texts of source; the
    // font takes only its size, colour and style. Key, idstr, z, dx and dy stay.
    virtual void assign(const tnode& source);

    // Stores s as attribute a, first growing attribs to a + 1 entries (new ones empty).
    // Nothing for a < 0.
    void safeputattrib(int32_t a, const std::string& s);
    // The text of attribute a; empty beyond the node's own entries.
    std::string getattrib(int32_t a) const;

    bool getavailable() const { return active && alive; }
    void setavailable(bool tf) { active = tf, alive = tf; }
    bool getselected() const { return fselected; }
    // Selecting also sets the brush style: diagonal cross while selected, solid otherwise.
    void setselected(bool tf);

    // ---- Drawing on drawcanvas ----
    // The shape of an available node, then its label when labels are drawn with each node.
    void draw();
    void redraw();
    // The seven outline shapes in black on the background colour, then the label.
    void drawselected();
    // The label text at its corner, when labelvisible, in the node font's size and colour.
    void drawlabel();
    // Top-left corner of the label: right of the node for gapx >= 0, ending |gapx| pixels left
    // of it otherwise; its top gapy above the node's top, or |gapy| below the centre.
    int32_t labelxpos() const;
    int32_t labelypos() const;
    // Paints the shape and the label in the background colour.
    void erase(bool pentoo);
    void moveto(int32_t newx, int32_t newy);
    // moveto the point halfway to (newx, newy).
    void movetoward(int32_t newx, int32_t newy, double pct);

    // ---- Hit tests and hulls ----
    // The point lies within the node's disc of radius size.
    bool occupies(int32_t tx, int32_t ty) const;
    bool insquare(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const;
    bool inrect(const TRect& rect) const;
    bool labeloccupies(int32_t /*tx*/, int32_t /*ty*/) const { return false; }
    // x ± size div 2 by y ± size div 2, joined with the label's hull when the label shows.
    void getrectangularhull(trectangle& r) const;
    // The label's corner and, when labelvisible, its text size in the canvas's current font.
    void labelgetrectangularhull(trectangle& rect) const;

private:
    void paintshape(TColor fill, TColor rim) const;
};

// ---- Tie --------------------------------------------------------------------------------------

class TLink {
public:
    tnode* f = nullptr;  // from node (not owned); none for a tie whose end was never set
    tnode* t = nullptr;  // to node
    TColor color;
    int32_t size;  // line width
    tpenstyle style;
    float weight = 0;            // what the value label shows
    std::vector<float> weights;  // per relation, entries 1..; entry 0 unused
    bool active = true;
    bool alive = true;
    bool selected = false;
    bool usearrows;
    bool labelvisible;
    int32_t labeldecimals;
    bool sym = false;  // counts both ways: a second head, and the reverse matrix cell
    int32_t headsize;
    int32_t headcolor;
    int32_t sharpness;  // half-angle of the head in degrees
    float dist = 0;
    std::string ID;
    std::string labeltext;

    // A tie with the display defaults, no ends and no weights.
    TLink();
    virtual ~TLink() = default;

    // Copies active, alive, size, color, usearrows, headcolor, headsize and sharpness.
    virtual void assign(const TLink& source);

    // Stores x as the weight of relation r, first growing weights to r + 1 entries (new ones
    // 0). Nothing for r < 0.
    void safeputweight(int32_t r, float x);
    // The weight of relation r; 0 for a relation the weights do not reach.
    float getweight(int32_t r) const;
    void setendpoints(tnode* fptr, tnode* tptr) { f = fptr, t = tptr; }

    // Active, alive and both ends present and available.
    bool getavailable() const;
    void setavailable(bool tf) { active = tf, alive = tf; }

    // The tie test: op 1 >, 2 >=, 3 = (within 0.0001; the weight rounded half to even when the
    // cutoff is whole), 4 <=, 5 <; false for any other op, for rel <= 0 and for a relation the
    // weights do not reach.
    bool istie(int32_t rel, int32_t op, float cut) const;

    // ---- Drawing on drawcanvas (available ties only) ----
    // The line or self-loop; with arrows the heads, then the value label when shown; with
    // includepoints both end nodes.
    void draw(bool includepoints, bool arrows);
    // The head at the to node, and with sym the one at the from node, when usearrows is set.
    void drawarrowheads();
    // The value label (labeltext, or the weight with labeldecimals decimals).
    void drawlabel();
    // Paints what draw painted in the background colour.
    void erase();
    // Paints the line with a solid geometric pen of the tie's width in the background colour.
    void erasewithspecialpen();
    bool occupies(int32_t /*tx*/, int32_t /*ty*/) const { return false; }

private:
    void drawhead(const tnode& n, const tnode& m, TPoint& h1, TPoint& h2, TPoint& h3);
    void paintline() const;
    std::string valuetext() const;
    TPoint labelcorner() const;
    friend class TGraph;
    TPoint thead1{}, thead2{}, thead3{};  // corners of the head last drawn at the to node
    TPoint fhead1{}, fhead2{}, fhead3{};  // the same at the from node
};

// The nodes of a network, position 0 unused.
using tnodearray = std::vector<std::unique_ptr<tnode>>;

// The ties of a network, position 0 unused. Slots made by setlength are pre-made, end-less ties
// that come into being when first read, so that sizing the array for a very large number of
// ties that its users then discard costs next to nothing. The ties live in pooled storage (a
// load makes millions of them), so a tie stays where it is until its slot is replaced or cut.
class tlinkarray {
public:
    tlinkarray() = default;
    ~tlinkarray();
    tlinkarray(const tlinkarray&) = delete;
    tlinkarray& operator=(const tlinkarray&) = delete;
    tlinkarray(tlinkarray&& other) noexcept;
    tlinkarray& operator=(tlinkarray&& other) noexcept;

    // Number of slots, position 0 included (0 when empty).
    int32_t length() const { return length_; }
    // Resizes to n slots; new slots read as pre-made ties with nweights zero weights.
    void setlength(int32_t n, int32_t nweights);
    // Drops every tie and slot.
    void clear();
    // The tie in slot i (1 <= i < length), made first when the slot was never read.
    TLink& operator[](int32_t i);
    // The tie in slot i when it has been made, else null; never makes one.
    TLink* peek(int32_t i) const;
    // Puts a copy of link into slot i (1 <= i < length), replacing what was there.
    void put(int32_t i, std::unique_ptr<TLink> link);
    // A new tie with the display defaults, no ends and no weights in slot i (1 <= i < length),
    // replacing what was there. Throws std::out_of_range for another i.
    TLink& make(int32_t i);
    // Number of weights a pre-made tie has.
    int32_t premadeweights() const { return nweights_; }
    // Number of ties actually made (for checking the memory kept).
    std::size_t made() const;

private:
    TLink** slot(int32_t i);
    TLink** findslot(int32_t i) const;
    // The slot of i, or std::out_of_range.
    TLink*& checkedslot(int32_t i);
    void giveback(TLink*& l);

    // Slots below dense_.size() live in dense_, the others (reached out of order) in sparse_.
    std::vector<TLink*> dense_;
    std::unordered_map<int32_t, TLink*> sparse_;
    tobjectpool<TLink> pool_;
    int32_t length_ = 0;
    int32_t nweights_ = 1;
};

// ---- Network ----------------------------------------------------------------------------------

class TGraph {
public:
    bool allocated = false;
    bool noneselected = true;
    tnodearray points;  // 1..np
    tlinkarray links;   // 1..nl
    int32_t nr = 0, np = 0, nl = 0;
    std::vector<int32_t> list;  // working list: numbers of the ties touching the moved nodes
    tstringlist alist;          // attribute names, "ID" first
    tstringlist rlist;          // relation names; relation r is rlist[r - 1]
    int32_t currentrel = 0;
    int32_t currentattr = 0;
    int32_t currentop = 1;
    std::string currentcut = "0.0";
    tbvec savedactivelinks;

    TGraph();
    virtual ~TGraph();
    TGraph(const TGraph&) = delete;
    TGraph& operator=(const TGraph&) = delete;

    // Node i (1 <= i <= np) or null.
    tnode* node(int32_t i) const;
    // Tie i (1 <= i <= nl), made when pre-made and not yet read, or null.
    TLink* link(int32_t i);

    // ---- Making and freeing ----
    // Frees every node and tie; np, nl, nr := 0, allocated := false, the working list empties.
    // The name lists stay.
    void dealloc();
    // points[1..npoints] new nodes; with nattribs >= 1 each holds nattribs attributes " ".
    // np := npoints. False when memory runs out.
    bool allocpoints(int32_t npoints, int32_t nattribs);
    // links[1..nlinks] end-less ties with nrels + 1 zero weights; nr := nrels, nl := nlinks.
    // False when memory runs out.
    bool alloclinks(int32_t nlinks, int32_t nrels);
    // The network emptied and sized: npoints nodes, nlinks end-less ties (0: npoints squared).
    // False with errorcode 1 when allocfits refuses the sizes or memory runs out.
    bool alloc(int32_t npoints, int32_t nrels, int32_t nlinks, int32_t nattribs);
    // Whether alloc may make these sizes: the tie count (npoints squared for 0) fits an Integer
    // and the nodes with their attributes fit allocationcap. Asked before a network that is to
    // stay as it was on failure is emptied. O(1).
    static bool allocfits(int32_t npoints, int32_t nlinks, int32_t nattribs);
    // The bytes npoints nodes with nattribs attribute texts each take (node 0 included), as
    // allocfits weighs them; the largest int64_t when that does not fit. O(1).
    static int64_t nodesbytes(int64_t npoints, int32_t nattribs);
    // About the bytes nlinks ties added one by one take, each with its weights for nrels
    // relations and its slot. O(1).
    static int64_t linksbytes(int64_t nlinks, int32_t nrels);
    // Exchanges the networks of this and other: nodes, ties, their counts, the working list,
    // the attribute and relation names and the current attribute and relation. The tie
    // selector's operator and cutoff, the selection flag and the saved active ties stay. A
    // loader builds a network aside and takes it once it is whole, so that a load that fails
    // leaves the network as it was. O(1).
    void swapnetwork(TGraph& other) noexcept;
    // A copy of source's nodes and ties (no attribute names, no weights).
    virtual void assign(const TGraph& source);
    // assign; false when it raises an exception.
    bool copy(const TGraph& source);

    // ---- Availability and lookup ----
    bool nodeavail(int32_t i) const;
    bool linkavail(int32_t i) const;
    int32_t numnodeavail() const;
    // First node whose key equals keystr, both trimmed (and upper-cased when ignorecase); 0
    // when none.
    int32_t findnode(const std::string& keystr, bool ignorecase) const;
    int32_t findid(const std::string& s, bool ignorecase) const { return findnode(s, ignorecase); }
    // Finds like findnode, marks the node deleted and erases it and its ties from the drawing.
    int32_t findanddeletenode(const std::string& keystr, bool ignorecase);
    // Removes node `node` from points (later nodes move down, keeping their IDs); ties that
    // ended at it lose that end.
    void deletenode(int32_t node);
    // First available tie from the node with ID i to the node with ID j; 0 when none.
    int32_t findlink(int32_t i, int32_t j) const;
    int32_t findactivetie(int32_t f, int32_t t) const { return findlink(f, t); }
    bool isactivetie(int32_t f, int32_t t) const { return findactivetie(f, t) > 0; }
    // ID of tie k's from (to) node; 0 for a missing end or k outside 1..nl.
    int32_t fromid(int32_t k) const;
    int32_t toid(int32_t k) const;

    // ---- Growing ----
    // Appends a node at (x, y) named "G-" + name (leading blanks dropped), or its index when
    // name is empty. Returns its index; 0 on an exception.
    int32_t addnode(int32_t x, int32_t y, const std::string& name);
    int32_t addnodeifnew(int32_t x, int32_t y, const std::string& name);
    // Appends a tie from node i to node j with weight wt in relation r (when r > 0). A node
    // number that does not exist is reported ("i j") and leaves that end missing. Returns the
    // new index; 0 on an exception.
    int32_t addlink(int32_t i, int32_t j, int32_t r, float wt);
    int32_t addlinkifnew(int32_t i, int32_t j, int32_t r, float wt);
    // Node i gets ID i, key keystr and label labstr; positions skipped to reach i get
    // placeholder nodes (deleted, empty key). False for i < 1 or on an exception.
    bool buildpoint(int32_t i, const std::string& keystr, const std::string& labstr);

    // ---- Relations ----
    // 1-based number of relation name (ignoring case); appended when absent and appendifnew;
    // 0 when absent otherwise.
    int32_t getrelationid(const std::string& name, bool appendifnew);
    // Relation name from the cells above 0 off the diagonal of mat (rows and columns mapped to
    // nodes through mat's row selection): the weight of the first available tie a -> b, or a
    // new tie. True once the relation is added; false on an exception.
    bool addrelation(const std::string& name, const tmat& mat);
    // Relation name from an adjacency list: weight 1 on each arc i -> alter.
    bool addrelation(const std::string& name, const tadjlist& mat);
    // Every weight w of relation rel becomes min + max - w; weights of 1E37 or more (missing)
    // take no part and stay.
    void reverseweights(int32_t rel);
    // Weight of link in relation rel; 1E38 outside 1..nl and 1..lastrel.
    float getrelationvalue(int32_t link, int32_t rel);
    void setrelationvalue(int32_t link, int32_t rel, float value);
    std::string getrelname(int32_t i) const;
    int32_t getfirstrel() const { return 1; }
    int32_t getlastrel() const { return rlist.count(); }

    // ---- Attributes ----
    int32_t GetAttributePosition(const std::string& name, bool createifnotfound);
    int32_t AppendAttributeName(const std::string& name) { return alist.add(name); }
    // Attribute name with every node "-999", then node map[i] := attr's cell i. Returns its
    // position; -1 when errorcode is not 0.
    int32_t addattribute(const std::string& name, const tvec* attr, const tivec& map);
    // Attribute name with every node empty, then node i := attr's cell i.
    int32_t addattribute(const std::string& name, const tvec* attr);
    bool exportattribute(tvec& attr, int32_t a, const tivec* map) const;
    bool getattribute(tvec& attr, const std::string& name, const tivec* map);
    // Removes the attribute name (never "ID"); the nodes' texts close the gap.
    void removeattribute(const std::string& name);
    std::string getattributestring(int32_t node, int32_t attr) const;
    // The attribute text as a number; 1E38 when it is none.
    double getattributevalue(int32_t node, int32_t attr) const;
    void setattributestring(int32_t node, int32_t attr, const std::string& valstr);
    void setattributevalue(int32_t node, int32_t attr, double value);
    void setattributevalue(const std::string& nodestr, const std::string& attrstr,
                           const std::string& valstr);
    // Whether attribute a (1 <= a < count) is a number on every available node.
    bool isnumericattr(int32_t a) const;

    // ---- Activity ----
    bool saveactivelinks();
    // Puts back the saved active flags when their number still equals nl.
    bool restoreactivelinks();
    // Every alive tie's active := istie(rel, op, cut), or true when rel is 0.
    void activatebywgt(int32_t rel, int32_t op, float cut);

    // ---- Drawing on drawcanvas ----
    // The whole network: ties, heads, labels and nodes in that order (cleared first on clear).
    void draw(bool clear);
    // Heads, labels and nodes without the lines.
    void drawnodes(bool clear);
    // Puts the ties of node ni into the working list, erases them and then the node.
    void erasenode(int32_t ni);
    // Erases the ties in the working list, moves node p to (x, y), draws the ties again with
    // their ends and heads.
    void movepoint(int32_t p, int32_t x, int32_t y);
    // s at (x, y) with the canvas's current font and brush.
    void putstr(int32_t x, int32_t y, const std::string& s);

    // ---- Hit tests and selection ----
    // First node, in index order and whatever its flags, that occupies (x, y); 0 when none.
    int32_t onpoint(int32_t x, int32_t y) const;
    int32_t online(int32_t /*x*/, int32_t /*y*/) const { return nl; }
    void unselectall(bool redraw);
    // Selects the available nodes whose centre lies in rect and unselects the others.
    bool selectnodesinrect(const TRect& rect);
    void getlistofselected(tivec& idlist) const;
    bool getanyselected();
    bool nodeavailorselected(int32_t i) const;
    void getavailablenodes(tivec& lst) const;

    // ---- Geometry ----
    // drawrect less the margins.
    int32_t canvaswidth() const;
    int32_t canvasheight() const;
    void setcoordinatesrandomly();
    void translate(int32_t xplus, int32_t yplus);
    // Union of the hulls of the available nodes with a tie; left = top = MaxInt and right =
    // bottom = 0 when there is none.
    void getrectangularhull(trectangle& rct, bool recalcdeg);
    // The same; pts[0..3] := the node that last set left, right, top and bottom.
    void getrectangularhull(trectangle& rct, std::array<int32_t, 4>& pts, bool recalcdeg);
    void getcenter(int32_t& xmid, int32_t& ymid, bool recalcdeg);
    // Moves the tied available nodes so that the hull's centre comes to (w div 2, h div 2).
    void recenter(int32_t w, int32_t h, bool recalcdeg);
    void recenter();
    // Tied nodes grow by 1 + zoomratio around the hull's centre; isolates only shift.
    void zoom(double zoomratio);
    void zoomto(double zx, double zy);
    // Maps the available nodes onto w x h less the margins, then moves the isolates aside.
    void repositiontofillscreen(int32_t w, int32_t h, bool recalcdeg);
    void repositiontofillscreen(bool square, bool recalcdeg);
    // Stacks the available nodes without ties at the left margin.
    void moveisolatesaside(bool recalcdeg);
    // Columns 1 and 2 of coord mapped onto the canvas area (rows to nodes through dsl).
    void setcoordinates(const tmat& coord, bool square, const tdsl* dsl);
    void importcoordinates(tmat& c);
    void coalesce(const tivec& idlist, double pct);
    void getcentroid(const tivec& idlist, int32_t& x, int32_t& y) const;
    // Node i's x, y and, for ndim >= 3, z into row i of crd, which is allocated np x ndim when
    // it holds no cells; cells crd has not allocated are left out.
    void xy2crd(smatrix& crd, int32_t ndim) const;
    // The reverse for two columns: node i's x and y := row i's values rounded half to even
    // (nodes beyond crd's rows keep their place).
    void crd2xy(const smatrix& crd);
    // Tie distances, degrees and a copy of the positions rescaled onto -2 .. 2; no node moves.
    // update and wf have no effect.
    void geodesiclayout(bool update, double wf);

    // ---- Looks by attribute (a = -1: currentattr) ----
    void colorbyattrib(int32_t a);
    void shapebyattrib(int32_t a);
    // colorbyattrib then shapebyattrib, numbering the classes once. O(np).
    void colorandshapebyattrib(int32_t a);
    // Sizes from lo to lo + hi by the attribute's value; reversed bounds invert.
    void sizebyattrib(int32_t a, int32_t minsize, int32_t maxsize);
    void sizebyattrib(const std::string& name, int32_t minsize, int32_t maxsize);
    void labelbyattrib(int32_t a, int32_t d);

    // ---- Degrees and matrix views ----
    void setdeg();
    void getdegree(tivec& d);
    bool buildsymadj(tadjlist& adj);
    // The same on the older adjacency list: reallocated np x np, then every available tie
    // added both ways, each only when absent.
    bool buildsymadj(adjlist& adj);
    // adjmat allocated np x np (zero-filled), then 1 at (from ID, to ID) of every available
    // tie; no reverse cell.
    bool buildsymadjmat(simatrix& adjmat);
    bool buildadjlist(tadjlist& adj, bool needsym, bool transpose, bool allnodes, bool allties);
    bool buildactiveadjlist(tadjlist& adj, bool needsym);
    bool buildactivenonisolateadjlist(tadjlist& adj, bool needsym);
    // 1 at (from, to), and with needsym at (to, from), over the ends of the available ties
    // numbered by first appearance.
    bool buildactivenonisolateadjacencymatrix(timat& a, bool needsym);
    bool buildactivevaluedmatrix(tsmat& mat, int32_t relnum, symtype sym);
    bool buildvaluedmatrix(tsmat& mat, int32_t relnum, symtype sym);
    // m allocated n x n over the available nodes (all np nodes) in index order (rdsl), the keys
    // as row and column labels: 1 at (from, to) of every available tie between them, and at (to,
    // from) for a sym tie; the sym argument has no effect. False, m left without cells, when
    // the matrix cannot be allocated.
    bool getadjacencymatrix(timat& m, bool sym);
    bool getfulladjacencymatrix(timat& m, bool sym);
    // The same cells as arcs, each 1 cell once and every row ascending, in O(n + ties) memory:
    // rows over the available nodes. False when the list cannot be sized.
    bool getadjacencyarcs(tadjlist& z);
    // Over the listed nodes: 1 at (position of f, position of t) for each active tie whose two
    // ends are listed.
    bool getadjacencymatrix(timat& m, const tivec& idlist);
    // The ego, its neighbours over the available ties, and the ties among them (tegonetworks).
    // False when ego is no node or the matrix cannot be allocated.
    bool getegonet(timat& m, int32_t ego, bool sym);
    // Each available tie's dist: 0 for a self-loop, 1 otherwise.
    void getdist(bool& allones);

    // ---- Node-properties table ----
    bool buildNodepropertiesdataset(tclientdataset& ds) const;
    void saveasxml(const std::string& fn) const;

    bool getsomeselected() const { return !noneselected; }
    void setsomeselected(bool value) { noneselected = !value; }

private:
    // Each available node's colour and/or shape by its class of attribute a (classesof).
    void paintclasses(int32_t a, bool colors, bool shapes);
    bool growlinks(int32_t index);
    // getadjacencyarcs over the given members (node indices); fillmatrix the same as a matrix.
    bool fillarcs(tadjlist& z, const std::vector<int32_t>& members);
    bool fillmatrix(timat& m, const std::vector<int32_t>& members);
    bool buildvalued(tsmat& mat, int32_t relnum, symtype sym, bool activeonly);
    void hullof(trectangle& rct) const;
};

// The first available tie for each (from ID, to ID): answers as TGraph::findlink does for as
// long as no tie's availability changes. O(nl) to build, O(1) to ask.
class linkindex {
public:
    explicit linkindex(const TGraph& g);
    // First available tie from the node with ID i to the node with ID j; 0 when none.
    int32_t find(int32_t i, int32_t j) const;
    // Notes tie k when it is available and no earlier tie joins the same pair.
    void note(const TGraph& g, int32_t k);

private:
    static int64_t key(int32_t i, int32_t j) {
        return (int64_t{i} << 32) | static_cast<uint32_t>(j);
    }
    std::unordered_map<int64_t, int32_t> first_;
};

// The ego networks of the available ties, built one after another in time proportional to the
// ties they hold: the available ties at each node (both ends numbered), in link order, are
// indexed once. O(nl) to build.
class tegonetworks {
public:
    explicit tegonetworks(const TGraph& g);
    // z := node ego's ego network as arcs: row 1 ego, then its neighbours in the order the
    // available ties reach them (link order, the other end of each), rdsl the members and
    // their keys as row and column labels; an arc (position of f, position of t) for every
    // available tie between members and, with sym, the reverse; each 1 cell once, every row
    // ascending. False when z cannot be sized. O(members + their ties).
    bool build(tadjlist& z, int32_t ego, bool sym) const;

private:
    const TGraph& g_;
    std::vector<int64_t> first_;  // node v's ties are ties_[first_[v] .. first_[v + 1] - 1]
    std::vector<int32_t> ties_;
    mutable std::vector<int32_t> position_;  // a member's row, 0 for the others, between builds
};

// z's rows sorted ascending with every repeated alter dropped, so that the arcs read as the 1
// cells of a 0/1 matrix. O(arcs log arcs).
void sortarcs(tadjlist& z);

// m allocated to z's rows x z.nc, zero-filled, with z's row selection and labels, and 1 at
// every arc. False when m cannot be allocated.
bool arcstomatrix(const tadjlist& z, timat& m);

// Each column of crd mapped linearly from its minimum .. maximum onto lo .. hi; a column whose
// maximum is not above its minimum becomes (lo + hi) / 2 throughout.
void rescalecrd(smatrix& crd, double lo, double hi);

// The class number of every node (entries 1..np, 0 unused): the available nodes' texts of
// attribute a numbered 1, 2, ... by first appearance in index order (exact comparison), 0 for
// the others. The colouring and shaping by attribute number their classes so. O(np).
std::vector<int32_t> classesof(const TGraph& g, int32_t a);

}  // namespace gravlin
