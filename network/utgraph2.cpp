/*
 * The graph model behind the network display. Nodes (tnode) sit in points at indices 1..np, with
 * slot 0 left empty. Ties (TLink) sit in a tlinkarray at positions 1..nl; its slots are made only
 * when first touched, in a dense vector that can be followed by a sparse map. Each tie points at
 * its two end nodes, so node availability, IDs and positions decide what every lookup, drawing
 * routine and matrix view sees. Drawing goes through the shared globals drawcanvas, drawrect and
 * the display switches, which static initialisation sets to defaults and hands to addresethook.
 * The matrix views number rows by node ID or node index, as each routine documents.
 */
#include "network/utgraph2.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <limits>
#include <map>
#include <new>
#include <span>
#include <string_view>
#include <utility>

#include "lib/uadjlist.h"
#include "lib/ucommon.h"
#include "lib/unumtext.h"
#include "lib/uruntime.h"
#include "lib/usimatrix.h"
#include "lib/usmatrix.h"
#include "lib/utadjlist.h"
#include "lib/utimat.h"
#include "lib/utivec.h"
#include "lib/utmat.h"
#include "lib/utsmat.h"
#include "lib/utstrvec.h"
#include "network/clientdataset.h"
#include "network/gv_sizebyattrib.h"
#include "network/ucolor.h"

