// Layouts that pull together the nodes sharing a categorical attribute value, or lying close
// on a continuous attribute: target distances between the available nodes, then passes of one
// simplex per node over the spring energy, redrawn after every pass under the Stop dialog.
#pragma once

#include <cstdint>
#include <string>

namespace gravlin {

class timat;
class tivec;
class tsmat;

// The scrunch factor typed: the separator-following conversion rounded half to even; 4 when
// the text is no number (empty, 1E37 or more, beyond the Single range, or a rounding beyond
// the Integer range).
int32_t scrunchfactor(const std::string& text);

// Targets over the nodes listed in rows: 1 between nodes whose texts of attribute attr are
// equal (exact, case-sensitive), scrunch between others, 0 on the diagonal. False when the
// matrix cannot be had. O(n^2).
bool categoricaltargets(timat& d, const tivec& rows, int32_t attr, int32_t scrunch);

// Targets over the nodes listed in rows from the values of attribute attr (getfloatdef, 0 for
// no number): |vi - vj| + 0.01 stretched onto 1..np + 1 by the off-diagonal range (taken as 1
// below 0.0001), np the network's node count; 0 on the diagonal. False when the matrix cannot
// be had. O(n^2).
bool continuoustargets(tsmat& d, const tivec& rows, int32_t attr);

// The group layouts run from the dialogs. attrname is looked up without being created: an
// unknown name (the dialog's prompt included) ends the run before anything changes. Fewer than
// 2 available nodes, or storage that cannot be had, also end it quietly. The Stop dialog shows
// during the passes and goes at the end, and the stop flag is cleared, on every exit. The
// tolerances are set for the run and left set. configuration receives the final coordinates
// (row k the k-th available node). Returns the number of passes run, 0 when none ran.
int32_t rungroupbycategory(const std::string& attrname, const std::string& scrunchtext,
                           tsmat& configuration);
int32_t rungroupbycontinuous(const std::string& attrname, tsmat& configuration);

}  // namespace gravlin
