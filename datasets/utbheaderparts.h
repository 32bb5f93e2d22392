// What the two readers and writers of binary matrix datasets (datasets/uttbdataset.h and
// datasets/uttb5dataset.h) share around the byte routines of lib/uheader.h: the texts of their
// errors, the file-name and header-word forms, and the checks and label reads of a header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/ufile.h"
#include "lib/utstrvec.h"

namespace gravlin {

class tmat;

// The largest dimension a 16-bit header layout holds.
inline constexpr int32_t largest16bitdim = 32767;

// The error of a header whose dimensions cannot be read.
inline const std::string dimensionsproblem = "Problems reading data dimensions in header file";

// The error of a header this program does not know, naming the file as given.
std::string laterversiontext(const std::string& fn);

// Only the ASCII letters matter in the words a header starts with: they are upper-cased, every
// other byte stays.
std::string asciiupper(std::string text);

// File kind 'U' (either case): header and cells in one file.
bool singlefilekind(char kind);

// Reads a header's ndim dimensions (16-bit when small, else 32-bit) into dims[1..ndim]
// (dims[0] unused). Throws std::runtime_error dimensionsproblem when ndim lies outside 1..255,
// the file ends inside the block or a dimension is negative.
void readdimensionblock(ufile& f, int32_t ndim, bool small, std::vector<int32_t>& dims);

// Whether the file holds, from its position on, the cells of mat in the file's cell type, so
// that a corrupt header never sizes a matrix the data cannot fill.
bool holdsmatrixcells(ufile& f, const tmat& mat);

// Reads a header's label block of count labels in the form labtype into target. A count the
// rest of the file cannot hold is lowered first; a cut-off block keeps the labels read so far,
// and target's length is the number read (no cells when none). Time linear in the labels read.
void readlabelblock(ufile& f, tstrvec& target, int32_t count, int32_t labtype);

// Brings each of mat's row, column and level label lists that holds labels but fewer than
// mat's size (its header block was cut short) up to that size: each missing label is the one
// an unlabelled position shows, its number (after the list's prefix). Called once the data
// file is known to hold mat's cells, which backs the memory. Throws allocationerror when the
// cells cannot be had. Time linear in the labels added.
void completelabels(tmat& mat);

}  // namespace gravlin
