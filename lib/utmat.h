// The abstract matrix of the library: rows x columns x relations (levels), with a title, a cell
// type, three label vectors, three selection lists, a missing value, free comments and listing
// flags. The base owns the shape, the labels and the selections, and every operation that can
// be written once in terms of cell access; each concrete matrix owns its cells and supplies the
// cell-access slots, allocate, deallocate and transpose.
//
// Positions are 1-based: rows 1..nr, columns 1..nc, relations 1..nm. Every row a concrete matrix
// makes has columns 0..allocnc (an adjacency list's rows are as long as their alters); column 0
// is a spare cell that no operation here reads.
//
// For the matrices built on this base: allocate sizes the cells through resizematrixcells (which
// honours allocationcap), and on failure calls allocationfailed. A class that overrides one form
// of an overloaded slot (vget, vput, vaddtona) adds `using tmat::<name>;` so that the other
// form stays visible.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/tvariant.h"
#include "lib/ucommon.h"
#include "lib/ustats.h"
#include "lib/ustringlist.h"
#include "lib/utivec.h"
#include "lib/utstrvec.h"
#include "lib/utvec.h"

namespace gravlin {

class ufile;
class textrec;
class tstreamwriter;

// Kind tag of a matrix; only the three-way Single matrix sets it.
enum matrixtype : uint8_t { mt_unknown = 0, mt_tdmat, mt_timat, mt_tsmat, mt_tsmat3 };

// The missing value a matrix writes into a cell it makes missing.
constexpr long double matrixmissing = 1E38L;

// The last, defaulted parameter of a member that hides a base slot of the same name without
// overriding it: through a base reference the slot runs. Every compiler accepts this form,
// which a ref-qualifier is not.
struct hidesslot {};

// Sizes a row store to rows 0..xnr, rows firstrow..xnr holding columns 0..xnc each and the rows
// below firstrow left empty; surviving values are kept and new cells are value-initialised.
// The whole request is checked against allocationcap first. False, with the store released,
// when a size is negative, the cap refuses or memory runs out.
template <class T>
bool resizematrixcells(std::vector<std::vector<T>>& cells, int32_t firstrow, int32_t xnr,
                       int32_t xnc) {
    if (xnr < 0 || xnc < 0) {
        std::vector<std::vector<T>>().swap(cells);
        return false;
    }
    const int64_t rows = int64_t{xnr} + 1;
    const int64_t filled = rows - (firstrow < rows ? firstrow : rows);
    const int64_t bytes = bytessum(bytesproduct(rows, sizeof(std::vector<T>)),
                                   bytesproduct(filled, int64_t{xnc} + 1, sizeof(T)));
    try {
        if (!allocationallowed(bytes)) throw std::bad_alloc();
        cells.resize(static_cast<std::size_t>(rows));
        for (int64_t i = 0; i < rows; ++i) {
            auto& row = cells[static_cast<std::size_t>(i)];
            if (i < firstrow)
                std::vector<T>().swap(row);
            else
                row.resize(static_cast<std::size_t>(xnc) + 1);
        }
        return true;
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    std::vector<std::vector<T>>().swap(cells);
    return false;
}

// The tie test of the matrices on a present value x: op 0 >, 1 >=, 2 equal within 1e-4,
// 3 <=, 4 <, 5 differing by 1e-4 or more; false for any other op.
bool tiebyoperator(long double x, int32_t op, long double cut);

// One field of the comma-separated tables: text in double quotes, a quote inside doubled.
std::string csvfield(const std::string& text);

class tmat {
public:
    std::string title;           // free title
    datatype dt = nodt;          // cell type of the concrete matrix
    matrixtype mt = mt_unknown;  // kind tag
    int32_t nr = 0;              // used rows
    int32_t nc = 0;              // used columns
    int32_t nm = 1;              // used relations (levels)
    int32_t nd = 2;              // ways of the data
    int32_t allocnr = 0;         // allocated rows (cells exist for 0..allocnr)
    int32_t allocnc = 0;         // allocated columns
    int32_t allocnm = 0;         // allocated relations
    int32_t nways = 3;           // kept for the dataset header
    int32_t nmodes = 3;          // kept for the dataset header
    tstrvec rdvn;                // row labels, named "row"
    tstrvec cdvn;                // column labels, named "column"
    tstrvec mdvn;                // relation labels, named "relation"
    tstrvec colformat;           // an optional format text per column
    tdsl rdsl;                   // row selection; empty means all rows in order
    tdsl cdsl;                   // column selection
    tdsl mdsl;                   // relation selection
    void* vptr = nullptr;        // the concrete matrix's cell array, set by its allocate
    // The missing value: a cell is valid when its value is smaller.
    tvariant vmissing = tvariant(3.4028235e38);
    int32_t currentmat = 0;       // relation that two-way access reads in a three-way matrix
    tstringlist comments;         // free comment lines; delimiter '|'
    int32_t similarities = 0;     // carried for the dataset header
    int32_t binary = 0;           // carried for the dataset header
    bool writerownumbers = true;  // listing options
    bool writecolnumbers = true;
    bool writedimensions = true;

    // An empty matrix: no cells, nr = nc = 0, nm = 1, the labels named, the comments
    // delimited by '|'.
    tmat();
    // destroyconstituents; the concrete matrix releases its own cells.
    virtual ~tmat();
    tmat(const tmat&) = delete;
    tmat& operator=(const tmat&) = delete;

    // ---- Virtual operations, in slot order ---------------------------------------------------
    // "Empty" slots do nothing in the base and give 0, false, Null, nullptr or ""; "abstract"
    // slots throw std::logic_error naming the class and the operation.

    // Appends one row labelled s holding v in column i: realloc(nr + 1, max(nc, i), true),
    // then the row labels are sized to nr. False (errorcode 1) when the cells cannot be sized.
    virtual bool addkeypair(const std::string& s, long double v, int32_t i);
    // iget(i, j) > 0.
    virtual bool adjacent(int32_t i, int32_t j) const;
    // Abstract: sizes the cells to rows up to xnr, columns 0..xnc (and levels 1..xnm), records
    // the allocated sizes, sets nr, nc, nm when setsize, zero-fills when zfill, points vptr at
    // the cells, clears errorcode and returns true; on failure allocationfailed() and false.
    virtual bool allocate(int32_t xnr, int32_t xnc, int32_t xnm, bool setsize, bool zfill);
    // allocate(xnr, xnc, nm, false, false).
    virtual bool allocateonly(int32_t xnr, int32_t xnc);
    // Sum of fget(i, j) over i = 1..nr; missing cells are added like others.
    virtual long double colsum(int32_t j, bool diagok) const;
    // copydef(m), then copyval(m) when that succeeded; true when errorcode is 0.
    virtual bool copy(const tmat& m);
    // Copies m's definition: nr, nc, nm; m's dt when the own is nodt; each of m's selection
    // lists and label vectors that holds cells (the others stay as they are); the comments.
    // False (errorcode 1) when a vector cannot be copied.
    virtual bool copydef(const tmat& m);
    // Copies the selected part of m's definition: m's empty selection lists are first filled
    // with all positions (m changes); the selected labels of each dimension, the comments;
    // nr, nc, nm := the lengths of m's lists; m's dt when the own is nodt. False (errorcode 1)
    // when a vector cannot be sized.
    virtual bool copydefdsl(tmat& m);
    // As copydef with rows and columns exchanged: nr := m.nc, nc := m.nr, the row lists and
    // labels from m's column ones and the other way round; relation list and labels as they are.
    virtual bool copydeftransposed(const tmat& m);
    // copydefdsl(m), then copyvaldsl(m) when that succeeded; true when both succeeded.
    virtual bool copydsl(tmat& m);
    // allocsize(m.nr, m.nc), then every cell of m: through variants when both have the same dt
    // (texts stay texts, a three-way source gives its current level), else through fget/fput.
    // False when the cells cannot be sized.
    virtual bool copyval(const tmat& m);
    // Fills m's empty row and column selection lists with all positions; when the allocation is
    // smaller than their lengths in either dimension, allocsize to them (otherwise the
    // dimensions are left to copydefdsl); then cell (i, j) := m's cell (rdsl[i], cdsl[j]).
    // Selected positions outside m's dimensions are not read. False (errorcode 1) on failure.
    virtual bool copyvaldsl(tmat& m);
    // Cell (j, i) := m's cell (i, j) for all of m's cells, after allocsize(m.nc, m.nr) when the
    // allocation is smaller in either dimension (otherwise the dimensions are left to
    // copydeftransposed). False when the cells cannot be sized.
    virtual bool copyvaltransposed(const tmat& m);
    // Pearson correlation of rows i and j over columns 1..nc (pairs with a missing value
    // left out); 1E38 when either row has (almost) no variance.
    virtual long double correlaterows(int32_t i, int32_t j, bool diagok) const;
    // The two cells' values differ by less than 1e-4.
    virtual bool equal(int32_t i1, int32_t j1, int32_t i2, int32_t j2) const;
    // Sizes c to nr and copies column wc into it (iget into an Integer vector, vget otherwise).
    // False when c cannot be sized.
    virtual bool extractcolumn(tvec& c, int32_t wc) const;
    // Sizes v to nc and copies row w into it through vget. False when v cannot be sized.
    virtual bool extractrow(tvec& v, int32_t w) const;
    // Empty: the cell as Extended.
    virtual long double fget(int32_t i, int32_t j) const;
    // The cell of row i in the column labelled cname (case-sensitive); 1E38 when no label
    // matches, the column lies beyond nc, or i is outside 1..nr.
    virtual long double getvbcn(int32_t i, const std::string& cname) const;
    // The cell of the row labelled rname (case-sensitive) in column j; 1E38 when no label
    // matches or the row lies beyond nr.
    virtual long double getvbrn(const std::string& rname, int32_t j) const;
    // True when the cell array exists (mptr is not nil) or allocnr > 0 or allocnc > 0.
    virtual bool hasval() const;
    // Empty: the cell as Integer.
    virtual int32_t iget(int32_t i, int32_t j) const;
    // True when cell (p[i], p[j]) equals cell (i, j) within 1e-4 for all i, j in 1..n().
    virtual bool isautomorphism(const tivec& p) const;
    // Not isvalid(i, j).
    virtual bool isna(int32_t i, int32_t j) const;
    // False when not square; true when every pair (a, b), a > b, passes equal(a, b, b, a).
    virtual bool IsSymmetric() const;
    // False for a missing cell; else by op on the cell x: 0 x > cut, 1 x >= cut, 2 x equals cut
    // within 1e-4, 3 x <= cut, 4 x < cut, 5 x differs from cut by 1e-4 or more; any other op
    // false.
    virtual bool istie(int32_t i, int32_t j, int32_t op, long double cut) const;
    // vget(i, j) < vmissing, compared as variants.
    virtual bool isvalid(int32_t i, int32_t j) const;
    // For some relation k (currentmat := k = 1..nm, left at the last one tested), some
    // considered present cell differs by 1e-4 or more from both 1 and 0.
    virtual bool IsValued(bool diagok);
    // Reads the cells from an open cell file positioned at the matrix: allocates when the
    // allocation is smaller than nr x nc, then reads each row's nc cells (from column 1 of
    // rptr) with loadtyped in the matrix's own dt. True when errorcode is 0 at the end; false
    // when the cells cannot be sized or a row has no address. Read failures throw ioerror.
    virtual bool loadmat(ufile& f);
    // Empty: the address of the cell array (nullptr without cells).
    virtual void* mptr() const;
    // This matrix := a x b. When a.nc differs from b.nr the cells are freed and the result is
    // false (errorcode 1). Otherwise allocsize(a.nr, b.nc), zerofill(true), and each considered
    // cell (e, f) := the sum over l = 1..a.nc of a(e, l) * b(l, f) in long double, leaving out
    // each l where either factor is missing; 1E38 when every l is left out (also when a.nc = 0).
    // a or b may be this matrix.
    virtual bool product(const tmat& a, const tmat& b, bool diagok);
    // allocate(xnr, xnc, nm, size, false): surviving cells keep their values.
    virtual bool realloc(int32_t xnr, int32_t xnc, bool size);
    // New column j := old column o[j] for j = 1..nc; labels do not move. False (errorcode 1)
    // and nothing changed when o holds fewer than nc positions or one outside 1..nc.
    virtual bool reordercols(const tivec& o);
    // New row j := old row o[j] for j = 1..nr, in the same way.
    virtual bool reorderrows(const tivec& o);
    // col <= 0 means nc + 1; nc := max(nc, col), nr := max(nr, data's length) when data is
    // given; the allocation grows (values kept) when smaller; data (when given) into column col,
    // a non-empty format into colformat[col], a non-empty name into column label col. Returns
    // col; errorcode 1 and nothing stored when the cells cannot be sized.
    virtual int32_t replacecol(int32_t col, const tvec* data, const std::string& format,
                               const std::string& name);
    // Empty: resizes each row to columns 0..newnc.
    virtual bool resizerowsto(int32_t newnc, bool changenc);
    // Sum of fget(i, j) over j = 1..nc; missing cells are added like others.
    virtual long double rowsum(int32_t i, bool diagok) const;
    // Empty: the address of row i's cell in column 1.
    virtual void* rptr(int32_t i) const;
    // The two cells' variants are equal.
    virtual bool sameas(int32_t i1, int32_t j1, int32_t i2, int32_t j2) const;
    // Writes nothing, shows the box "must override" and returns false; every concrete numeric
    // matrix replaces it.
    virtual bool savemat(ufile& f);
    // Sizes each empty selection list to nr, nc or nm (holding 1..n), then savemat(f).
    virtual bool savematdsl(ufile& f);
    // The cell with 3 decimals and no padding when below 1E37, else "".
    virtual std::string sget(int32_t i, int32_t j) const;
    // Exchanges (a, b) and (b, a) for every a > b, the row and column labels and the row and
    // column selection lists; the title becomes "Transpose of " + title ("Transpose" for an
    // empty title). Throws std::runtime_error "Not square" unless nr = nc.
    virtual bool transposesquarematrix();
    // Empty: the cell as a variant; the three-way form reads relation k.
    virtual tvariant vget(int32_t i, int32_t j) const;
    virtual tvariant vget(int32_t k, int32_t i, int32_t j) const;
    // iput(i, j, 1).
    virtual void addtie(int32_t i, int32_t j);
    // Appends x's rows: reallocsize(nr + x.nr, nc) (values kept), the row labels sized to the
    // new nr, appended row r0 + i taking x's row label i and x's cells in columns 1..nc;
    // columns beyond x.nc become 0. False when the cells or labels cannot be sized.
    virtual bool appendrows(const tmat& x);
    // nr = nc = nm = 0, nd = 2, then zerofill(true).
    virtual void clear();
    // vput(toi, toj, vget(fromi, fromj)).
    virtual void copycell(int32_t toi, int32_t toj, int32_t fromi, int32_t fromj);
    // Sizes v to nr and copies column c into it through vget. False when v cannot be sized.
    virtual bool copycol2vec(tvec& v, int32_t c) const;
    // Sizes v to nc and copies row r into it through vget. False when v cannot be sized.
    virtual bool copyrow2vec(tvec& v, int32_t r) const;
    // c <= 0 means nc + 1. Grows the allocation to c columns when needed (values kept,
    // dimensions unchanged), nc := max(nc, c), then (i, c) := v.fget(i) for i = 1..nr (v holds
    // at least nr cells). False (errorcode 1) when the cells cannot be sized.
    virtual bool copyvec2col(const tvec& v, int32_t c);
    // When r > nr grows to r rows (dimensions set, values kept); then (r, j) := v's cell j for
    // j = 1..nc through vget (v holds at least nc cells). False when the cells cannot be sized.
    virtual bool copyvec2row(const tvec& v, int32_t r);
    // Abstract: frees the cells; allocnr = allocnc = 0.
    virtual void deallocate();
    // Removes column c (1..nc): later columns move one left, nc - 1, and column label c is
    // deleted when the column labels hold it. The allocation is kept.
    virtual void deletecol(int32_t c);
    // Removes row r (1..nr) in the same way.
    virtual void deleterow(int32_t r);
    // (The "done" slot has no counterpart: owners release matrices by destroying them.)
    // Releases the label vectors, the selection lists, the column formats and the comments,
    // swallowing any exception. A concrete matrix releases its own cells.
    virtual void destroyconstituents();
    // Elementwise product: allocate(a.nr, a.nc, nm, true, true), then each cell := a * b, or
    // 1E38 when either is missing. Throws std::runtime_error "Matrices must same size for
    // elementwise multiplication" when a and b differ in nr or nc. a or b may be this matrix.
    virtual bool emult(const tmat& a, const tmat& b);
    // fput(i, j, fget(i, j) + x).
    virtual void faddto(int32_t i, int32_t j, long double x);
    // Adds x to a present cell (below 1E37); a missing cell gets x.
    virtual void faddtona(int32_t i, int32_t j, long double x);
    // fput of filler into every cell of 1..nr x 1..nc, the cells with i = j only when diagok.
    virtual void fill(long double filler, bool diagok);
    // Empty: stores x into the cell.
    virtual void fput(int32_t i, int32_t j, long double x);
    // Sizes r to nr and c to nc cells, zero-filled (their lengths n left alone), then adds
    // every considered cell (i, j) to r[i] and c[j]; missing cells are not skipped. False
    // (errorcode 1) when a vector cannot be sized.
    virtual bool getmarginals(tvec& r, tvec& c, bool diagok);
    // fput(i, j, fget(i, j) + x).
    virtual void iaddto(int32_t i, int32_t j, int32_t x);
    // Empty: stores x into the cell.
    virtual void iput(int32_t i, int32_t j, int32_t x);
    // Subtracts the mean of the cells with i != j (all cells when diagok, in any matrix) from
    // each of those cells that is present.
    virtual void meancenter(bool diagok);
    // fill(1E38, diagok).
    virtual void nafill(bool diagok);
    // Every considered cell whose value x passes the test gets newval: op 0 x > cut, 1 x >= cut,
    // 2 x equals cut within 1e-4, 3 x <= cut, 4 x < cut, 5 x != cut (exact); any other op does
    // nothing. Missing cells are tested like any value.
    virtual void recode(int32_t op, long double cut, long double newval, bool diagok);
    // Every missing cell (isna) gets newval; the cells with i = j only when diagok or the
    // matrix is not square.
    virtual void recodena(float newval, bool diagok);
    // Reverses the column order by swapcols(1, nc), swapcols(2, nc - 1), ...
    virtual void reversecols();
    // Stores x in row i of the column labelled cname when the label matches a column within nc
    // and 1 <= i <= nr.
    virtual void setvbcn(int32_t i, const std::string& cname, long double x);
    // Stores x in column j of the row labelled rname when the label matches a row within nr.
    virtual void setvbrn(const std::string& rname, int32_t j, long double x);
    // Empty in the base (filled by the Single matrix).
    virtual void sortcolsbylabel(char dir);
    virtual void sortrowsbyattribute(tvec& v, char dir);
    virtual void sortrowsbycol(int32_t c, char dir);
    virtual void sortrowsbylabel(char dir);
    // With the mean and standard deviation (divisor n) of the cells meancenter uses: when the
    // deviation is above 0, each of those cells that is present := (cell - mean) / sd.
    virtual void standardize(bool diagok);
    // Keeps the selected part: rdsl and cdsl are sorted ascending, cell (i, j) := old cell
    // (rdsl[i], cdsl[j]), row label i := old label rdsl[i], column label j := old label cdsl[j];
    // nr and nc become the two lengths (an empty list gives 0) and both lists are emptied.
    // False (errorcode 1) when the labels cannot be sized.
    virtual bool submatrix();
    // Exchanges cells (i, j) and (ii, jj) through their variants.
    virtual void swapcells(int32_t i, int32_t j, int32_t ii, int32_t jj);
    // swapcells(i, a, i, b) for every row; column labels a and b are exchanged when the column
    // labels hold them.
    virtual void swapcols(int32_t a, int32_t b);
    // Shows the box "must override"; the Single matrix fills it.
    virtual void swaprows(int32_t a, int32_t b);
    // Abstract: the matrix becomes its transpose.
    virtual bool transpose();
    // Adds x to a present cell (its variant not Null and below 1E37); otherwise stores x. The
    // three-way form acts on cell (k, i, j). A text that is not a number throws
    // std::runtime_error.
    virtual void vaddtona(int32_t i, int32_t j, const tvariant& x);
    virtual void vaddtona(int32_t k, int32_t i, int32_t j, const tvariant& x);
    // Empty: stores a variant into the cell; the three-way form into relation k.
    virtual void vput(int32_t i, int32_t j, const tvariant& x);
    virtual void vput(int32_t k, int32_t i, int32_t j, const tvariant& x);
    // iput(i, j, 0) into every cell of 1..nr x 1..nc, the cells with i = j only when diagok.
    virtual void zerofill(bool diagok);

    // ---- Allocation entry points (each true on success; alloc zero-fills, realloc keeps) ----

    bool alloc(int32_t xnr, int32_t xnc);                          // (nm, false, true)
    bool alloc(int32_t xnr, int32_t xnc, bool size);               // (nm, size, true)
    bool alloc(int32_t xnr, int32_t xnc, int32_t xnm);             // (xnm, false, true)
    bool alloc(int32_t xnr, int32_t xnc, int32_t xnm, bool size);  // (xnm, size, true)
    bool alloc(int32_t xn);                                        // (xn, xn, nm, false, true)
    // (xnr, xnc, nm, true, true); xnc < 0 means xnc = xnr.
    bool allocsize(int32_t xnr, int32_t xnc);
    bool allocsize(int32_t xnr, int32_t xnc, int32_t xnm);  // (xnm, true, true)
    bool reallocsize(int32_t xnr, int32_t xnc);             // (nm, true, false)
    // True at once when allocnr >= xnr and allocnc >= xnc; else
    // allocateonly(max(allocnr, xnr), max(allocnc, xnc)).
    bool allocateatleast(int32_t xnr, int32_t xnc);
    // deallocate.
    void dealloc();
    // dim 0 or 1 sizes the column labels to nc; then, while errorcode is 0, dim 0 or 2 the row
    // labels to nr and dim 0 or 3 the relation labels to nm. errorcode is cleared first and set
    // to 1 when a label vector cannot be sized; returns errorcode = 0.
    bool alloclabels(int32_t dim);

    // ---- Dimensions ----------------------------------------------------------------------------

    // Sets each of nr, nc, nm whose new value is >= 0; with labelstoo also the length of that
    // dimension's label vector when it holds cells (growing its cells with empty labels when
    // they are too few). Never touches the matrix's cells.
    void setdim(int32_t xnr, int32_t xnc, int32_t xnm, bool labelstoo);
    // setdim(xn, xn, -1, false): the matrix becomes xn x xn without any allocation.
    void setn(int32_t xn) { setdim(xn, xn, -1, false); }
    // The number of nodes: the smaller of nr and nc when both are positive, else whichever is
    // positive, else nc.
    int32_t calcn() const;
    int32_t n() const { return calcn(); }
    bool IsSquare() const { return nr == nc; }
    // 1 <= xnr <= nr and 1 <= xnc <= nc.
    bool inrange(int32_t xnr, int32_t xnc) const;
    // nr x nc x nm in 64 bits.
    int64_t ncells() const;
    // None of nr, nc, nm is above 250.
    bool smallenoughtodisplay() const;

    // ---- Cell helpers --------------------------------------------------------------------------

    // Nothing for i <= 0 or j <= 0; when (i, j) lies beyond the allocation the matrix grows to
    // max(nr, i) x max(nc, j) (dimensions set, values kept), then iput(i, j, x).
    void safeiput(int32_t i, int32_t j, int32_t x);
    // |fget(i, j)| >= 1e-7.
    bool nonzero(int32_t i, int32_t j) const;

    // ---- Whole-matrix operations ---------------------------------------------------------------
    //
    // "Considered" cells: in a square matrix the cells with i = j count only when diagok; in any
    // other matrix every cell counts.

    // Stores data (when given) in column col (col < 1 means nc + 1): nr := max(nr, data's
    // length), allocateatleast(nr, col), copyvec2col; a non-empty format goes to colformat[col]
    // and a non-empty name to column label col; nc := max(nc, col). A failure shows the error
    // box "Unable to store results for " + name; col is returned in every case.
    int32_t storecol(int32_t col, const tvec* data, const std::string& format,
                     const std::string& name);
    // storecol into the column labelled name (as the column labels' lookup finds it), or into a
    // new last column when none is; returns the column.
    int32_t storevariable(const std::string& name, const tvec* data, const std::string& format);
    // storecol(nc + 1, data, format, name).
    int32_t appendcol(const std::string& name, const tvec* data, const std::string& format);
    // k <= 0: nothing, 0. Otherwise inserts a column before k (an empty name becomes the column
    // labels' prefix + k), moving columns k..nc one right with their labels and formats, and
    // stores data (when given) in column k; returns k.
    int32_t insertcol(int32_t k, const std::string& name, const tvec* data,
                      const std::string& format);

    // Sum of the considered present cells of row i: Integer 0 when there is none, else a Double.
    tvariant getrowsum(int32_t i, bool diagok) const;
    // Sum of fget(i, j) * w.fget(j) over the considered present cells of row i, as getrowsum.
    tvariant getweightedrowsum(int32_t i, const tvec& w, bool diagok) const;
    // Statistics of the considered cells of the whole matrix, of row i over columns 1..nc, or
    // of column j over rows 1..nr (1E37 or more missing).
    tstatsrec getstats(bool diagok) const;
    tstatsrec getrowstats(int32_t i, bool diagok) const;
    tstatsrec getcolstats(int32_t j, bool diagok) const;
    // The smallest and largest considered present values, in mi and ma and as (min, max). With
    // lowerhalfonly only the cells below the diagonal are read; a non-square matrix is read
    // whole. Without any such value: (largest finite Extended, its negative).
    pairofextended getminmax(long double& mi, long double& ma, bool lowerhalfonly,
                             bool diagok) const;
    // fput(i, i, diag) for i = 1..n in a square matrix; nothing otherwise.
    void setdiagonal(long double diag);
    // Every present cell becomes thenval or elseval by istie(i, j, op, cutoff); the diagonal of
    // a square matrix by diags: 0 -> 0, 1 -> 1E38, 2 -> thenval, 3 -> elseval, 4 -> the same
    // test, any other -> 0. Missing cells stay.
    void dichotomize(int32_t op, long double cutoff, int32_t diags, long double thenval,
                     long double elseval);
    // Makes each pair (a, b), (b, a) of a square matrix agree by method; a missing cell of a
    // pair takes the other's value.
    void symmetrize(symtype method);
    // Every considered present cell lies within 1e-6 of a whole number.
    bool isintegervalued(bool diagok) const;
    // Square, and every row label equals the column label at the same position.
    bool Is1mode() const;
    // 1, 2 or -1 as 0 or 3, 1, or 2 of the label pairs (columns, rows), (columns, relations),
    // (rows, relations) are the same.
    int32_t getmodes() const;

    // ---- Text output ---------------------------------------------------------------------------

    // Comma-separated table to a text file open for output: a header of "ID" and the column
    // labels, then per row the row label and the cells' variant texts; every field in double
    // quotes (a quote inside doubled).
    void writecsv(textrec& f) const;
    // Fixed-width listing to a text file open for output, to a text writer, or to a new file fn
    // (written through a text writer). w: cell width, negative for defaultwidth, 0 computed
    // (getminwidth); d: decimals, negative for 0 in an integer-valued matrix, else
    // defaultdecimals. The named form throws std::runtime_error "ERROR: Unable to open file " +
    // fn + " for OUTPUT." when fn cannot be created.
    void displayasmatrix(textrec& f, int32_t w, int32_t d) const;
    void displayasmatrix(tstreamwriter& f, int32_t w, int32_t d) const;
    void displayasmatrix(const std::string& fn, int32_t w, int32_t d) const;
    // The cell width that fits every considered present value with d decimals (a sign place when
    // the smallest is negative) and the number num.
    int32_t getminwidth(int32_t d, int32_t num, bool diagok) const;
    // The width getminwidth gives for the extremes mi and ma (mi > ma: no value, taken as 0).
    static int32_t minwidthof(long double mi, long double ma, int32_t d, int32_t num);
    // Whether x lies within 1e-6 of a whole number, as isintegervalued asks of every cell.
    static bool wholevalue(long double x);

    // ---- Labels --------------------------------------------------------------------------------

    // The label of row i, column j or relation k: the stored text, or the vector's prefix and
    // position when there is none.
    std::string getrowlabel(int32_t i) const;
    std::string getcollabel(int32_t j) const;
    std::string getmatlabel(int32_t k) const;
    // Copies m's three label vectors (each that holds cells), then sets the relation labels'
    // length to nm. False (errorcode 1) when a label vector cannot be sized.
    bool copylabels(const tmat& m);
    // Resolves a column reference: col := 0; a text matching "alpha|row|lab" (ignoring case) is
    // true with col 0 (the row labels); an integer text sets col to its value and, when the
    // column labels hold no cells, the result is col <= their length; otherwise the text is
    // looked up among the column labels ignoring case, col becoming the position when found,
    // and the result is col > 0.
    bool trygetcol(const std::string& colstr, int32_t& col) const;
    // Fills the empty row and column selection lists, then with relationstoo the relation list,
    // with all positions (an empty list means all of them). False, with errorcode 1, when a
    // list cannot be sized.
    bool fillselections(bool relationstoo);

protected:
    // The failure of a concrete allocate: errorcode 1, allocated sizes 0, vptr nil.
    void allocationfailed();
    // The rest of a transpose whose cells are already turned: nr and nc, the allocated sizes,
    // the row and column labels and selections exchanged; the title becomes "Transpose of " +
    // title ("Transpose" for an empty title); errorcode 0.
    void transposedefinition();
    // appendrows around the cells: reallocsize(nr + x.nr, nc), the row labels sized to the new
    // nr, and for each row i of x its stored row label ("" where x has none) into row r0 + i
    // and copyrow(i, r0 + i, x.nc) for the cells. x's sizes are taken before the sizing (x may
    // be this matrix). False when the cells or the labels cannot be sized; else errorcode = 0.
    bool appendrowsby(const tmat& x,
                      const std::function<void(int32_t from, int32_t to, int32_t xcols)>& copyrow);
    // The allocate of a one-level matrix over the row store cells (rows firstrow..xnr hold
    // cells): sizes it, records the allocated sizes, sets the dimensions when setsize,
    // zero-fills when zfill and points vptr at the store.
    template <class T>
    bool allocatecells(std::vector<std::vector<T>>& cells, int32_t firstrow, int32_t xnr,
                       int32_t xnc, int32_t xnm, bool setsize, bool zfill) {
        errorcode = 0;
        if (!resizematrixcells(cells, firstrow, xnr, xnc)) {
            allocationfailed();
            return false;
        }
        allocnr = xnr;
        allocnc = xnc;
        allocnm = 1;
        if (setsize) setdim(xnr, xnc, xnm, false);
        vptr = &cells;
        if (zfill)
            for (std::size_t i = static_cast<std::size_t>(firstrow); i < cells.size(); ++i)
                std::fill(cells[i].begin(), cells[i].end(), T{});
        return true;
    }

    // Pieces shared by the fixed-width listings (the three-way matrix lists level by level).
    //
    // Width and decimals of a listing: d < 0 becomes 0 when isintegervalued(true), else
    // defaultdecimals (its absolute value when absolutedefault); then w < 0 becomes
    // defaultwidth, and w = 0 getminwidth(d, nc, true). A matrix that knows its values without
    // reading every cell may answer faster, with the same result.
    virtual void listingformat(int32_t& w, int32_t& d, bool absolutedefault) const;
    // The row-label width: the longest row label when the row labels hold cells, else the
    // number of digits of nr.
    int32_t listinglabelwidth() const;
    // The heading lines over columns first..last, each starting with margin blanks: with column
    // labels that hold cells, the column numbers (only when colnumbers) and then the labels, cut
    // into pieces of w characters, one line per piece, each piece padded on the left to w and
    // followed by a blank; without, the generated labels so; then the rule of w dashes and a
    // blank per column.
    std::vector<std::string> listingheading(int32_t first, int32_t last, int32_t margin, int32_t w,
                                            bool colnumbers) const;
    // The cells of row i over columns first..last: w blanks for a missing cell, else the value
    // with width w and d decimals; each followed by a blank. A matrix that knows its empty cells
    // may write them faster, with the same text.
    virtual std::string listingcells(int32_t i, int32_t first, int32_t last, int32_t w,
                                     int32_t d) const;

private:
    // reordercols (rows false) and reorderrows (rows true).
    bool reorderlines(const tivec& o, bool rows);
    // copydef of m, with rows and columns exchanged when transposed (m is another matrix).
    bool copydefinition(const tmat& m, bool transposed);
    // Whether cell (i, j) takes part: off the diagonal, or diagok, or the matrix is not square.
    bool considered(int32_t i, int32_t j, bool diagok) const;
    // Not isna and below 1E37, as the operations and the statistics both require.
    bool present(int32_t i, int32_t j) const;
    // Cell (toi, toj) := m's cell (fromi, fromj): through variants when both matrices have the
    // same cell type (texts stay texts), through fget/fput otherwise.
    void copycellfrom(const tmat& m, int32_t fromi, int32_t fromj, int32_t toi, int32_t toj);
    // Statistics of the considered cells of rows firstrow..lastrow, columns firstcol..lastcol,
    // row by row; a cell that is not present counts as missing.
    tstatsrec blockstats(int32_t firstrow, int32_t lastrow, int32_t firstcol, int32_t lastcol,
                         bool diagok) const;
    // Statistics of the present cells with i != j (all cells when diagok, in any matrix).
    tstatsrec centringstats(bool diagok) const;
    // Column data into column col, rows 1..nr; rows beyond data's cells are left alone.
    void storecolumndata(const tvec& data, int32_t col);
    // Hands line each line of the fixed-width listing in turn; writerform chooses the
    // text-writer layout. Nothing is held beyond the line being written.
    void writelisting(int32_t w, int32_t d, bool writerform,
                      const std::function<void(const std::string&)>& line) const;
};

}  // namespace gravlin
