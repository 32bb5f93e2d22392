// DL data into the older matrix: the readers of datasets/udlread.h driven through an adapter of
// `matrix`, with the older variant's differences switched on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "datasets/udlread.h"
#include "lib/utextio.h"

namespace gravlin {

class matrix;
struct dlrecord;

// A reader target over an older matrix: cells through fput and faddtona, labels in rdvn, cdvn
// and the level labels of its datafile. Sets the older flag.
class olddltarget : public dltarget {
public:
    explicit olddltarget(matrix& m);
    int32_t nr() const override;
    int32_t nc() const override;
    void setsize(int32_t xnr, int32_t xnc) override;
    bool growto(int32_t xnr, int32_t xnc) override;
    long double get(int32_t i, int32_t j) const override;
    void set(int32_t i, int32_t j, long double x) override;
    void setrow(int32_t i, int32_t j1, int32_t j2, long double x) override;
    void add(int32_t i, int32_t j, long double x) override;
    std::vector<std::string> rowlabels() const override;
    std::vector<std::string> collabels() const override;
    void setrowlabels(const std::vector<std::string>& labels) override;
    void setcollabels(const std::vector<std::string>& labels) override;
    void setrowlabel(int32_t i, const std::string& s) override;
    void setcollabel(int32_t j, const std::string& s) override;
    void setlevellabel(int32_t k, const std::string& s) override;

private:
    matrix& m_;
};

// Reads matrix k of the data section of f (open at the data, after importdlheader) into mat
// with the reader of format. firstline holds the words the header found after its data
// keyword (dlrecord.firstdataline), read before f's next line; a later level k of the same f
// continues where the last read stopped (a pile sort's next name included). With level labels
// embedded, an empty level-label vector is first sized to mat.df.nl and, for formats other than
// 25 to 27, the first data word becomes level label k. Returns errorcode: 1 when mat has no
// cells, else the reader's (see readdldata).
int16_t readdlmatrix(textrec& f, matrix& mat, int16_t k, int32_t format, bool symmetrize, bool ell,
                     bool ecl, bool erl, bool diagonal, const std::string& firstline);
// The same with the format, flags and first data line of the header record.
int16_t readdlmatrix(textrec& f, matrix& mat, int16_t k, const dlrecord& dl);

}  // namespace gravlin