namespace gravlin {

// ---- Display defaults -------------------------------------------------------------------------

TColor nodecolor;
// Together with nodecolor above, these are the looks a new tnode copies in its constructor.
// Changing them affects only nodes made afterwards; existing nodes keep the values they were
// given.
int32_t nodesize;
tshape nodeshape;
TColor noderimcolor;
int32_t noderimsize;
TColor fontcolor;
int32_t fontsize;
tfontstyles fontstyle;
int32_t labelgapx;
int32_t labelgapy;
bool nodelabelvisible;
int32_t nodelabeltype;
// From linkcolor through sharpness: the defaults each new TLink copies. usearrows, headsize,
// headcolor and sharpness share their names with TLink members, so the constructor qualifies them
// with gravlin::.
TColor linkcolor;
int32_t linksize;
tpenstyle linkstyle;
bool linklabelvisible;
int32_t linklabeldecimals;
bool usearrows;
TColor headcolor;
int32_t headsize;
int32_t sharpness;

// Every public draw and erase routine returns at once while drawcanvas is null. paintshape,
// paintline and erasewithspecialpen dereference it without a test, so they run only under a caller
// that has made that test.
tcanvas* drawcanvas;
tpicture* drawimage;
// The drawing area. clearcanvas fills it, canvaswidth and canvasheight subtract the margins from
// it, and importcoordinates scales onto its Right and Bottom.
TRect drawrect;
int32_t leftmargin, rightmargin, topmargin, bottommargin;
TColor backgroundcolor;
// Tri-state switches: only cbUnchecked turns labels, weights or arrowheads off, so the reset value
// cbGrayed counts as on.
TCheckBoxState shownodelabels;
TCheckBoxState showlinkweights;
TCheckBoxState showarrowheads;
bool nodelabelontop;
// When drawnodes draws node labels: 0 before the node shapes, 1 inside each tnode::draw, 2 after
// all shapes.
int32_t nodelabeltime;
bool drawselfloops;
int32_t linklabelfontsize;
TColor withincolor, betweencolor;
int32_t maxlinewidth, minlinewidth;

namespace {

// Restores the canvas pointers, the margins (20 on each side) and the drawing switches. It runs
// once when displaydefaultsset is initialised, and it is also handed to addresethook.
void resetdrawing() {
    drawcanvas = nullptr;
    drawimage = nullptr;
    drawrect = TRect{};
    leftmargin = rightmargin = topmargin = bottommargin = 20;
    backgroundcolor = clWhite;
    shownodelabels = showlinkweights = showarrowheads = cbGrayed;
    nodelabelontop = true;
    nodelabeltime = 1;
    drawselfloops = true;
    linklabelfontsize = 10;
    withincolor = clBlue;
    betweencolor = clRed;
    maxlinewidth = 4;
    minlinewidth = 1;
}

// The node and tie defaults copied by later constructors; like resetdrawing, it runs once at
// initialisation and is registered as a reset hook.
void resetdisplaydefaults() {
    nodecolor = clHighlight;
    nodesize = 8;
    nodeshape = shroundedsquare;
    noderimcolor = clBlack;
    noderimsize = 1;
    fontcolor = clGray;
    fontsize = 11;
    fontstyle = tfontstyles{};
    labelgapx = 3;
    labelgapy = 5;
    nodelabelvisible = true;
    nodelabeltype = 1;
    linkcolor = clBlack;
    linksize = 1;
    linkstyle = psSolid;
    linklabelvisible = false;
    linklabeldecimals = 1;
    usearrows = true;
    headcolor = clBlack;
    headsize = 9;
    sharpness = 20;
}

// The comma expression runs both resets and registers both hooks while this unit's statics are
// initialised, so the globals hold defined values before code in this unit makes a node.
const bool displaydefaultsset = (resetdisplaydefaults(), addresethook(resetdisplaydefaults),
                                 resetdrawing(), addresethook(resetdrawing), true);

// Missing weights (1E37 and above) take no part in a reversal.
constexpr float missingweight = 1E37F;

}  // namespace

// ---- tnode ------------------------------------------------------------------------------------

tnode::tnode()
    : color(nodecolor),
      rimcolor(noderimcolor),
      size(nodesize),
      rimsize(noderimsize),
      shape(nodeshape),
      gapx(labelgapx),
      gapy(labelgapy),
      labelvisible(nodelabelvisible),
      labeltype(nodelabeltype) {
    // The font takes its size, colour and style from the defaults; its other fields keep tfont's
    // own initial values.
    font.size = fontsize;
    font.color = fontcolor;
    font.style = fontstyle;
}

namespace {

// Raw storage aligned and sized for one tnode. The pool hands this out without constructing
// anything, and operator new's caller then builds the node in it.
struct nodestorage {
    alignas(tnode) std::byte bytes[sizeof(tnode)];
};

// live counts the nodes now placed in pool storage; operator delete releases the whole pool when
// it drops to 0.
struct nodestore {
    tobjectpool<nodestorage> pool;
    std::size_t live = 0;
};

// Never destroyed: nodes held by static objects may be deleted after it would have been.
nodestore& nodepool() {
    // As a function-local static, it is created on the first operator new, so the pool exists
    // before the first pooled node however the program's statics are ordered.
    static nodestore& store = *new nodestore;
    return store;
}

}  // namespace

// Only requests of exactly sizeof(tnode) use the pool. A larger request, such as one from a
// derived class, goes to the global allocator, and operator delete makes the same size test, so
// each block returns to the allocator it came from.
void* tnode::operator new(std::size_t size) {
    if (size != sizeof(tnode)) return ::operator new(size);
    nodestore& store = nodepool();
    void* at = store.pool.make();
    ++store.live;
    return at;
}

// Matches operator new by size: pooled storage goes back to the pool and the live count drops by
// one.
void tnode::operator delete(void* p, std::size_t size) noexcept {
    if (size != sizeof(tnode)) return ::operator delete(p);
    nodestore& store = nodepool();
    try {
        store.pool.giveback(static_cast<nodestorage*>(p));
    } catch (const std::bad_alloc&) {
        // Not listed for reuse; the storage still goes back with its block below.
    }
    // live counts pooled nodes only. Once the last one is gone, every block is released and the
    // next pooled node starts from an empty pool.
    if (--store.live == 0) store.pool.release();
}

// Copies looks, position, ID, degree, label and attributes field by field. setselected keeps the
// brush style in step with the selection. key, idstr and z are not copied. The font is reset
// first, so only its size, colour and style carry over.
void tnode::assign(const tnode& source) {
    active = source.active;
    setselected(source.fselected);
    alive = source.alive;
    size = source.size;
    color = source.color;
    shape = source.shape;
    rimcolor = source.rimcolor;
    rimsize = source.rimsize;
    labelvisible = source.labelvisible;
    labeltype = source.labeltype;
    gapx = source.gapx;
    gapy = source.gapy;
    x = source.x;
    y = source.y;
    ID = source.ID;
    deg = source.deg;
    labeltext = source.labeltext;
    attribs = source.attribs;
    font = tfont{};
    font.size = source.font.size;
    font.color = source.font.color;
    font.style = source.font.style;
}

// Grows attribs with empty texts so that index a exists, then stores s; a negative a is ignored.
// Example: with 2 entries, a = 4 resizes to 5 and leaves entries 2 and 3 empty. The 64-bit compare
// keeps a + 1 from overflowing at the largest int32.
void tnode::safeputattrib(int32_t a, const std::string& s) {
    if (a < 0) return;
    if (static_cast<int64_t>(attribs.size()) < int64_t{a} + 1) attribs.resize(std::size_t(a) + 1);
    attribs[std::size_t(a)] = s;
}

// Any index outside the stored texts reads as empty, so callers need no size check of their own.
std::string tnode::getattrib(int32_t a) const {
    if (a < 0 || a >= static_cast<int32_t>(attribs.size())) return std::string();
    return attribs[std::size_t(a)];
}

// A selected node is filled with a diagonal-cross hatch instead of a solid brush; draw sets this
// brush style.
void tnode::setselected(bool tf) {
    fselected = tf;
    style = tf ? bsDiagCross : bsSolid;
}

// ---- TLink ------------------------------------------------------------------------------------

TLink::TLink()
    : color(linkcolor),
      size(linksize),
      style(linkstyle),
      usearrows(gravlin::usearrows),
      labelvisible(linklabelvisible),
      labeldecimals(linklabeldecimals),
      headsize(gravlin::headsize),
      headcolor(gravlin::headcolor),
      sharpness(gravlin::sharpness) {}

// Copies only the active and alive flags, the size, the colour and the arrow looks. Style,
// weights, label settings, endpoints and sym stay as they were, and TGraph::assign sets the
// endpoints itself afterwards.
void TLink::assign(const TLink& source) {
    active = source.active;
    alive = source.alive;
    size = source.size;
    color = source.color;
    usearrows = source.usearrows;
    headcolor = source.headcolor;
    headsize = source.headsize;
    sharpness = source.sharpness;
}

// Grows the weights with zeros so that relation r exists; a negative r is ignored. Example: 3
// weights and r = 5 give 6 weights, with cells 3 and 4 at 0 and cell 5 holding x.
void TLink::safeputweight(int32_t r, float x) {
    if (r < 0) return;
    if (static_cast<int64_t>(weights.size()) < int64_t{r} + 1)
        weights.resize(std::size_t(r) + 1, 0);
    weights[std::size_t(r)] = x;
}

// A relation the tie does not hold reads as 0, not as missing.
float TLink::getweight(int32_t r) const {
    if (r < 0 || r >= static_cast<int32_t>(weights.size())) return 0;
    return weights[std::size_t(r)];
}

// A tie counts only when it is active and alive itself and both ends exist and report
// getavailable. Hiding either end therefore hides every tie at it without touching the tie's own
// flags.
bool TLink::getavailable() const {
    return active && alive && f != nullptr && t != nullptr && f->getavailable() &&
           t->getavailable();
}

// Tests the weight of relation rel against cut by op: 1 is >, 2 is >=, 3 is equality within
// 0.0001, 4 is <= and 5 is <. Any other op, rel 0, or a rel past the tie's weights gives false.
bool TLink::istie(int32_t rel, int32_t op, float cut) const {
    const bool wholecut = std::fabs(cut - std::trunc(cut)) < 0.0001;
    if (rel <= 0 || rel >= static_cast<int32_t>(weights.size())) return false;
    float w = weights[std::size_t(rel)];
    switch (op) {
        case 1:
            return w > cut;
        case 2:
            return w >= cut;
        case 3:
            // For a whole-number cut the weight is rounded first, by the current rounding mode.
            // With cut 3, a weight of 2.7 rounds to 3 and passes; with cut 2.5 the weight must lie
            // within 0.0001 of it.
            if (wholecut) w = std::nearbyint(w);
            return std::fabs(w - cut) < 0.0001;
        case 4:
            return w <= cut;
        case 5:
            return w < cut;
        default:
            return false;
    }
}

// ---- tlinkarray -------------------------------------------------------------------------------

tlinkarray::~tlinkarray() {
    // clear returns every made tie to the pool before the pool itself is released.
    clear();
}

// Leaves the source in clear's state (length 0, one weight). The moved-from vector and map are
// cleared explicitly because a moved-from container is valid but unspecified.
tlinkarray::tlinkarray(tlinkarray&& other) noexcept
    : dense_(std::move(other.dense_)),
      sparse_(std::move(other.sparse_)),
      pool_(std::move(other.pool_)),
      length_(std::exchange(other.length_, 0)),
      nweights_(std::exchange(other.nweights_, 1)) {
    other.dense_.clear();
    other.sparse_.clear();
}

// This array's own ties go back to its own pool first. Only then are the other's slots and pool
// taken over; self-assignment changes nothing.
tlinkarray& tlinkarray::operator=(tlinkarray&& other) noexcept {
    if (this != &other) {
        clear();
        dense_ = std::move(other.dense_);
        sparse_ = std::move(other.sparse_);
        pool_ = std::move(other.pool_);
        length_ = std::exchange(other.length_, 0);
        nweights_ = std::exchange(other.nweights_, 1);
        other.dense_.clear();
        other.sparse_.clear();
    }
    return *this;
}

// Returns a made tie to the pool and nulls the slot, so no slot keeps pointing at returned
// storage. A null slot just stays null.
void tlinkarray::giveback(TLink*& l) {
    if (l != nullptr) pool_.giveback(l);
    l = nullptr;
}

// Shrinking returns the ties at positions n and above, from both the dense part and the map.
// Example: length 10 cut to 4 keeps dense cells 0..3 and erases map keys 4 and up. Growing makes
// nothing. nweights, at least 1, sets the weight count that operator[] gives fresh ties.
void tlinkarray::setlength(int32_t n, int32_t nweights) {
    if (n < 0) n = 0;
    if (n < length_) {
        for (std::size_t i = std::size_t(n); i < dense_.size(); ++i) giveback(dense_[i]);
        if (static_cast<int32_t>(dense_.size()) > n) dense_.resize(std::size_t(n));
        for (auto it = sparse_.begin(); it != sparse_.end();) {
            if (it->first < n) {
                ++it;
                continue;
            }
            giveback(it->second);
            it = sparse_.erase(it);
        }
    }
    length_ = n;
    nweights_ = nweights < 1 ? 1 : nweights;
}

// Every made tie is returned before pool_.release drops the pool's storage. shrink_to_fit lets the
// dense vector give back its memory as well.
void tlinkarray::clear() {
    for (TLink*& l : dense_) giveback(l);
    for (auto& entry : sparse_) giveback(entry.second);
    dense_.clear();
    dense_.shrink_to_fit();
    sparse_.clear();
    pool_.release();
    length_ = 0;
    nweights_ = 1;
}

// A lookup that never creates anything. It checks positions 1..length-1 only, tries the dense
// vector and then the map, and gives null for a position never made. The const_cast exists only so
// the caller gets a writable slot pointer.
TLink** tlinkarray::findslot(int32_t i) const {
    if (i < 1 || i >= length_) return nullptr;
    auto* self = const_cast<tlinkarray*>(this);
    if (i < static_cast<int32_t>(dense_.size())) return &self->dense_[std::size_t(i)];
    auto it = self->sparse_.find(i);
    return it == self->sparse_.end() ? nullptr : &it->second;
}

// The slot of position i, taken into the dense part when it extends it by one.
TLink** tlinkarray::slot(int32_t i) {
    // Positions outside 1..length-1 have no slot.
    if (i < 1 || i >= length_) return nullptr;
    // Dense cell 0 is a placeholder so that dense indices equal positions.
    if (dense_.empty()) dense_.resize(1, nullptr);
    if (i < static_cast<int32_t>(dense_.size())) return &dense_[std::size_t(i)];
    // Appending at the end keeps the dense part contiguous, and a map entry for that position
    // moves over, so a position never sits in both parts. Example: with dense size 5, i = 5
    // becomes dense cell 5, while i = 9 becomes map entry 9, created null if new.
    if (i == static_cast<int32_t>(dense_.size())) {
        dense_.push_back(nullptr);
        auto it = sparse_.find(i);
        if (it != sparse_.end()) {
            dense_.back() = it->second;
            sparse_.erase(it);
        }
        return &dense_.back();
    }
    return &sparse_[i];
}

// Throws std::out_of_range naming the index for any position outside 1..length-1, so operator[],
// put and make never write past the array.
TLink*& tlinkarray::checkedslot(int32_t i) {
    TLink** s = slot(i);
    if (s == nullptr) throw std::out_of_range("Link index out of bounds (" + intstr(i, 0) + ")");
    return *s;
}

// Makes the tie on first access, with nweights zero weights. If sizing the weights throws, the
// fresh tie goes back to the pool before the exception leaves, and the slot stays null.
TLink& tlinkarray::operator[](int32_t i) {
    TLink*& s = checkedslot(i);
    if (s == nullptr) {
        TLink* l = pool_.make();
        try {
            l->weights.assign(std::size_t(nweights_), 0);
        } catch (...) {
            pool_.giveback(l);
            throw;
        }
        s = l;
    }
    return *s;
}

// Null for an unmade or out-of-range position. It never makes a tie, so loops that only read use
// it instead of operator[].
TLink* tlinkarray::peek(int32_t i) const {
    TLink** s = findslot(i);
    return s == nullptr ? nullptr : *s;
}

// The pool copies *link before the old tie is returned, so a failed copy leaves the slot as it
// was. The unique_ptr parameter is destroyed when the call ends.
void tlinkarray::put(int32_t i, std::unique_ptr<TLink> link) {
    TLink*& s = checkedslot(i);
    TLink* copy = pool_.make(*link);
    giveback(s);
    s = copy;
}

// Always a fresh default tie, replacing any tie already at i. Unlike operator[] it does not size
// the weights, so the caller sets them, as addlink does.
TLink& tlinkarray::make(int32_t i) {
    TLink*& s = checkedslot(i);
    TLink* l = pool_.make();
    giveback(s);
    s = l;
    return *l;
}

// Counts the non-null dense cells plus every entry of the map.
std::size_t tlinkarray::made() const {
    std::size_t count = sparse_.size();
    for (const TLink* p : dense_) count += p ? 1 : 0;
    return count;
}

// ---- TGraph: making and freeing ---------------------------------------------------------------

TGraph::TGraph() = default;

// dealloc returns the pooled ties and frees the nodes.
TGraph::~TGraph() {
    dealloc();
}

// Null for any index outside 1..np or beyond the points vector, which lets callers test the result
// instead of the range.
tnode* TGraph::node(int32_t i) const {
    if (i < 1 || i > np || i >= static_cast<int32_t>(points.size())) return nullptr;
    return points[std::size_t(i)].get();
}

// Unlike node, it goes through operator[], so an unmade tie within 1..nl is made by this call.
TLink* TGraph::link(int32_t i) {
    if (i < 1 || i > nl || i >= links.length()) return nullptr;
    return &links[i];
}

// Empties the ties, the nodes and the move list and zeroes the counts; the attribute and relation
// names in alist and rlist stay.
void TGraph::dealloc() {
    links.clear();
    points.clear();
    list.clear();
    np = nl = nr = 0;
    allocated = false;
}

// Each node gets nattribs attributes of one blank. On a failed allocation the points are cleared
// and np is 0, so a half-built node set never remains.
bool TGraph::allocpoints(int32_t npoints, int32_t nattribs) {
    try {
        const int32_t n = npoints < 0 ? 0 : npoints;
        points.clear();
        points.resize(std::size_t(n) + 1);
        for (int32_t i = 1; i <= n; ++i) {
            auto p = std::make_unique<tnode>();
            if (nattribs >= 1) p->attribs.assign(std::size_t(nattribs), " ");
            points[std::size_t(i)] = std::move(p);
        }
        np = n;
        return true;
    } catch (const std::bad_alloc&) {
        points.clear();
        np = 0;
        return false;
    }
}

// Reserves slots 1..n, each tie later made with nrels + 1 weights, since relations count from 1.
// Nothing is made yet, so a large tie count costs memory only as slots are touched.
bool TGraph::alloclinks(int32_t nlinks, int32_t nrels) {
    try {
        const int32_t n = nlinks < 0 ? 0 : nlinks;
        links.clear();
        links.setlength(n + 1, nrels + 1);
        nr = nrels;
        nl = n;
        return true;
    } catch (const std::bad_alloc&) {
        links.clear();
        return false;
    }
}

namespace {

// The ties alloc makes: nlinks, or npoints squared for 0.
int64_t linkcount(int32_t npoints, int32_t nlinks) {
    // Example: 3 nodes with nlinks 0 give 9 tie slots, one for every ordered pair.
    return nlinks == 0 ? int64_t{npoints} * npoints : nlinks;
}

}  // namespace

// Refused first when the tie count plus its extra slot would not fit an int32. Example: 46341
// nodes with nlinks 0 give 2147488281 and are refused. Otherwise allocationallowed rules on the
// node memory.
bool TGraph::allocfits(int32_t npoints, int32_t nlinks, int32_t nattribs) {
    // One more slot than links is kept for position 0.
    if (linkcount(npoints, nlinks) >= std::numeric_limits<int32_t>::max()) return false;
    return allocationallowed(nodesbytes(npoints, nattribs));
}

// Per node: the tnode, its owning pointer and one heap block for the attribute strings. This is
// counted for npoints + 1 slots, because slot 0 exists too.
int64_t TGraph::nodesbytes(int64_t npoints, int32_t nattribs) {
    // The attribute texts are a block of their own; short texts live inside them.
    const int64_t nodebytes =
        sizeof(tnode) + sizeof(std::unique_ptr<tnode>) +
        heapblockbytes(int64_t{std::max(nattribs, 0)} * int64_t{sizeof(std::string)});
    return bytesproduct(std::max<int64_t>(npoints, 0) + 1, nodebytes);
}

// Per tie: the TLink, twice a slot pointer, and one block of nrels + 1 floats for the weights.
int64_t TGraph::linksbytes(int64_t nlinks, int32_t nrels) {
    // The slots grow as a vector does, up to twice what they hold; the weights are a block of
    // their own.
    const int64_t linkbytes =
        sizeof(TLink) + 2 * sizeof(TLink*) +
        heapblockbytes((int64_t{std::max(nrels, 0)} + 1) * int64_t{sizeof(float)});
    return bytesproduct(std::max<int64_t>(nlinks, 0), linkbytes);
}

// errorcode becomes 1 when the size test fails or either part cannot be allocated. An earlier
// network is freed first. Nodes are made before tie slots, and allocated turns true only when both
// succeed.
bool TGraph::alloc(int32_t npoints, int32_t nrels, int32_t nlinks, int32_t nattribs) {
    errorcode = 0;
    if (allocated) dealloc();
    if (!allocfits(npoints, nlinks, nattribs)) {
        dealloc();
        errorcode = 1;
        return false;
    }
    const int64_t wanted = linkcount(npoints, nlinks);
    const bool ok = allocpoints(npoints, nattribs) && alloclinks(int32_t(wanted), nrels);
    allocated = ok && errorcode == 0;
    if (!ok && errorcode == 0) errorcode = 1;
    return allocated;
}

// Swaps everything that makes up the network, including the tie array with its pool. Nodes are
// held by pointer, so each graph's ties still point at nodes now owned by the same graph.
// errorcode, savedactivelinks and noneselected are not swapped.
void TGraph::swapnetwork(TGraph& other) noexcept {
    std::swap(allocated, other.allocated);
    points.swap(other.points);
    std::swap(links, other.links);
    std::swap(nr, other.nr);
    std::swap(np, other.np);
    std::swap(nl, other.nl);
    list.swap(other.list);
    std::swap(alist, other.alist);
    std::swap(rlist, other.rlist);
    std::swap(currentrel, other.currentrel);
    std::swap(currentattr, other.currentattr);
}

// alloc empties this graph and makes np nodes and nl tie slots; attribute names are not copied.
// Each node copies its source by index. Each tie's ends are rebound by ID to this graph's nodes: a
// source tie from ID 3 gets this graph's node(3). links[j] makes every slot, so a tie unmade in
// source stays here as a default tie.
void TGraph::assign(const TGraph& source) {
    alloc(source.np, source.nr, source.nl, 0);
    currentrel = source.currentrel;
    list.insert(list.end(), source.list.begin(), source.list.end());
    for (int32_t r = 0; r < source.rlist.count(); ++r) rlist.add(source.rlist[r]);
    np = source.np;
    nr = source.nr;
    nl = source.nl;
    for (int32_t i = 1; i <= np; ++i) {
        if (tnode* s = source.node(i)) points[std::size_t(i)]->assign(*s);
    }
    for (int32_t j = 1; j <= nl; ++j) {
        TLink& l = links[j];
        const TLink* s = source.links.peek(j);
        if (s == nullptr) continue;
        l.assign(*s);
        l.setendpoints(s->f ? node(s->f->ID) : nullptr, s->t ? node(s->t->ID) : nullptr);
    }
}

// Exceptions from the allocations and copies become false. The graph may then be partly assigned,
// so a caller should dealloc or retry.
bool TGraph::copy(const TGraph& source) {
    try {
        assign(source);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- TGraph: availability and lookup ----------------------------------------------------------

bool TGraph::nodeavail(int32_t i) const {
    // Out-of-range indices are not available.
    const tnode* p = node(i);
    return p != nullptr && p->getavailable();
}

// Uses peek, so an unmade tie is not available, and the test never makes one.
bool TGraph::linkavail(int32_t i) const {
    if (i < 1 || i > nl) return false;
    const TLink* l = links.peek(i);
    return l != nullptr && l->getavailable();
}

// Counts only nodes that nodeavail accepts, so dead or inactive nodes are left out.
int32_t TGraph::numnodeavail() const {
    int32_t count = 0;
    for (int32_t i = 1; i <= np; ++i) count += nodeavail(i) ? 1 : 0;
    return count;
}

// A linear scan that compares trimmed keys, upper-casing both sides when ignorecase is set. It
// gives the first matching index, or 0 when none matches.
int32_t TGraph::findnode(const std::string& keystr, bool ignorecase) const {
    std::string want = trim(keystr);
    if (ignorecase) want = upper(want);
    for (int32_t i = 1; i <= np; ++i) {
        const tnode* p = node(i);
        if (p == nullptr) continue;
        std::string k = trim(p->key);
        if (ignorecase) k = upper(k);
        if (k == want) return i;
    }
    return 0;
}

// Ties at the node lose that end (set to null), so they no longer point at freed storage and stop
// being available. Erasing from points shifts every later node down one index while its ID keeps
// the old number, so for those nodes index and ID then differ.
void TGraph::deletenode(int32_t n) {
    tnode* gone = node(n);
    if (gone == nullptr) return;
    for (int32_t j = 1; j < links.length(); ++j) {
        TLink* l = links.peek(j);
        if (l == nullptr) continue;
        if (l->f == gone) l->f = nullptr;
        if (l->t == gone) l->t = nullptr;
    }
    points.erase(points.begin() + n);
    --np;
}

// The first available tie from node ID i to node ID j, by tie number; direction counts, and 0
// means none. It is linear in nl, and linkindex answers the same question by map.
int32_t TGraph::findlink(int32_t i, int32_t j) const {
    for (int32_t k = 1; k <= nl; ++k) {
        if (!linkavail(k)) continue;
        const TLink* l = links.peek(k);
        if (l->f->ID == i && l->t->ID == j) return k;
    }
    return 0;
}

// The from node's ID, or 0 when the number is out of range, the tie is unmade or its from end is
// missing.
int32_t TGraph::fromid(int32_t k) const {
    if (k < 1 || k > nl) return 0;
    const TLink* l = links.peek(k);
    return l != nullptr && l->f != nullptr ? l->f->ID : 0;
}

// The to node's ID, with 0 under the same conditions as fromid.
int32_t TGraph::toid(int32_t k) const {
    if (k < 1 || k > nl) return 0;
    const TLink* l = links.peek(k);
    return l != nullptr && l->t != nullptr ? l->t->ID : 0;
}

// ---- TGraph: growing --------------------------------------------------------------------------

int32_t TGraph::addnode(int32_t x, int32_t y, const std::string& name) {
    // Appends node np + 1 with that ID. It gets one empty attribute per name plus one, and "ID"
    // becomes name 0 when there are none yet. Its text is the index for an empty name, else "G-"
    // plus the name without leading blanks: node 7 named " x" reads "G-x". That text is label,
    // key, idstr and attribute 0. Any exception gives 0 and leaves np unchanged.
    try {
        const int32_t index = np + 1;
        if (static_cast<int32_t>(points.size()) <= index) points.resize(std::size_t(index) + 1);
        auto p = std::make_unique<tnode>();
        p->ID = index;
        p->x = x;
        p->y = y;
        p->attribs.assign(std::size_t(alist.count()) + 1, std::string());
        if (alist.count() == 0) alist.add("ID");
        const std::string text = name.empty() ? intstr(index, 0) : "G-" + trimleft(name);
        p->labeltext = p->key = p->idstr = text;
        p->safeputattrib(0, text);
        points[std::size_t(index)] = std::move(p);
        np = index;
        return index;
    } catch (const std::exception&) {
        return 0;
    }
}

// The search uses name as given, with case kept, and compares it with trimmed keys; 0 on any
// exception.
int32_t TGraph::addnodeifnew(int32_t x, int32_t y, const std::string& name) {
    try {
        const int32_t found = findnode(name, false);
        return found > 0 ? found : addnode(x, y, name);
    } catch (const std::exception&) {
        return 0;
    }
}

// Makes slot index exist in links.
bool TGraph::growlinks(int32_t index) {
    // Slots still pre-made below keep the weights they were announced with.
    if (links.length() <= index) links.setlength(index + 1, links.premadeweights());
    return true;
}

// Appends tie nl + 1 from node i to node j with nr + 1 zero weights, then wt at relation r when r
// > 0. Example: nr 2 and addlink(1, 4, 2, 0.5) give weights {0, 0, 0.5}. A missing end stays null
// and shows a dialog with the two numbers, but the tie is still counted in nl.
int32_t TGraph::addlink(int32_t i, int32_t j, int32_t r, float wt) {
    try {
        const int32_t index = nl + 1;
        tnode* from = node(i);
        tnode* to = node(j);
        growlinks(index);
        TLink& l = links.make(index);
        l.setendpoints(from, to);
        l.weights.assign(std::size_t(nr < 0 ? 0 : nr) + 1, 0);
        if (r > 0) l.safeputweight(r, wt);
        nl = index;
        if (from == nullptr || to == nullptr) errordlg(intstr(i, 0) + " " + intstr(j, 0));
        return index;
    } catch (const std::exception&) {
        return 0;
    }
}

// An existing tie i→j only has weight r set, grown if needed, so one tie carries every relation
// between a pair in that direction.
int32_t TGraph::addlinkifnew(int32_t i, int32_t j, int32_t r, float wt) {
    try {
        const int32_t k = findlink(i, j);
        if (k == 0) return addlink(i, j, r, wt);
        links[k].safeputweight(r, wt);
        return k;
    } catch (const std::exception&) {
        return 0;
    }
}

// For i > np the graph grows to i. The gap nodes np+1..i-1 get their IDs but alive false, and node
// i is made fresh. Example: np 3 and buildpoint(6) make 4 and 5 dead and 6 alive. For i <= np the
// node is kept, and only its ID, key and label change.
bool TGraph::buildpoint(int32_t i, const std::string& keystr, const std::string& labstr) {
    if (i < 1) return false;
    try {
        if (i > np) {
            points.resize(std::size_t(i) + 1);
            for (int32_t k = np + 1; k < i; ++k) {
                auto p = std::make_unique<tnode>();
                p->ID = k;
                p->alive = false;
                points[std::size_t(k)] = std::move(p);
            }
            points[std::size_t(i)] = std::make_unique<tnode>();
            np = i;
        }
        tnode& p = *points[std::size_t(i)];
        p.ID = i;
        p.key = keystr;
        p.labeltext = labstr;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- TGraph: relations ------------------------------------------------------------------------

int32_t TGraph::getrelationid(const std::string& name, bool appendifnew) {
    // Relations are numbered from 1 by their place in rlist, which matches the tie weight index.
    // Appending a name sets nr to rlist's new count. An unknown name without appendifnew gives 0.
    const int32_t k = rlist.indexof(name);
    if (k >= 0) return k + 1;
    if (!appendifnew) return 0;
    rlist.add(name);
    nr = rlist.count();
    return nr;
}

// Records each available tie under its (from ID, to ID) pair, in tie order.
linkindex::linkindex(const TGraph& g) {
    for (int32_t k = 1; k <= g.nl; ++k) note(g, k);
}

// 0 when no available tie joins i to j in that direction.
int32_t linkindex::find(int32_t i, int32_t j) const {
    auto it = first_.find(key(i, j));
    return it == first_.end() ? 0 : it->second;
}

// emplace keeps the first tie noted for a pair, so find agrees with findlink's lowest-numbered
// match.
void linkindex::note(const TGraph& g, int32_t k) {
    if (!g.linkavail(k)) return;
    const TLink* l = g.links.peek(k);
    first_.emplace(key(l->f->ID, l->t->ID), k);
}

namespace {

// The node for matrix row i: the row selection entry when rdsl reaches i, else i itself. Columns
// go through the same rdsl, since the matrix is taken as square by node.
int32_t rownode(const tmat& mat, int32_t i) {
    return i <= mat.rdsl.n ? mat.rdsl.getvalue(i) : i;
}

}  // namespace

// Each positive off-diagonal cell (i, j) becomes weight k on the tie between the nodes of rows i
// and j. Zero, negative and NaN cells add nothing. An existing tie for the pair gets the weight. A
// new tie is noted in the index, so a later cell for the same pair finds it rather than adding a
// second tie.
bool TGraph::addrelation(const std::string& name, const tmat& mat) {
    try {
        const int32_t k = getrelationid(name, true);
        linkindex index(*this);
        for (int32_t i = 1; i <= mat.nr; ++i) {
            for (int32_t j = 1; j <= mat.nc; ++j) {
                if (i == j) continue;
                const long double v = mat.fget(i, j);
                if (!(v > 0)) continue;
                const int32_t a = rownode(mat, i), b = rownode(mat, j);
                const int32_t found = index.find(a, b);
                if (found > 0) {
                    links[found].safeputweight(k, float(v));
                } else {
                    const int32_t added = addlink(a, b, k, float(v));
                    if (added > 0) index.note(*this, added);
                }
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Every arc from row i to one of its alters becomes weight 1 at relation k. Rows and alters are
// taken as node numbers directly, without a row selection.
bool TGraph::addrelation(const std::string& name, const tadjlist& mat) {
    try {
        const int32_t k = getrelationid(name, true);
        linkindex index(*this);
        for (int32_t i = 1; i <= mat.nr; ++i) {
            const int32_t count = mat.nalter(i);
            for (int32_t p = 1; p <= count; ++p) {
                const int32_t a = mat.getalter(i, p);
                const int32_t found = index.find(i, a);
                if (found > 0) {
                    links[found].safeputweight(k, 1.0F);
                } else {
                    const int32_t added = addlink(i, a, k, 1.0F);
                    if (added > 0) index.note(*this, added);
                }
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Mirrors relation rel within its own range: each present weight w becomes lo + hi - w. Example:
// 1, 3 and 4 give lo 1 and hi 4, and become 4, 2 and 1. Ties lacking the weight, and missing
// weights, are skipped. peek reaches unavailable ties too, and never makes an unmade one.
void TGraph::reverseweights(int32_t rel) {
    if (rel == 0) return;
    bool any = false;
    float lo = 0, hi = 0;
    for (int32_t k = 1; k <= nl; ++k) {
        const TLink* l = links.peek(k);
        if (l == nullptr || rel < 0 || rel >= static_cast<int32_t>(l->weights.size())) continue;
        const float w = l->weights[std::size_t(rel)];
        if (w >= missingweight) continue;
        if (!any || w < lo) lo = w;
        if (!any || w > hi) hi = w;
        any = true;
    }
    for (int32_t k = 1; k <= nl; ++k) {
        TLink* l = links.peek(k);
        if (l == nullptr || rel < 0 || rel >= static_cast<int32_t>(l->weights.size())) continue;
        float& w = l->weights[std::size_t(rel)];
        if (w < missingweight) w = lo + hi - w;
    }
}

// 1E38 for a tie outside 1..nl or a relation outside the named ones. links[lnk] makes an unmade
// tie, which then reads 0.
float TGraph::getrelationvalue(int32_t lnk, int32_t rel) {
    if (lnk < 1 || lnk > nl || rel < 1 || rel > rlist.count()) return 1E38F;
    return links[lnk].getweight(rel);
}

// Ignores the same out-of-range tie and relation numbers that getrelationvalue rejects.
void TGraph::setrelationvalue(int32_t lnk, int32_t rel, float value) {
    if (lnk < 1 || lnk > nl || rel < 1 || rel > rlist.count()) return;
    links[lnk].safeputweight(rel, value);
}

// Relations count from 1 while rlist counts from 0, hence i - 1.
std::string TGraph::getrelname(int32_t i) const {
    if (i < 1 || i > rlist.count()) return std::string();
    return rlist[i - 1];
}

// ---- TGraph: attributes -----------------------------------------------------------------------

int32_t TGraph::GetAttributePosition(const std::string& name, bool createifnotfound) {
    // The attribute's 0-based place in alist, appended when asked; -1 when unknown and not
    // created.
    const int32_t a = alist.indexof(name);
    if (a >= 0) return a;
    return createifnotfound ? AppendAttributeName(name) : -1;
}

// Every node first gets "-999", then node map[i] takes text i of attr, so nodes that map does not
// name keep "-999". The position is returned unless errorcode was set meanwhile.
int32_t TGraph::addattribute(const std::string& name, const tvec* attr, const tivec& map) {
    errorcode = 0;
    const int32_t a = GetAttributePosition(name, true);
    for (int32_t i = 1; i <= np; ++i) {
        if (tnode* p = node(i)) p->safeputattrib(a, "-999");
    }
    if (attr != nullptr) {
        for (int32_t i = 1; i <= map.n; ++i) {
            if (tnode* p = node(map.getvalue(i))) p->safeputattrib(a, attr->sget(i));
        }
    }
    return errorcode != 0 ? -1 : a;
}

// Blanks the attribute on every node, then gives nodes 1..min(attr->n, np) the texts of attr by
// index.
int32_t TGraph::addattribute(const std::string& name, const tvec* attr) {
    const int32_t a = GetAttributePosition(name, true);
    for (int32_t i = 1; i <= np; ++i) {
        if (tnode* p = node(i)) p->safeputattrib(a, std::string());
    }
    if (attr != nullptr) {
        const int32_t last = attr->n < np ? attr->n : np;
        for (int32_t i = 1; i <= last; ++i) node(i)->safeputattrib(a, attr->sget(i));
    }
    return a;
}

// Without map, cell i holds node i's text. With map, cell i holds the text of node map[i], empty
// when no such node exists. attr.n becomes np or map->n, and attr is enlarged only when too small.
bool TGraph::exportattribute(tvec& attr, int32_t a, const tivec* map) const {
    if (a < 0 || a >= alist.count()) return false;
    if (attr.allocn() < np) attr.allocate(np, false);
    if (map != nullptr) {
        if (attr.allocn() < map->n) attr.allocate(map->n, false);
        for (int32_t i = 1; i <= map->n; ++i) {
            const tnode* p = node(map->getvalue(i));
            attr.sput(i, p != nullptr ? p->getattrib(a) : std::string(), std::string());
        }
        attr.n = map->n;
    } else {
        for (int32_t i = 1; i <= np; ++i) attr.sput(i, node(i)->getattrib(a), std::string());
        attr.n = np;
    }
    return true;
}

// An unknown name gives position -1, which exportattribute rejects with false.
bool TGraph::getattribute(tvec& attr, const std::string& name, const tivec* map) {
    return exportattribute(attr, GetAttributePosition(name, false), map);
}

// Position 0 is never removed. Each node's later texts shift down one place before alist.remove,
// so node attribute indices stay in step with alist.
void TGraph::removeattribute(const std::string& name) {
    const int32_t a = GetAttributePosition(name, true);
    if (a <= 0) return;
    for (int32_t i = 1; i <= np; ++i) {
        tnode* p = node(i);
        if (p == nullptr || static_cast<int32_t>(p->attribs.size()) <= a) continue;
        // The freed last entry is emptied, so that a name appended later reads empty there.
        for (std::size_t k = std::size_t(a); k + 1 < p->attribs.size(); ++k) {
            p->attribs[k] = std::move(p->attribs[k + 1]);
        }
        p->attribs.back().clear();
    }
    alist.remove(a);
}

// Empty for a missing node or a position outside the names.
std::string TGraph::getattributestring(int32_t n, int32_t attr) const {
    const tnode* p = node(n);
    if (p == nullptr || attr < 0 || attr >= alist.count()) return std::string();
    return p->getattrib(attr);
}

// 1E38 when the text does not convert, so callers can tell it from a real 0.
double TGraph::getattributevalue(int32_t n, int32_t attr) const {
    double v = 0;
    if (!trystrtofloat(getattributestring(n, attr), v)) return 1E38;
    return v;
}

// Silently ignores a missing node or an unknown position.
void TGraph::setattributestring(int32_t n, int32_t attr, const std::string& valstr) {
    tnode* p = node(n);
    if (p == nullptr || attr < 0 || attr >= alist.count()) return;
    p->safeputattrib(attr, valstr);
}

// Stores the value as its FloatToStr text; readers convert it back through getattributevalue.
void TGraph::setattributevalue(int32_t n, int32_t attr, double value) {
    setattributestring(n, attr, FloatToStr(value));
}

// Looks the node up by exact key and the attribute by name. An unknown node gives 0 and an unknown
// attribute -1, and setattributestring ignores both.
void TGraph::setattributevalue(const std::string& nodestr, const std::string& attrstr,
                               const std::string& valstr) {
    setattributestring(findnode(nodestr, false), GetAttributePosition(attrstr, false), valstr);
}

// Attribute 0 is never reported numeric, since a must be at least 1. The text of every available
// node must convert; with no available node the answer is true.
bool TGraph::isnumericattr(int32_t a) const {
    if (a < 1 || a >= alist.count()) return false;
    for (int32_t i = 1; i <= np; ++i) {
        if (!nodeavail(i)) continue;
        double v = 0;
        if (!trystrtofloat(node(i)->getattrib(a), v)) return false;
    }
    return true;
}

// ---- TGraph: activity -------------------------------------------------------------------------

bool TGraph::saveactivelinks() {
    // One flag per tie 1..nl. An unmade tie is saved as active, so restoring need not make it.
    try {
        savedactivelinks.allocate(nl, false);
        savedactivelinks.n = nl;
        for (int32_t k = 1; k <= nl; ++k) {
            const TLink* l = links.peek(k);
            savedactivelinks.setvalue(k, l == nullptr || l->active);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Works only while nl still equals the saved count; otherwise it returns false and changes
// nothing. An unmade tie is made only when it must become inactive.
bool TGraph::restoreactivelinks() {
    if (savedactivelinks.n != nl) return false;
    for (int32_t k = 1; k <= nl; ++k) {
        const bool value = savedactivelinks.getvalue(k);
        TLink* l = links.peek(k);
        if (l != nullptr) {
            l->active = value;
        } else if (!value) {
            links[k].active = false;
        }
    }
    return true;
}

// premade stands for an unmade tie, whose weights are all 0. If such a tie passes the test, unmade
// ties are left alone. Otherwise each is made so it can be set inactive: op 1 with cut 0.5 fails
// at zero, so every unmade tie is made and deactivated. rel 0 activates every living tie. Dead
// ties keep their flag.
void TGraph::activatebywgt(int32_t rel, int32_t op, float cut) {
    TLink premade;  // how a tie not yet made reads
    premade.weights.assign(std::size_t(links.premadeweights()), 0);
    const bool premadeactive = rel != 0 ? premade.istie(rel, op, cut) : true;
    for (int32_t k = 1; k <= nl; ++k) {
        TLink* l = links.peek(k);
        if (l == nullptr && premadeactive) continue;
        if (l == nullptr) l = &links[k];
        if (!l->alive) continue;
        l->active = rel != 0 ? l->istie(rel, op, cut) : true;
    }
}

}  // namespace gravlin

// ---- Drawing ----------------------------------------------------------------------------------

namespace gravlin {

namespace {

// nearbyint follows the current rounding mode; in the default mode halves go to even, so 2.5 gives
// 2 and 3.5 gives 4.
int32_t roundhalfeven(long double v) {
    return static_cast<int32_t>(std::nearbyint(v));
}

// Relies on the dash styles lying together in tpenstyle's order, from psDash to psDashDotDot.
bool dashed(tpenstyle s) {
    return s >= psDash && s <= psDashDotDot;
}

// Draws one segment with the current pen, moving the canvas pen position to the end point.
void line(tcanvas& c, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    c.moveto(x1, y1);
    c.lineto(x2, y2);
}

}  // namespace

// Paints drawrect in the background colour, leaving that solid brush on the canvas.
void clearcanvas() {
    if (drawcanvas == nullptr) return;
    drawcanvas->setbrush(tbrush{backgroundcolor, bsSolid});
    drawcanvas->fillrect(drawrect);
}

// ---- tnode ----

// The node's shape with the current pen and brush; fill and rim are the colours the Circle-in-Box
// and Plus switch to.
void tnode::paintshape(TColor fill, TColor rim) const {
    // The canvas must be set: draw, drawselected and erase test it before calling.
    tcanvas& c = *drawcanvas;
    const int32_t s = size;
    // Every figure spans the square x - s..x + s, y - s..y + s; only the diamond reaches one pixel
    // further on each side.
    const auto uptriangle = [&] { c.polygon({{x - s, y + s}, {x, y - s}, {x + s, y + s}}); };
    const auto downtriangle = [&] { c.polygon({{x - s, y - s}, {x, y + s}, {x + s, y - s}}); };
    const auto cross = [&] {
        line(c, x - s, y, x + s, y);
        line(c, x, y - s, x, y + s);
    };
    switch (shape) {
        case shnoshape:
            break;
        case shcircle:
            c.ellipse(x - s, y - s, x + s, y + s);
            break;
        case shsquare:
            c.rectangle(x - s, y - s, x + s, y + s);
            break;
        case shuptriangle:
            uptriangle();
            break;
        case shbox:
            c.rectangle(x - s, y - s, x + s, y + s);
            cross();
            break;
        case shdowntriangle:
            downtriangle();
            break;
        // A rim-coloured square with a fill-coloured circle inset by one pixel. The brush is left
        // in the fill colour.
        case shcirclebox:
            c.setbrushcolor(rim);
            c.rectangle(x - s, y - s, x + s, y + s);
            c.setbrushcolor(fill);
            c.ellipse(x - s + 1, y - s + 1, x + s - 1, y + s - 1);
            break;
        case shdiamond:
            c.polygon({{x - s - 1, y}, {x, y - s - 1}, {x + s + 1, y}, {x, y + s + 1}});
            break;
        // The cross is drawn with a pen in the fill colour, and the pen is then left in the rim
        // colour.
        case shplus:
            c.setpencolor(fill);
            cross();
            c.setpencolor(rim);
            break;
        // The two triangles overlaid form a six-pointed figure.
        case shthing:
            uptriangle();
            downtriangle();
            break;
        case shroundedsquare:
            // The corners are rounded by half the size: size 8 gives 4-pixel radii, and s / 2
            // truncates, so size 1 gives square corners.
            c.roundrect(x - s, y - s, x + s, y + s, s / 2, s / 2);
            break;
    }
}

// The label is drawn here only when nodelabeltime is 1; drawnodes handles times 0 and 2.
void tnode::draw() {
    if (drawcanvas == nullptr || !getavailable()) return;
    tcanvas& c = *drawcanvas;
    c.setbrushcolor(color);
    c.setbrushstyle(style);
    // The whole pen, so that a node drawn with its ties keeps a solid outline whatever the
    // style of the tie being drawn.
    c.setpen(tpen{rimcolor, rimsize, psSolid, pmCopy, false});
    paintshape(color, rimcolor);
    if (shownodelabels != cbUnchecked && nodelabeltime == 1) drawlabel();
}

// Erase then draw, so any shape change is repainted at the same place.
void tnode::redraw() {
    erase(false);
    draw();
}

// Outline shapes are drawn hollow in black over the background. Box, circle-in-box and
// rounded-square nodes are not outlined here, only labelled. The label ignores shownodelabels.
void tnode::drawselected() {
    if (drawcanvas == nullptr || !getavailable()) return;
    static constexpr tshape outlined[] = {shcircle,  shsquare, shuptriangle, shdowntriangle,
                                          shdiamond, shplus,   shthing};
    tcanvas& c = *drawcanvas;
    c.setbrush(tbrush{backgroundcolor, bsSolid});
    c.setpencolor(clBlack);
    c.setpenwidth(rimsize);
    if (std::find(std::begin(outlined), std::end(outlined), shape) != std::end(outlined)) {
        paintshape(backgroundcolor, clBlack);
    }
    drawlabel();
}

// A gap of 0 or more puts the label's left edge gapx to the right of the node's right edge. A
// negative gap puts its right edge |gapx| to the left of the node's left edge. Example: x 100,
// size 8: gapx 3 gives 111, while gapx -3 with a text 20 wide gives 69.
int32_t tnode::labelxpos() const {
    if (gapx >= 0) return x + size + gapx;
    const int32_t w = drawcanvas != nullptr ? drawcanvas->textwidth(labeltext) : 0;
    return x - size + gapx - w;
}

// A gap of 0 or more puts the label's top gapy above the node's top; a negative gap puts it |gapy|
// below the centre. Example: y 100, size 8: gapy 5 gives 87, while gapy -5 gives 105.
int32_t tnode::labelypos() const {
    return gapy >= 0 ? y - size - gapy : y - gapy;
}

// A hidden label draws nothing. Only the node's font colour and size are applied to the canvas;
// the style is not.
void tnode::drawlabel() {
    if (drawcanvas == nullptr || !labelvisible) return;
    tcanvas& c = *drawcanvas;
    c.setbrushstyle(bsClear);
    if (nodelabelontop) c.setbrushcolor(backgroundcolor);
    c.setfontcolor(font.color);
    c.setfontsize(font.size);
    c.textout(labelxpos(), labelypos(), labeltext);
}

// Repaints the shape and the label text in the background colour. The label is painted over
// whether or not it was shown.
void tnode::erase(bool /*pentoo*/) {
    if (drawcanvas == nullptr) return;
    tcanvas& c = *drawcanvas;
    c.setpen(tpen{backgroundcolor, rimsize, psSolid, pmCopy, false});
    c.setbrush(tbrush{backgroundcolor, bsSolid});
    paintshape(backgroundcolor, backgroundcolor);
    c.setfontcolor(backgroundcolor);
    c.setfontsize(font.size);
    c.textout(labelxpos(), labelypos(), labeltext);
}

// Erasing before the coordinates change clears the old place; draw then paints the new one.
void tnode::moveto(int32_t newx, int32_t newy) {
    erase(false);
    x = newx;
    y = newy;
    draw();
}

// Moves halfway toward the target. Example: from (10, 10) toward (15, 20) it reaches (12, 15),
// since 12.5 rounds to even.
void tnode::movetoward(int32_t newx, int32_t newy, double /*pct*/) {
    moveto(roundhalfeven((double(x) + newx) / 2), roundhalfeven((double(y) + newy) / 2));
}

// ---- TLink ----

void TLink::paintline() const {
    // Ends must exist; callers reach this only after getavailable.
    tcanvas& c = *drawcanvas;
    if (f != t) {
        line(c, f->x, f->y, t->x, t->y);
    } else if (drawselfloops) {
        // The loop is an outline whatever brush the last node left.
        const tbrush saved = c.brush();
        c.setbrushstyle(bsClear);
        const int32_t s = f->size;
        // The loop sits above the node: it reaches s + 9 beyond either side and s + 9 above the
        // node, and ends one pixel above the centre.
        c.ellipse(f->x - s - 9, f->y - s - 9, f->x + s + 9, f->y - 1);
        c.setbrush(saved);
    }
}

// Ties drawn without a canvas, or while unavailable, are skipped.
void TLink::draw(bool includepoints, bool arrows) {
    if (drawcanvas == nullptr || !getavailable()) return;
    tcanvas& c = *drawcanvas;
    // The canvas pen is put back also when a figure fails, so the next tie starts clean.
    struct penrestore {
        tcanvas& c;
        tpen saved;
        ~penrestore() { c.setpen(saved); }
    } restore{c, c.pen()};
    c.setpencolor(color);
    c.setpenwidth(size);
    c.setpenstyle(style);
    // A plain pen wider than one pixel would draw the pattern solid.
    if (size > 1 && dashed(style)) c.setpen(tpen{color, size, style, pmCopy, true});
    paintline();
    if (arrows) drawarrowheads();
    if (showlinkweights != cbUnchecked && labelvisible) drawlabel();
    // The ends are drawn last so the tie's line does not cross their shapes.
    if (includepoints) {
        f->draw();
        t->draw();
    }
}

// Draws the head at node n, pointing back toward m. The tip lies size pixels from n's centre along
// the line toward m. The barbs run headsize long at plus and minus sharpness degrees from that
// direction. Example: n at (0,0) with size 8 and m at (100,0), sharpness 20 and headsize 9 give
// tip (8,0) and barbs (16,3) and (16,-3). Coincident ends draw nothing and leave h1..h3 unchanged.
void TLink::drawhead(const tnode& n, const tnode& m, TPoint& h1, TPoint& h2, TPoint& h3) {
    const double ddx = double(m.x) - n.x, ddy = double(m.y) - n.y;
    const double d = std::sqrt(ddx * ddx + ddy * ddy);
    if (!(d > 0)) return;
    const double ux = ddx / d, uy = ddy / d;
    const TPoint tip{roundhalfeven(n.x + n.size * ux), roundhalfeven(n.y + n.size * uy)};
    const double phi = sharpness * 3.14159265358979323846 / 180.0;
    const double cs = std::cos(phi), sn = std::sin(phi);
    const auto barb = [&](double sign) {
        const double rx = ux * cs - sign * uy * sn, ry = sign * ux * sn + uy * cs;
        return TPoint{roundhalfeven(tip.x + headsize * rx), roundhalfeven(tip.y + headsize * ry)};
    };
    h1 = barb(1);
    h2 = tip;
    h3 = barb(-1);
    tcanvas& c = *drawcanvas;
    const tpen saved = c.pen();
    c.setbrush(tbrush{headcolor, bsSolid});
    c.setpen(tpen{headcolor, 1, psSolid, pmCopy, false});
    c.polygon({h1, h2, h3});
    c.setpen(saved);
}

// The head at the to end is drawn always; sym adds one at the from end. The corner points are kept
// in thead and fhead so that erase can cover them later.
void TLink::drawarrowheads() {
    if (drawcanvas == nullptr || !usearrows || !getavailable()) return;
    drawhead(*t, *f, thead1, thead2, thead3);
    if (sym) drawhead(*f, *t, fhead1, fhead2, fhead3);
}

// A set labeltext replaces the weight, which is otherwise printed with labeldecimals decimals.
std::string TLink::valuetext() const {
    return labeltext.empty() ? realstr(weight, 0, labeldecimals) : labeltext;
}

// A point a quarter of the way from f to t, shifted right by size + 5 and up by size + 15.
// Example: f (0,0), t (100,40) and size 1 give (31,-6).
TPoint TLink::labelcorner() const {
    return {roundhalfeven(0.75 * f->x + 0.25 * t->x) + size + 5,
            roundhalfeven(0.75 * f->y + 0.25 * t->y) - size - 15};
}

// Written in the tie's colour on a clear brush at labelcorner.
void TLink::drawlabel() {
    if (drawcanvas == nullptr || f == nullptr || t == nullptr) return;
    tcanvas& c = *drawcanvas;
    c.setbrushstyle(bsClear);
    c.setfontsize(linklabelfontsize);
    c.setfontcolor(color);
    const TPoint p = labelcorner();
    c.textout(p.x, p.y, valuetext());
}

// The same special pen draw uses for wide dashed lines, so that the pixels such a line painted are
// covered.
void TLink::erasewithspecialpen() {
    tcanvas& c = *drawcanvas;
    const tpen saved = c.pen();
    c.setpen(tpen{backgroundcolor, size, psSolid, pmCopy, true});
    paintline();
    c.setpen(saved);
}

// The arrow heads are covered at their stored corners whenever usearrows is set, even if
// showarrowheads kept them from being drawn. The label is covered only when it would have been
// shown.
void TLink::erase() {
    if (drawcanvas == nullptr || !getavailable()) return;
    tcanvas& c = *drawcanvas;
    c.setpen(tpen{backgroundcolor, size, psSolid, pmCopy, false});
    if (size > 1 && dashed(style)) {
        erasewithspecialpen();
    } else {
        paintline();
    }
    c.setbrush(tbrush{backgroundcolor, bsSolid});
    if (usearrows) {
        c.setpenwidth(1);
        c.polygon({thead1, thead2, thead3});
        if (sym) c.polygon({fhead1, fhead2, fhead3});
    }
    if (showlinkweights != cbUnchecked && labelvisible) {
        c.setfontsize(linklabelfontsize);
        c.setfontcolor(backgroundcolor);
        const TPoint p = labelcorner();
        c.textout(p.x, p.y, valuetext());
    }
}

// ---- TGraph ----

void TGraph::draw(bool clear) {
    // Ties go first and nodes after, so the node shapes cover the line ends. A tie whose drawing
    // throws shows its number in a dialog, and the rest still draw.
    if (drawcanvas == nullptr) return;
    if (clear) clearcanvas();
    for (int32_t k = 1; k <= nl; ++k) {
        if (!linkavail(k)) continue;
        try {
            links[k].draw(false, false);
        } catch (const std::exception&) {
            errordlg(intstr(k, 0));
        }
    }
    drawnodes(false);
}

// Order: arrow heads, then labels when nodelabeltime is 0, then every shape (tnode::draw skips
// unavailable nodes), then labels when it is 2.
void TGraph::drawnodes(bool /*clear*/) {
    if (drawcanvas == nullptr) return;
    if (showarrowheads != cbUnchecked) {
        for (int32_t k = 1; k <= nl; ++k) {
            if (linkavail(k)) links[k].drawarrowheads();
        }
    }
    const bool labels = shownodelabels != cbUnchecked;
    if (labels && nodelabeltime == 0) {
        for (int32_t i = 1; i <= np; ++i) {
            if (nodeavail(i)) node(i)->drawlabel();
        }
    }
    for (int32_t i = 1; i <= np; ++i) node(i)->draw();
    if (labels && nodelabeltime == 2) {
        for (int32_t i = 1; i <= np; ++i) {
            if (nodeavail(i)) node(i)->drawlabel();
        }
    }
}

// Fills list with the numbers of every tie at the node. movepoint uses that list later, so
// erasenode must run before it for the same node.
void TGraph::erasenode(int32_t ni) {
    tnode* n = node(ni);
    if (n == nullptr) return;
    list.clear();
    for (int32_t k = 1; k <= nl; ++k) {
        const TLink* l = links.peek(k);
        if (l != nullptr && (l->f == n || l->t == n)) list.push_back(k);
    }
    for (int32_t k : list) links[k].erase();
    n->erase(false);
}

// Erases the ties recorded by the last erasenode, moves the node, then redraws those ties with
// their ends and arrows.
void TGraph::movepoint(int32_t p, int32_t x, int32_t y) {
    tnode* n = node(p);
    for (int32_t k : list) {
        if (TLink* l = link(k)) l->erase();
    }
    if (n != nullptr) n->moveto(x, y);
    for (int32_t k : list) {
        if (TLink* l = link(k)) l->draw(true, true);
    }
}

// Writes the text with the canvas's current font and brush; nothing happens without a canvas.
void TGraph::putstr(int32_t x, int32_t y, const std::string& s) {
    if (drawcanvas != nullptr) drawcanvas->textout(x, y, s);
}

// The node stays in points with alive false, so no indices shift, unlike deletenode.
int32_t TGraph::findanddeletenode(const std::string& keystr, bool ignorecase) {
    const int32_t k = findnode(keystr, ignorecase);
    if (k == 0) return 0;
    // Erased while still available, so that its ties are found drawn.
    erasenode(k);
    node(k)->alive = false;
    return k;
}

}  // namespace gravlin

// ---- Geometry, selection, looks, matrix views -------------------------------------------------

namespace gravlin {

// Scale factors setcoordinates applies on top of the canvas size; each reset sets both to 1.
float zoomx;
float zoomy;

namespace {

void resetzoom() {
    zoomx = zoomy = 1.0F;
}

// Sets the zoom once at initialisation and registers resetzoom as a reset hook.
const bool zoomset = (resetzoom(), addresethook(resetzoom), true);

// The starting left and top of a hull, so the first node counted sets every side.
constexpr int32_t maxint = std::numeric_limits<int32_t>::max();

// The vector holds exactly values, in order.
void setlist(tivec& v, const std::vector<int32_t>& values) {
    // Allocates for exactly the values and sets n, so stale entries past n are never counted.
    const int32_t n = static_cast<int32_t>(values.size());
    v.allocate(n, true);
    for (int32_t i = 1; i <= n; ++i) v.setvalue(i, values[std::size_t(i - 1)]);
    v.n = n;
}

// Screen coordinates grow downward, so top takes the minimum and bottom the maximum.
void joinhull(trectangle& into, const trectangle& r) {
    into.left = std::min(into.left, r.left);
    into.right = std::max(into.right, r.right);
    into.top = std::min(into.top, r.top);
    into.bottom = std::max(into.bottom, r.bottom);
}

}  // namespace

// ---- tnode ----

bool tnode::occupies(int32_t tx, int32_t ty) const {
    // A hit is within a circle of radius size around the centre, whatever the node's shape.
    const double ddx = double(tx) - x, ddy = double(ty) - y;
    return std::sqrt(ddx * ddx + ddy * ddy) <= size;
}

// All four bounds are inclusive.
bool tnode::insquare(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
    return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

// Includes the rectangle's edges on all four sides.
bool tnode::inrect(const TRect& rect) const {
    return rect.Left <= x && x <= rect.Right && rect.Top <= y && y <= rect.Bottom;
}

// With the label hidden, or no canvas, the hull is a point at the label corner; otherwise it is
// the text's measured width and height.
void tnode::labelgetrectangularhull(trectangle& rect) const {
    rect.left = rect.right = labelxpos();
    rect.top = rect.bottom = labelypos();
    if (!labelvisible || drawcanvas == nullptr) return;
    rect.right += drawcanvas->textwidth(labeltext);
    rect.bottom += drawcanvas->textheight(labeltext);
}

// The node part covers size / 2 each way around the centre; a visible label's hull is joined in.
void tnode::getrectangularhull(trectangle& r) const {
    const int32_t h = size / 2;
    r = trectangle{x - h, x + h, y - h, y + h};
    if (!labelvisible) return;
    trectangle label;
    labelgetrectangularhull(label);
    joinhull(r, label);
}

// ---- TGraph: hit tests and selection ----

int32_t TGraph::onpoint(int32_t x, int32_t y) const {
    // The first node by index whose circle holds the point, checked whether or not the node is
    // available; 0 when none.
    for (int32_t i = 1; i <= np; ++i) {
        if (node(i)->occupies(x, y)) return i;
    }
    return 0;
}

// noneselected goes true, so nodeavailorselected falls back to availability.
void TGraph::unselectall(bool redraw) {
    for (int32_t i = 1; i <= np; ++i) node(i)->setselected(false);
    noneselected = true;
    if (redraw) draw(true);
}

// Every available node is selected exactly when it lies inside rect. noneselected becomes false
// once any node is available, even if none falls inside.
bool TGraph::selectnodesinrect(const TRect& rect) {
    for (int32_t i = 1; i <= np; ++i) {
        if (!nodeavail(i)) continue;
        node(i)->setselected(node(i)->inrect(rect));
        noneselected = false;
    }
    return true;
}

// Lists selected nodes by index, unavailable ones included.
void TGraph::getlistofselected(tivec& idlist) const {
    std::vector<int32_t> ids;
    for (int32_t i = 1; i <= np; ++i) {
        if (node(i)->getselected()) ids.push_back(i);
    }
    setlist(idlist, ids);
}

// Also refreshes noneselected from the nodes' own flags.
bool TGraph::getanyselected() {
    bool any = false;
    for (int32_t i = 1; i <= np && !any; ++i) any = node(i)->getselected();
    noneselected = !any;
    return any;
}

// With no selection, availability decides; with one, the selection alone does.
bool TGraph::nodeavailorselected(int32_t i) const {
    const tnode* p = node(i);
    if (p == nullptr) return false;
    return noneselected ? p->getavailable() : p->getselected();
}

// The indices of the nodes that nodeavail accepts, in index order.
void TGraph::getavailablenodes(tivec& lst) const {
    std::vector<int32_t> ids;
    for (int32_t i = 1; i <= np; ++i) {
        if (nodeavail(i)) ids.push_back(i);
    }
    setlist(lst, ids);
}

// ---- TGraph: geometry ----

int32_t TGraph::canvaswidth() const {
    // Example: drawrect from 0 to 800 with margins of 20 gives 760.
    return drawrect.Right - rightmargin - drawrect.Left - leftmargin;
}

int32_t TGraph::canvasheight() const {
    return drawrect.Bottom - bottommargin - drawrect.Top - topmargin;
}

void TGraph::setcoordinatesrandomly() {
    const int32_t w = canvaswidth(), h = canvasheight();
    for (int32_t i = 1; i <= np; ++i) {
        if (!nodeavail(i)) continue;
        // A draw is taken for an empty area too, so that the random stream stays in step.
        const int32_t rx = randomint(std::max(w, 1));
        const int32_t ry = randomint(std::max(h, 1));
        // The margins shift every draw inside the drawing area.
        node(i)->x = rx + leftmargin;
        node(i)->y = ry + topmargin;
    }
}

// Only available nodes move.
void TGraph::translate(int32_t xplus, int32_t yplus) {
    for (int32_t i = 1; i <= np; ++i) {
        if (!nodeavail(i)) continue;
        node(i)->x += xplus;
        node(i)->y += yplus;
    }
}

// Only available nodes with deg > 0 count, so deg must be current (setdeg). With no such node,
// right and bottom stay 0, which the callers test.
void TGraph::hullof(trectangle& rct) const {
    rct = trectangle{maxint, 0, maxint, 0};
    for (int32_t i = 1; i <= np; ++i) {
        const tnode* p = node(i);
        if (!p->getavailable() || p->deg <= 0) continue;
        trectangle r;
        p->getrectangularhull(r);
        joinhull(rct, r);
    }
}

// With recalcdeg the degrees are refreshed first, so isolates are left out of the hull.
void TGraph::getrectangularhull(trectangle& rct, bool recalcdeg) {
    if (recalcdeg) setdeg();
    hullof(rct);
}

// pts keeps the index of the node that set each side: left, right, top, bottom. The non-strict
// compares let a later node with the same extreme win.
void TGraph::getrectangularhull(trectangle& rct, std::array<int32_t, 4>& pts, bool recalcdeg) {
    if (recalcdeg) setdeg();
    rct = trectangle{maxint, 0, maxint, 0};
    pts = {0, 0, 0, 0};
    for (int32_t i = 1; i <= np; ++i) {
        const tnode* p = node(i);
        if (!p->getavailable() || p->deg <= 0) continue;
        trectangle r;
        p->getrectangularhull(r);
        if (r.left <= rct.left) rct.left = r.left, pts[0] = i;
        if (r.right >= rct.right) rct.right = r.right, pts[1] = i;
        if (r.top <= rct.top) rct.top = r.top, pts[2] = i;
        if (r.bottom >= rct.bottom) rct.bottom = r.bottom, pts[3] = i;
    }
}

// Leaves xmid and ymid unchanged when no tied node exists. The 64-bit sums keep large coordinates
// from overflowing.
void TGraph::getcenter(int32_t& xmid, int32_t& ymid, bool recalcdeg) {
    trectangle r;
    getrectangularhull(r, recalcdeg);
    if (r.right == 0 || r.bottom == 0) return;
    xmid = int32_t((int64_t{r.left} + r.right) / 2);
    ymid = int32_t((int64_t{r.top} + r.bottom) / 2);
}

// Shifts the tied nodes so the hull's centre lands at (w/2, h/2). Example: a hull from 100 to 300
// has its centre at 200, and w 800 moves it by +200. Isolates stay where they are.
void TGraph::recenter(int32_t w, int32_t h, bool recalcdeg) {
    trectangle r;
    getrectangularhull(r, recalcdeg);
    if (r.right == 0 || r.bottom == 0) return;
    const int32_t sx = w / 2 - int32_t((int64_t{r.left} + r.right) / 2);
    const int32_t sy = h / 2 - int32_t((int64_t{r.top} + r.bottom) / 2);
    for (int32_t i = 1; i <= np; ++i) {
        tnode* p = node(i);
        if (!p->getavailable() || p->deg <= 0) continue;
        p->x += sx;
        p->y += sy;
    }
}

// Uses the drawing area inside the margins, with fresh degrees.
void TGraph::recenter() {
    recenter(canvaswidth(), canvasheight(), true);
}

// Each tied node becomes (1 + ratio) times its coordinate. Then every available node moves back by
// ratio times the old centre, which keeps the centre fixed. Example: centre 200, ratio 0.5, a node
// at 300 goes to 450 - 100 = 350. Isolates take only the shift.
void TGraph::zoom(double zoomratio) {
    setdeg();
    trectangle r;
    hullof(r);
    // Without a tied node there is no centre to zoom around.
    if (r.right == 0 || r.bottom == 0) return;
    const int32_t cx = int32_t((int64_t{r.left} + r.right) / 2);
    const int32_t cy = int32_t((int64_t{r.top} + r.bottom) / 2);
    for (int32_t i = 1; i <= np; ++i) {
        tnode* p = node(i);
        if (!p->getavailable() || p->deg <= 0) continue;
        p->x = roundhalfeven(p->x + zoomratio * p->x);
        p->y = roundhalfeven(p->y + zoomratio * p->y);
    }
    translate(-roundhalfeven(zoomratio * cx), -roundhalfeven(zoomratio * cy));
}

// Scales tied nodes from the origin, then recenters them on the picture when one is set.
void TGraph::zoomto(double zx, double zy) {
    setdeg();
    for (int32_t i = 1; i <= np; ++i) {
        tnode* p = node(i);
        if (!p->getavailable() || p->deg <= 0) continue;
        p->x = roundhalfeven(zx * p->x);
        p->y = roundhalfeven(zy * p->y);
    }
    if (drawimage != nullptr) recenter(drawimage->clientwidth(), drawimage->clientheight(), true);
}

namespace {

// One axis of filling the picture: onto lo..hi, or the middle when the hull has no extent.
int32_t fillaxis(int32_t v, int32_t first, int32_t last, int32_t lo, int32_t hi) {
    // A hull with no extent on this axis puts every node in the middle: lo 20 and hi 780 give 400.
    if (last == first) return lo + (hi - lo) / 2;
    return roundhalfeven(rescalevalue(v, first, last, lo, hi));
}

}  // namespace

// Fewer than two nodes are left alone. The hull comes from tied nodes, but every available node is
// mapped onto the margins; moveisolatesaside then restacks the isolates.
void TGraph::repositiontofillscreen(int32_t w, int32_t h, bool recalcdeg) {
    if (np < 2) return;
    trectangle r;
    getrectangularhull(r, recalcdeg);
    for (int32_t i = 1; i <= np; ++i) {
        tnode* p = node(i);
        if (!p->getavailable()) continue;
        p->x = fillaxis(p->x, r.left, r.right, leftmargin, w - rightmargin);
        p->y = fillaxis(p->y, r.top, r.bottom, topmargin, h - bottommargin);
    }
    moveisolatesaside(recalcdeg);
}

// square uses the smaller side for both axes.
void TGraph::repositiontofillscreen(bool square, bool recalcdeg) {
    if (drawimage == nullptr) return;
    int32_t w = drawimage->clientwidth(), h = drawimage->clientheight();
    if (square) w = h = std::min(w, h);
    repositiontofillscreen(w, h, recalcdeg);
}

// Isolates are stacked down the left margin, each one lower by font size + size + gapy. Example:
// top margin 20 with font 11, size 8 and gap 5 gives 44, then 68.
void TGraph::moveisolatesaside(bool recalcdeg) {
    if (recalcdeg) setdeg();
    int32_t y = topmargin;
    for (int32_t i = 1; i <= np; ++i) {
        tnode* p = node(i);
        if (!p->getavailable() || p->deg > 0) continue;
        y += p->font.size + p->size + p->gapy;
        p->x = leftmargin;
        p->y = y;
    }
}

namespace {

// The minimum of a column and its spread above that minimum.
struct columnrange {
    long double min = 0;
    long double range = 0;
};

// Both are 0 for a matrix without rows.
columnrange rangeof(const tmat& m, int32_t col) {
    columnrange c;
    long double hi = 0;
    for (int32_t i = 1; i <= m.nr; ++i) {
        const long double v = m.fget(i, col);
        if (i == 1 || v < c.min) c.min = v;
        if (i == 1 || v > hi) hi = v;
    }
    c.range = hi - c.min;
    return c;
}

}  // namespace

// Columns 1 and 2 map from min..min+range onto 0..e·zoomx and 0..d·zoomy, plus the margins.
// Example: x from 0 to 10 with e 760 and zoomx 1 puts x 5 at 380 + 20 = 400. A constant column
// gets range 1, so its nodes sit at the margin. Row i goes to node dsl[i], or is skipped past
// dsl's end.
void TGraph::setcoordinates(const tmat& coord, bool square, const tdsl* dsl) {
    if (np == 0) return;
    int32_t e = canvaswidth(), d = canvasheight();
    if (square) e = d = std::min(e, d);
    columnrange cx = rangeof(coord, 1), cy = rangeof(coord, 2);
    if (cx.range == 0) cx.range = 1;
    if (cy.range == 0) cy.range = 1;
    for (int32_t i = 1; i <= coord.nr; ++i) {
        const int32_t k = dsl != nullptr ? (i <= dsl->n ? dsl->getvalue(i) : 0) : i;
        tnode* p = node(k);
        if (p == nullptr) continue;
        p->x = roundhalfeven(e * zoomx * (coord.fget(i, 1) - cx.min) / cx.range) + leftmargin;
        p->y = roundhalfeven(d * zoomy * (coord.fget(i, 2) - cy.min) / cy.range) + topmargin;
    }
}

void TGraph::importcoordinates(tmat& c) {
    if (c.rdsl.n == 0) c.rdsl.one2n(c.nr);
    const columnrange cx = rangeof(c, 1), cy = rangeof(c, 2);
    if (cx.range > 0 && cy.range > 0) {
        for (int32_t i = 1; i <= c.rdsl.n; ++i) {
            const int32_t k = c.rdsl.getvalue(i);
            if (!nodeavail(k)) continue;
            node(k)->x = roundhalfeven((c.fget(i, 1) - cx.min) * drawrect.Right / cx.range);
            node(k)->y = roundhalfeven((c.fget(i, 2) - cy.min) * drawrect.Bottom / cy.range);
        }
    }
    repositiontofillscreen(true, true);
}

// The rounded mean position of the listed nodes that exist; x and y are unchanged when none does.
void TGraph::getcentroid(const tivec& idlist, int32_t& x, int32_t& y) const {
    long double sx = 0, sy = 0;
    int32_t count = 0;
    for (int32_t i = 1; i <= idlist.n; ++i) {
        const tnode* p = node(idlist.getvalue(i));
        if (p == nullptr) continue;
        sx += p->x;
        sy += p->y;
        ++count;
    }
    if (count == 0) return;
    x = roundhalfeven(sx / count);
    y = roundhalfeven(sy / count);
}

// Each listed node moves halfway to the centroid through movetoward, erasing and redrawing as it
// goes.
void TGraph::coalesce(const tivec& idlist, double pct) {
    int32_t cx = 0, cy = 0;
    getcentroid(idlist, cx, cy);
    for (int32_t i = 1; i <= idlist.n; ++i) {
        if (tnode* p = node(idlist.getvalue(i))) p->movetoward(cx, cy, pct);
    }
}

// The older matrices count their rows from 1, row i held in block i - 1 of the row table: node i
// therefore takes row i, so that every node's row, node 1's included, lies inside the matrix
// and the layouts that read row k as node k see the node they expect.
void TGraph::xy2crd(smatrix& crd, int32_t ndim) const {
    // An unallocated matrix is sized np by ndim; an allocated one is written into as it stands.
    // Row i takes node i's coordinates.
    if (!crd.hasval()) crd.allocsize(np, ndim);
    for (int32_t i = 1; i <= np; ++i) {
        const tnode* p = node(i);
        crd.fput(i, 1, p->x);
        crd.fput(i, 2, p->y);
        if (ndim >= 3) crd.fput(i, 3, p->z);
    }
}

// Only rows up to min(np, nr) are read, as whole numbers through iget.
void TGraph::crd2xy(const smatrix& crd) {
    const int32_t rows = std::min(np, crd.nr);
    for (int32_t i = 1; i <= rows; ++i) {
        node(i)->x = crd.iget(i, 1);
        node(i)->y = crd.iget(i, 2);
    }
}

// Rescales each column on its own. A constant column goes to the midpoint: lo -2 and hi 2 give 0.
void rescalecrd(smatrix& crd, double lo, double hi) {
    for (int32_t j = 1; j <= crd.nc; ++j) {
        long double mn = 0, mx = 0;
        for (int32_t i = 1; i <= crd.nr; ++i) {
            const long double v = crd.fget(i, j);
            if (i == 1 || v < mn) mn = v;
            if (i == 1 || v > mx) mx = v;
        }
        for (int32_t i = 1; i <= crd.nr; ++i) {
            crd.fput(i, j,
                     mx > mn ? rescalevalue(crd.fget(i, j), mn, mx, lo, hi)
                             : (static_cast<long double>(lo) + hi) / 2);
        }
    }
}

void TGraph::geodesiclayout(bool /*update*/, double /*wf*/) {
    bool allones = false;
    getdist(allones);
    setdeg();
    smatrix crd;
    xy2crd(crd, 2);
    rescalecrd(crd, -2, 2);
}

// ---- TGraph: looks by attribute ----

std::vector<int32_t> classesof(const TGraph& g, int32_t a) {
    // Numbers the distinct texts of attribute a among the available nodes in order of first
    // appearance: "m", "f", "m" give 1, 2, 1. Unavailable nodes get 0. A node lacking the
    // attribute shares the class of the empty text. The views point into the nodes' own strings
    // and stay valid only during this call.
    std::vector<int32_t> cls(std::size_t(g.np) + 1, 0);
    // The texts stay in the nodes while the classes are numbered: views spare a copy each.
    static const std::string none;
    std::unordered_map<std::string_view, int32_t> number;
    number.reserve(std::size_t(g.np));
    for (int32_t i = 1; i <= g.np; ++i) {
        if (!g.nodeavail(i)) continue;
        const std::vector<std::string>& texts = g.node(i)->attribs;
        const std::string& text = a >= 0 && std::size_t(a) < texts.size() ? texts[std::size_t(a)] : none;
        const auto [it, added] = number.emplace(text, static_cast<int32_t>(number.size()) + 1);
        cls[std::size_t(i)] = it->second;
    }
    return cls;
}

// a -1 means currentattr. Each available node takes the colour and/or shape of its class number.
void TGraph::paintclasses(int32_t a, bool colors, bool shapes) {
    if (np == 0) return;
    if (a == -1) a = currentattr;
    const std::vector<int32_t> cls = classesof(*this, a);
    for (int32_t i = 1; i <= np; ++i) {
        if (!nodeavail(i)) continue;
        if (colors) node(i)->color = partitioncolor(cls[std::size_t(i)]);
        if (shapes) node(i)->shape = partitionshape(cls[std::size_t(i)]);
    }
}

// Colours only; shapes keep their current values.
void TGraph::colorbyattrib(int32_t a) {
    paintclasses(a, true, false);
}

// Shapes only; colours keep their current values.
void TGraph::shapebyattrib(int32_t a) {
    paintclasses(a, false, true);
}

// Both colour and shape come from the same class number.
void TGraph::colorandshapebyattrib(int32_t a) {
    paintclasses(a, true, true);
}

// size = lo + round(hi·(value - mn)/(mx - mn)) for each available node. Example: sizes 2..10 and
// values 0..10 give 7 for value 5 and 12 for value 10. maxsize below minsize reverses the order.
// When all values are equal, nothing changes.
void TGraph::sizebyattrib(int32_t a, int32_t minsize, int32_t maxsize) {
    if (a == -1) a = currentattr;
    if (a < 0 || a >= alist.count()) return;
    std::vector<long double> v(std::size_t(np) + 1, 0);
    bool any = false;
    long double mn = 0, mx = 0;
    for (int32_t i = 1; i <= np; ++i) {
        if (!nodeavail(i)) continue;
        v[std::size_t(i)] = getfloatdef(node(i)->getattrib(a), 0);
        if (!any || v[std::size_t(i)] < mn) mn = v[std::size_t(i)];
        if (!any || v[std::size_t(i)] > mx) mx = v[std::size_t(i)];
        any = true;
    }
    const int32_t lo = std::min(minsize, maxsize), hi = std::max(minsize, maxsize);
    const bool reversed = maxsize < minsize;
    if (!(mx - mn > 0)) return;
    for (int32_t i = 1; i <= np; ++i) {
        if (!nodeavail(i)) continue;
        const long double value = reversed ? mx + mn - v[std::size_t(i)] : v[std::size_t(i)];
        node(i)->size = lo + roundhalfeven(hi * (value - mn) / (mx - mn));
    }
}

// An unknown name changes nothing.
void TGraph::sizebyattrib(const std::string& name, int32_t minsize, int32_t maxsize) {
    const int32_t a = GetAttributePosition(name, false);
    if (a >= 0) sizebyattrib(a, minsize, maxsize);
}

// Each available node's label comes from attributelabels by node index.
void TGraph::labelbyattrib(int32_t a, int32_t d) {
    if (a < 0 || a >= alist.count()) return;
    // One text rule with the label dialog, which shows these texts before they are applied.
    const std::vector<std::string> labels = attributelabels(*this, a, d);
    for (int32_t i = 1; i <= np; ++i) {
        if (nodeavail(i)) node(i)->labeltext = labels[std::size_t(i)];
    }
}

// ---- TGraph: degrees and matrix views ----

void TGraph::setdeg() {
    // deg is the number of distinct neighbours through available ties, either direction; nodes
    // past the list's rows get 0.
    tadjlist adj;
    buildsymadj(adj);
    for (int32_t i = 1; i <= np; ++i) node(i)->deg = i <= adj.nr ? adj.nalter(i) : 0;
}

// Degrees are recomputed first, then listed by node index.
void TGraph::getdegree(tivec& d) {
    setdeg();
    std::vector<int32_t> degs;
    for (int32_t i = 1; i <= np; ++i) degs.push_back(node(i)->deg);
    setlist(d, degs);
}

namespace {

// Whether tie l joins two nodes whose IDs lie in 1..np.
bool numbered(const TLink* l, int32_t np) {
    // Rejects ties with a missing end or an end ID outside 1..np before they are used as matrix
    // rows.
    return l != nullptr && l->f != nullptr && l->t != nullptr && l->f->ID >= 1 && l->f->ID <= np &&
           l->t->ID >= 1 && l->t->ID <= np;
}

}  // namespace

// Rows are node IDs. Each available tie adds both directions and addarcifnew drops repeats, so a
// pair tied both ways counts once. A loop adds a single arc to itself.
bool TGraph::buildsymadj(tadjlist& adj) {
    errorcode = 0;
    if (!adj.allocate(np, np, 1, true, false)) return false;
    for (int32_t k = 1; k <= nl; ++k) {
        if (!linkavail(k)) continue;
        const TLink* l = links.peek(k);
        if (!numbered(l, np)) continue;
        adj.addarcifnew(l->f->ID, l->t->ID);
        adj.addarcifnew(l->t->ID, l->f->ID);
    }
    adj.nr = adj.nc = np;
    return errorcode == 0;
}

// Each available, numbered tie is passed once to addlinksym.
bool TGraph::buildsymadj(adjlist& adj) {
    errorcode = 0;
    // The older list keeps no record of its allocated size, so it is allocated afresh.
    if (adj.alloc(np, np) != 0) return false;
    adj.nr = adj.nc = np;
    for (int32_t k = 1; k <= nl; ++k) {
        if (!linkavail(k)) continue;
        const TLink* l = links.peek(k);
        if (numbered(l, np)) adj.addlinksym(l->f->ID, l->t->ID);
    }
    return errorcode == 0;
}

// Cell (from ID, to ID) is set to 1 for each available tie.
bool TGraph::buildsymadjmat(simatrix& adjmat) {
    errorcode = 0;
    if (adjmat.allocsize(np, np) != 0) return false;
    for (int32_t k = 1; k <= nl; ++k) {
        if (!linkavail(k)) continue;
        const TLink* l = links.peek(k);
        if (numbered(l, np)) adjmat.iput(l->f->ID, l->t->ID, 1);
    }
    return errorcode == 0;
}

// Rows are the chosen nodes in index order: all nodes with allnodes, else the available ones. rdsl
// lists their IDs, and cdsl maps each ID 1..np to its row, 0 when not chosen. Example: nodes 1 and
// 3 of 3 give rdsl {1,3} and cdsl {1,0,2}. allties takes every made tie; loops never add arcs.
bool TGraph::buildadjlist(tadjlist& adj, bool needsym, bool transpose, bool allnodes,
                          bool allties) {
    errorcode = 0;
    std::vector<int32_t> ids;
    std::vector<int32_t> position(std::size_t(np) + 1, 0);  // by node ID
    for (int32_t i = 1; i <= np; ++i) {
        if (!allnodes && !nodeavail(i)) continue;
        ids.push_back(node(i)->ID);
        const int32_t id = node(i)->ID;
        if (id >= 1 && id <= np) position[std::size_t(id)] = static_cast<int32_t>(ids.size());
    }
    const int32_t n = static_cast<int32_t>(ids.size());
    if (!adj.allocate(n, n, 1, true, false)) return false;
    setlist(adj.rdsl, ids);
    setlist(adj.cdsl, std::vector<int32_t>(position.begin() + 1, position.end()));
    for (int32_t k = 1; k <= nl; ++k) {
        const TLink* l = links.peek(k);
        if (!(allties ? l != nullptr : linkavail(k))) continue;
        // Ties with a missing end or an end outside the numbering add no arc.
        if (!numbered(l, np) || l->f == l->t) continue;
        const int32_t pf = position[std::size_t(l->f->ID)], pt = position[std::size_t(l->t->ID)];
        if (pf == 0 || pt == 0) continue;
        if (needsym) {
            adj.addarcifnew(pf, pt);
            adj.addarcifnew(pt, pf);
        } else if (transpose) {
            adj.addarc(pt, pf);
        } else {
            adj.addarc(pf, pt);
        }
    }
    return errorcode == 0;
}

namespace {

// The available nodes numbered within 1..np, in index order, and each one's place among them
// by its number (0 for the others).
void availablenumbered(const TGraph& g, std::vector<int32_t>& members,
                       std::vector<int32_t>& position) {
    // position is indexed by node ID and holds the member's row, 0 for nodes left out.
    position.assign(std::size_t(g.np) + 1, 0);
    for (int32_t i = 1; i <= g.np; ++i) {
        if (!g.nodeavail(i) || g.node(i)->ID < 1 || g.node(i)->ID > g.np) continue;
        members.push_back(i);
        position[std::size_t(g.node(i)->ID)] = static_cast<int32_t>(members.size());
    }
}

// adj sized to the members, its row selection holding them, with the arcs of the available ties
// between the positions of their ends.
void fillactiveadjlist(TGraph& g, tadjlist& adj, const std::vector<int32_t>& members,
                       const std::vector<int32_t>& position, bool needsym) {
    // On a failed allocation no arcs are added. needsym adds both directions without repeats;
    // otherwise one arc per tie, repeats kept.
    const int32_t n = static_cast<int32_t>(members.size());
    if (!adj.allocate(n, n, 1, true, false)) return;
    setlist(adj.rdsl, members);
    for (int32_t k = 1; k <= g.nl; ++k) {
        if (!g.linkavail(k)) continue;
        const TLink* l = g.links.peek(k);
        if (!numbered(l, g.np)) continue;
        const int32_t pf = position[std::size_t(l->f->ID)], pt = position[std::size_t(l->t->ID)];
        if (pf == 0 || pt == 0) continue;
        if (needsym) {
            adj.addarcifnew(pf, pt);
            adj.addarcifnew(pt, pf);
        } else {
            adj.addarc(pf, pt);
        }
    }
}

}  // namespace

// Rows are the available nodes, with rdsl holding their indices.
bool TGraph::buildactiveadjlist(tadjlist& adj, bool needsym) {
    errorcode = 0;
    std::vector<int32_t> members;
    std::vector<int32_t> position;
    availablenumbered(*this, members, position);
    fillactiveadjlist(*this, adj, members, position, needsym);
    return errorcode == 0;
}

// Members are the tie ends in the order they first appear by tie number: ties 3→5 then 2→3 give
// rows 3, 5, 2. A loop's node is a member too.
bool TGraph::buildactivenonisolateadjlist(tadjlist& adj, bool needsym) {
    errorcode = 0;
    std::vector<int32_t> members;
    std::vector<int32_t> position(std::size_t(np) + 1, 0);
    for (int32_t k = 1; k <= nl; ++k) {
        if (!linkavail(k)) continue;
        const TLink* l = links.peek(k);
        if (!numbered(l, np)) continue;
        for (const tnode* e : {l->f, l->t}) {
            if (position[std::size_t(e->ID)] != 0) continue;
            members.push_back(e->ID);
            position[std::size_t(e->ID)] = static_cast<int32_t>(members.size());
        }
    }
    fillactiveadjlist(*this, adj, members, position, needsym);
    return errorcode == 0;
}

// Cell (from, to) holds weight relnum, 0 where the tie lacks it, over rows of available nodes.
// activeonly takes available ties only; otherwise every made tie with numbered ends counts. sym
// other than sy_none symmetrizes afterwards.
bool TGraph::buildvalued(tsmat& mat, int32_t relnum, symtype sym, bool activeonly) {
    errorcode = 0;
    std::vector<int32_t> members;
    std::vector<int32_t> position;
    availablenumbered(*this, members, position);
    const int32_t n = static_cast<int32_t>(members.size());
    if (!mat.allocate(n, n, 1, true, true)) return false;
    setlist(mat.rdsl, members);
    for (int32_t k = 1; k <= nl; ++k) {
        const TLink* l = links.peek(k);
        if (activeonly ? !linkavail(k) : !numbered(l, np)) continue;
        if (!numbered(l, np)) continue;
        const int32_t pf = position[std::size_t(l->f->ID)], pt = position[std::size_t(l->t->ID)];
        if (pf == 0 || pt == 0) continue;
        mat.fput(pf, pt, l->getweight(relnum));
    }
    if (sym != sy_none) mat.symmetrize(sym);
    return errorcode == 0;
}

// The valued matrix restricted to available ties.
bool TGraph::buildactivevaluedmatrix(tsmat& mat, int32_t relnum, symtype sym) {
    return buildvalued(mat, relnum, sym, true);
}

// The valued matrix over every made tie with numbered ends.
bool TGraph::buildvaluedmatrix(tsmat& mat, int32_t relnum, symtype sym) {
    return buildvalued(mat, relnum, sym, false);
}

// z sized to the members (node indices) with their keys as labels; an arc (from, to) for each
// available tie among them, and (to, from) as well when the tie is sym; rows sorted, repeats
// dropped.
bool TGraph::fillarcs(tadjlist& z, const std::vector<int32_t>& members) {
    // Rows are the members in the given order, and each node's key names both its row and its
    // column.
    const int32_t n = static_cast<int32_t>(members.size());
    if (!z.allocate(n, n, 1, true, true)) return false;
    setlist(z.rdsl, members);
    std::vector<int32_t> position(std::size_t(np) + 1, 0);
    for (int32_t p = 1; p <= n; ++p) {
        const tnode* v = node(members[std::size_t(p - 1)]);
        if (v->ID >= 1 && v->ID <= np) position[std::size_t(v->ID)] = p;
        z.rdvn.safesetvalue(p, v->key);
        z.cdvn.safesetvalue(p, v->key);
    }
    for (int32_t k = 1; k <= nl; ++k) {
        if (!linkavail(k)) continue;
        const TLink* l = links.peek(k);
        if (!numbered(l, np)) continue;
        const int32_t pf = position[std::size_t(l->f->ID)], pt = position[std::size_t(l->t->ID)];
        if (pf == 0 || pt == 0) continue;
        z.addarc(pf, pt);
        if (l->sym) z.addarc(pt, pf);
    }
    sortarcs(z);
    return errorcode == 0;
}

// Builds the arcs first and converts only when they succeeded.
bool TGraph::fillmatrix(timat& m, const std::vector<int32_t>& members) {
    tadjlist z;
    return fillarcs(z, members) && arcstomatrix(z, m);
}

namespace {

// The indices of the nodes that nodeavail accepts, in index order.
std::vector<int32_t> availablenodes(const TGraph& g) {
    std::vector<int32_t> members;
    for (int32_t i = 1; i <= g.np; ++i)
        if (g.nodeavail(i)) members.push_back(i);
    return members;
}

}  // namespace

// Rows and columns are the available nodes, joined by available ties.
bool TGraph::getadjacencymatrix(timat& m, bool /*sym*/) {
    errorcode = 0;
    return fillmatrix(m, availablenodes(*this));
}

// The same view kept as a sorted arc list instead of a matrix.
bool TGraph::getadjacencyarcs(tadjlist& z) {
    errorcode = 0;
    return fillarcs(z, availablenodes(*this));
}

// Every node is a row, unavailable ones too, but only available ties add arcs.
bool TGraph::getfulladjacencymatrix(timat& m, bool /*sym*/) {
    errorcode = 0;
    std::vector<int32_t> members;
    for (int32_t i = 1; i <= np; ++i) members.push_back(i);
    return fillmatrix(m, members);
}

// Example: alters 4, 2, 4 become 2, 4 with count 2. Cells past the new count keep old values but
// are no longer counted.
void sortarcs(tadjlist& z) {
    for (int32_t i = 1; i <= z.nr; ++i) {
        const int32_t k = z.nalter(i);
        if (k < 2) continue;
        // Row i holds its count in cell 0 and its alters in cells 1..k.
        arrayofinteger& row = z.cell[std::size_t(i)];
        const auto first = row.begin() + 1;
        std::sort(first, first + k);
        row[0] = static_cast<int32_t>(std::unique(first, first + k) - first);
    }
}

// A 1 for each arc, with the row selection and the row and column names copied over.
bool arcstomatrix(const tadjlist& z, timat& m) {
    if (!m.allocate(z.nr, z.nc, 1, true, true)) return false;
    m.rdsl.copytivec(z.rdsl);
    m.rdvn.copy(z.rdvn);
    m.cdvn.copy(z.cdvn);
    for (int32_t i = 1; i <= z.nr; ++i)
        for (int32_t p = 1; p <= z.nalter(i); ++p) m.iput(i, z.getalter(i, p), 1);
    return true;
}

// Rows follow buildactivenonisolateadjlist's order of first appearance; each arc sets a 1.
bool TGraph::buildactivenonisolateadjacencymatrix(timat& a, bool needsym) {
    tadjlist adj;
    if (!buildactivenonisolateadjlist(adj, needsym)) return false;
    const int32_t n = adj.nr;
    a.allocate(n, n, 1, true, true);
    a.rdsl.copytivec(adj.rdsl);
    for (int32_t i = 1; i <= n; ++i) {
        for (int32_t k = 1; k <= adj.nalter(i); ++k) a.iput(i, adj.getalter(i, k), 1);
    }
    return errorcode == 0;
}

// Only the tie's own active flag is tested, not alive or its ends' availability. A tie counts when
// both ends' IDs give positive places through idlist.ilookup.
bool TGraph::getadjacencymatrix(timat& m, const tivec& idlist) {
    errorcode = 0;
    const int32_t n = idlist.n;
    m.allocate(n, n, 1, true, true);
    for (int32_t k = 1; k <= nl; ++k) {
        const TLink* l = links.peek(k);
        if (l == nullptr || !l->active || l->f == nullptr || l->t == nullptr) continue;
        const int32_t pf = idlist.ilookup(l->f->ID), pt = idlist.ilookup(l->t->ID);
        if (pf > 0 && pt > 0) m.iput(pf, pt, 1);
    }
    return errorcode == 0;
}

// A fresh tie index is built on every call; for many egos, one tegonetworks reused costs less.
bool TGraph::getegonet(timat& m, int32_t ego, bool sym) {
    errorcode = 0;
    tadjlist z;
    return tegonetworks(*this).build(z, ego, sym) && arcstomatrix(z, m);
}

// A counting sort of tie numbers by end node. The first pass counts each end (a loop once), prefix
// sums turn counts into start offsets, and the second pass places tie numbers, so node v's ties
// lie in ties_[first_[v]..first_[v+1]). Example: ties 1→2 and 2→3 give first_ {0,0,1,3,4}.
// position_ is scratch for build.
tegonetworks::tegonetworks(const TGraph& g) : g_(g), first_(std::size_t(g.np) + 2, 0) {
    const auto each = [&g](const auto& visit) {
        for (int32_t k = 1; k <= g.nl; ++k) {
            if (!g.linkavail(k)) continue;
            const TLink* l = g.links.peek(k);
            if (!numbered(l, g.np)) continue;
            visit(l->f->ID, k);
            if (l->t != l->f) visit(l->t->ID, k);
        }
    };
    each([this](int32_t v, int32_t) { ++first_[std::size_t(v) + 1]; });
    for (std::size_t v = 1; v < first_.size(); ++v) first_[v] += first_[v - 1];
    ties_.resize(std::size_t(first_.back()));
    std::vector<int64_t> next(first_.begin(), first_.end() - 1);
    each([this, &next](int32_t v, int32_t k) { ties_[std::size_t(next[std::size_t(v)]++)] = k; });
    position_.assign(std::size_t(g.np) + 1, 0);
}

// Members are ego, then each neighbour in the order its ties appear, either direction. Each tie
// among members becomes one arc from its from end, and sym adds the reverse. position_ is cleared
// again before returning, so the next build starts clean. A node not in the graph gives false.
bool tegonetworks::build(tadjlist& z, int32_t ego, bool sym) const {
    if (g_.node(ego) == nullptr) return false;
    std::vector<int32_t> members{ego};
    position_[std::size_t(ego)] = 1;
    const auto tiesof = [this](int32_t v) {
        return std::span<const int32_t>(ties_.data() + first_[std::size_t(v)],
                                        ties_.data() + first_[std::size_t(v) + 1]);
    };
    const auto join = [&](int32_t v) {
        if (position_[std::size_t(v)] != 0) return;
        members.push_back(v);
        position_[std::size_t(v)] = static_cast<int32_t>(members.size());
    };
    for (int32_t k : tiesof(ego)) {
        const TLink* l = g_.links.peek(k);
        if (l->f->ID == ego) join(l->t->ID);
        if (l->t->ID == ego) join(l->f->ID);
    }
    const int32_t n = static_cast<int32_t>(members.size());
    const bool sized = z.allocate(n, n, 1, true, true);
    if (sized) {
        setlist(z.rdsl, members);
        for (int32_t p = 1; p <= n; ++p) {
            const std::string& key = g_.node(members[std::size_t(p - 1)])->key;
            z.rdvn.safesetvalue(p, key);
            z.cdvn.safesetvalue(p, key);
        }
        // Every tie between members once, from its from end.
        for (int32_t p = 1; p <= n; ++p) {
            const int32_t u = members[std::size_t(p - 1)];
            for (int32_t k : tiesof(u)) {
                const TLink* l = g_.links.peek(k);
                const int32_t pt = position_[std::size_t(l->t->ID)];
                if (l->f->ID != u || pt == 0) continue;
                z.addarc(p, pt);
                if (sym) z.addarc(pt, p);
            }
        }
        sortarcs(z);
    }
    for (int32_t v : members) position_[std::size_t(v)] = 0;
    return sized && errorcode == 0;
}

// Sets the dist of every available tie; unavailable ties keep their previous dist.
void TGraph::getdist(bool& allones) {
    // The two ends of an available tie are neighbours in the symmetric list of the available
    // ties, so their distance is 1, or 0 for a loop: no search is needed.
    allones = true;
    for (int32_t k = 1; k <= nl; ++k) {
        if (!linkavail(k)) continue;
        TLink& l = links[k];
        l.dist = l.f == l.t ? 0.0F : 1.0F;
        if (l.dist != 1) allones = false;
    }
}

// ---- Node-properties table ----

bool TGraph::buildNodepropertiesdataset(tclientdataset& ds) const {
    // Declares the full column set but fills only NodeKey (the node index) and UserId (attribute
    // 0), one row for each available node.
    ds.addfield("NodeKey", ftInteger);
    ds.addfield("UserId", ftString, 25);
    ds.addfield("CoordsX", ftInteger);
    ds.addfield("CoordsY", ftInteger);
    ds.addfield("MarkerSize", ftInteger);
    ds.addfield("MarkerColor", ftString, 25);
    ds.addfield("MarkerShape", ftString, 25);
    ds.addfield("RimSize", ftInteger);
    ds.addfield("RimColor", ftString, 25);
    ds.addfield("CaptionSize", ftInteger);
    ds.addfield("CaptionColor", ftString, 25);
    ds.addfield("CaptionOffsetX", ftInteger);
    ds.addfield("CaptionOffsetY", ftInteger);
    ds.setindexfield("NodeKey");
    for (int32_t i = 1; i <= np; ++i) {
        if (!nodeavail(i)) continue;
        ds.append();
        ds.setinteger("NodeKey", i);
        ds.setstring("UserId", node(i)->getattrib(0));
    }
    return true;
}

// The node-properties table built as above, written to fn as XML.
void TGraph::saveasxml(const std::string& fn) const {
    tclientdataset ds;
    buildNodepropertiesdataset(ds);
    ds.savetoxml(fn);
}

}  // namespace gravlin
