// Selection lists written as text: which rows, columns, matrices or diagonals a DL file keeps
// or reads, turned into a selection list (dslvector) of positions in [low, high].
//
// The text is cut by parser's default sets (blanks, TAB, line ends, commas, semicolons, "="
// and parentheses separate; "/" and "|" stand alone; letters upper-cased; quoted text is one
// token). Items, words recognised by their first letter:
//   a               the number a
//   a TO b, a - b   a to b (descending when a > b); also written together, "a-b"
//   A..., I...      low to high
//   F n             the first n: low, low + s, ..., low + (n - 1) s
//   L n             the last n: high - (n - 1) s, ..., high
//   N...            nothing; the result is the complement of the rest within low..high
//   |               ends the text
//   anything else   low to high
// Each item may be followed by "BY s" (a word beginning with B and a number); the step is
// |s|, else the caller's step (1 for 0); a step of 0 adds nothing. Numbers are read with
// parseextended and are not checked against [low, high]; positions are stored rounded, halves
// to even, in the list's 16-bit cells. Only the exact text "NONE" gives an empty selection.
#pragma once

#include <cstdint>
#include <string>

#include "lib/uvector.h"

namespace gravlin {

// Parses text into list. A list without cells is first sized to the integer part of
// high - low + 1; it grows by 10 cells when full. A value after TO, "-", BY, F or L that is
// not a number sets errorcode 1 and ends the parse, keeping what the earlier items added; so
// does a text naming more positions than max(65536, high - low + 1), which 16-bit cells could
// not tell apart. Only a parse that reaches the end of the text or "|" takes the complement
// (after an N word) and releases the cells of an empty list. Returns errorcode.
int16_t parsedsl(const std::string& text, dslvector& list, long double low, long double high,
                 long double step);

// Refills list with the positions of low..high that are not its members, ascending; members
// outside low..high are ignored. Returns errorcode (left by the two allocations).
int16_t complementdsl(dslvector& list, int32_t low, int32_t high);
// The same within 1..n.
int16_t complementdsl(dslvector& list, int32_t n);

}  // namespace gravlin
