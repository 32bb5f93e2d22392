// The readers of a DL file's data section: one reader per data format, written once over a
// small target (sizes, set, add, label lists, level label) so that the newer matrices and the
// older matrix share one grammar. The header (datasets/udlformat.h) has been read; the input
// stands at the data.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "lib/utextio.h"

namespace gravlin {

class tmat;
class tstrvec;

// The data section: the words the header found after its data keyword (as one line), then
// the file's lines. Reading past the end behaves as the runtime's readers do.
class dlinput {
public:
    // f is open and stays the caller's.
    dlinput(textrec& f, const std::string& firstline);

    bool readchar(char32_t& c);
    bool peekchar(char32_t& c);
    bool eof();
    // Skips characters of codes 0-32, then eof().
    bool seekeof();
    // The rest of the current line; "" at the end.
    std::string readln();
    // readtoken, readreal, readint and readcontinuedline of lib/utextfile.h over this input.
    std::string readtoken();
    long double readreal();
    int32_t readint();
    std::string readcontinuedline();
    const std::string& name() const { return f_.name(); }

    // Whether a number was asked for after the end of the data.
    bool ranout() const { return ranout_; }

    // A pile-sort respondent's name met after the one being read: the next call's.
    std::string pendingname;

private:
    textrec& f_;
    std::string first_;
    std::size_t pos_ = 0;
    bool ranout_ = false;
};

// The matrix a reader fills. Positions are 1-based; labels are held 1-based (element 0
// unused).
class dltarget {
public:
    virtual ~dltarget() = default;
    virtual int32_t nr() const = 0;
    virtual int32_t nc() const = 0;
    // The number of nodes: the smaller of nr and nc when both are positive.
    int32_t n() const;
    // New used sizes within the allocation (shrinking after a list read).
    virtual void setsize(int32_t xnr, int32_t xnc) = 0;
    // Grows the allocation to at least xnr x xnc zero cells and sets the sizes; false when
    // refused.
    virtual bool growto(int32_t xnr, int32_t xnc) = 0;
    virtual long double get(int32_t i, int32_t j) const = 0;
    virtual void set(int32_t i, int32_t j, long double x) = 0;
    // The cell grows by x; a missing cell takes x.
    virtual void add(int32_t i, int32_t j, long double x) = 0;
    // Cells j1..j2 of row i := x (nothing when j1 > j2). Past the end of the data a reader marks
    // whole rows missing this way: a Single matrix fills them, others take a set per cell.
    virtual void setrow(int32_t i, int32_t j1, int32_t j2, long double x);
    virtual std::vector<std::string> rowlabels() const = 0;
    virtual std::vector<std::string> collabels() const = 0;
    virtual void setrowlabels(const std::vector<std::string>& labels) = 0;
    virtual void setcollabels(const std::vector<std::string>& labels) = 0;
    virtual void setrowlabel(int32_t i, const std::string& s) = 0;
    virtual void setcollabel(int32_t j, const std::string& s) = 0;
    virtual void setlevellabel(int32_t k, const std::string& s) = 0;

    // The older containers' readers: BLOCKMATRIX without N and probability (every D word a
    // diagonal list), EDGELIST1 mirrored only when square, WORDLIST adding whole numbers.
    bool older = false;
};

// A target over a matrix of the tmat family (its current relation).
class tmatdltarget : public dltarget {
public:
    explicit tmatdltarget(tmat& m) : m_(m) {}
    int32_t nr() const override;
    int32_t nc() const override;
    void setsize(int32_t xnr, int32_t xnc) override;
    bool growto(int32_t xnr, int32_t xnc) override;
    long double get(int32_t i, int32_t j) const override;
    void set(int32_t i, int32_t j, long double x) override;
    void add(int32_t i, int32_t j, long double x) override;
    void setrow(int32_t i, int32_t j1, int32_t j2, long double x) override;
    std::vector<std::string> rowlabels() const override;
    std::vector<std::string> collabels() const override;
    void setrowlabels(const std::vector<std::string>& labels) override;
    void setcollabels(const std::vector<std::string>& labels) override;
    void setrowlabel(int32_t i, const std::string& s) override;
    void setcollabel(int32_t j, const std::string& s) override;
    void setlevellabel(int32_t k, const std::string& s) override;

private:
    tmat& m_;
};

// Cells j1..j2 of a row of Single cells whose column 1 is at row := x. False, with nothing
// written, when the row is null or j1..j2 is not within 1..rowlength.
bool fillsinglerow(void* row, int32_t rowlength, int32_t j1, int32_t j2, long double x);

// The texts 1..n of v, 1-based (element 0 empty); only element 0 when v holds no cells.
std::vector<std::string> labeltexts(const tstrvec& v);

// The labels a shared label list starts from: the target's row labels, or its column labels
// when it has none.
std::vector<std::string> startlabels(const dltarget& t);

// Labels in first-appearance order with an exact, case-sensitive index beside them; empty
// labels are never added.
class dllabellist {
public:
    dllabellist() = default;
    // Starts from given labels (1-based; element 0 ignored).
    explicit dllabellist(const std::vector<std::string>& labels);
    // The position of s, appended when new; 0 for an empty s.
    int32_t addifnew(const std::string& s);
    int32_t find(const std::string& s) const;
    int32_t count() const { return static_cast<int32_t>(labels_.size()) - 1; }
    // 1-based, cut to at most n labels.
    std::vector<std::string> first(int32_t n) const;

private:
    std::vector<std::string> labels_{std::string()};
    std::unordered_map<std::string, int32_t> index_;
};

// The item check of numbers mode: the position of an integer word in 1..limit; otherwise the
// box "ERROR: Item [" + word + "] is not a number between 1 and " + limit + "." with OK (0:
// skip the item) and Cancel (0 and errorcode 1).
int32_t checkdlitem(const std::string& word, int32_t limit);

// Reads one matrix of the data section into t with the reader of format. Matrix labels
// embedded: the first word of the data (formats other than 25 to 27) becomes level label
// matnum. Format 4 is read by the general node-list reader (lines up to "!" or ";", one shared
// label list, numbers checked against the number of nodes; more labels than nodes are listed in
// a box and written to "Import diagnostics.txt" in the current folder). Codes 7, 23, 24, 29 and
// 30 read nothing. Returns errorcode.
int16_t readdldata(dlinput& in, dltarget& t, bool symmetrize, int32_t format, bool ell, bool ecl,
                   bool erl, bool diagonal, int32_t matnum);

// The two node-list readers of format 4. Messages go to msgs; both return errorcode.
int16_t readnodelistlabels(dlinput& in, dltarget& t, bool symmetrize, bool erl, bool ecl,
                           std::vector<std::string>& msgs);
int16_t readnodelistnumbers(dlinput& in, dltarget& t, bool symmetrize,
                            std::vector<std::string>& msgs);

}  // namespace gravlin
