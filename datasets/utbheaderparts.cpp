/*
 * Implements what the binary dataset readers share: error texts, ASCII upper-casing, a file-kind
 * test and header parsing steps. `readdimensionblock` and `readlabelblock` turn read failures into
 * a thrown error or a shortened result. `holdsmatrixcells` and `datasetcellsallowed` weigh
 * declared sizes against the bytes the file has before anything is allocated. `completelabels`
 * then fills label gaps once the data is known to back the matrix.
 */
#include "datasets/utbheaderparts.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "lib/ucommon.h"
#include "lib/uheader.h"
#include "lib/ukeys.h"
#include "lib/utmat.h"

namespace gravlin {

std::string laterversiontext(const std::string& fn) {
    return "Unable to identify this type of file (" + fn +
           ") . Was it created by a later version of Tabrix?";
}

std::string asciiupper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

bool singlefilekind(char kind) {
    return kind == 'U' || kind == 'u';
}

void readdimensionblock(ufile& f, int32_t ndim, bool small, std::vector<int32_t>& dims) {
    if (ndim < 1 || ndim > 255) throw std::runtime_error(dimensionsproblem);
    // Slot 0 stays unused so `dims` lines up with 1-based dimension numbers.
    dims.assign(static_cast<std::size_t>(ndim) + 1, 0);
    try {
        for (int32_t d = 1; d <= ndim; ++d) dims[d] = small ? readi16(f) : readi32(f);
    } catch (const ioerror&) {
        throw std::runtime_error(dimensionsproblem);
    }
    for (int32_t d = 1; d <= ndim; ++d)
        if (dims[d] < 0) throw std::runtime_error(dimensionsproblem);
}

bool holdsmatrixcells(ufile& f, const tmat& mat) {
    // An `nm` below 1 counts as one matrix, so a two-dimensional header still needs its cells
    // present.
    const int64_t needed = bytesproduct(datafilebytes(f.dt, mat.nr, mat.nc), std::max(mat.nm, 1));
    return needed <= remainingbytes(f);
}

bool datasetcellsallowed(const tmat& mat, const std::string& fn) {
    loadweight load = matrixweight(mat.nr, mat.nc, mat.cellsbytes());
    load.count = mat.ncells();
    return declaredcountallowed(fn, load, datasetbytes(fn));
}

void readlabelblock(ufile& f, tstrvec& target, int32_t count, int32_t labtype) {
    // A count the rest of the header cannot hold would size a huge vector for nothing.
    const int32_t bound = labelcountbound(f, labtype, count);
    target.allocate(bound, true, true);
    int32_t read = 0;
    try {
        while (read < bound) {
            target.setvalue(read + 1, readlabel(f, labtype));
            ++read;
        }
    } catch (const ioerror&) {
        // A cut-off label block keeps the labels read so far.
    }
    // The vector shrinks to the labels actually read. For example, a bound of 10 with the file
    // ending after 6 labels leaves n = 6.
    target.allocate(read, false);
    target.n = read;
}

void completelabels(tmat& mat) {
    const std::pair<tstrvec*, int32_t> lists[] = {
        {&mat.rdvn, mat.nr}, {&mat.cdvn, mat.nc}, {&mat.mdvn, mat.nm}};
    for (const auto& [v, size] : lists) {
        // Lists with no labels, or already at full length, are left alone.
        if (!v->hasval(0) || v->n >= size) continue;
        const int32_t from = v->n;
        v->reallocate(size, true);
        // While n stays below them, getlabel gives these positions their generated label.
        for (int32_t j = from + 1; j <= size; ++j) v->setvalue(j, v->getlabel(j, 0));
        v->n = size;
    }
}

}  // namespace gravlin
