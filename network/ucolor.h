// Class colours: the partition palette that turns a class number into a colour, the swatch
// colours the attribute colour dialogs start from, and the text form of a colour used by the
// table exports.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "network/canvas.h"

namespace gravlin {

// The 18 class colours, positions 0 to 17; the partition colours dialog edits them.
extern std::array<TColor, 18> partitionpalette;

// The palette colour of class k: position k mod 18, taken as the non-negative remainder, so
// class -1 has position 17.
TColor partitioncolor(int32_t k);

// The first colours the attribute colour dialogs offer: entry i mod m (the non-negative
// remainder) of a table of 161 named colours, the sixteen standard ones and a few more first.
// The ordinary set uses m = 15, the extended set m = 161; an m outside 1..161 counts as 161.
TColor swatchcolor(int32_t i, int32_t m);

// Six upper-case hexadecimal digits: the red, green and blue bytes of c, red first. A system
// colour is first resolved to the colour it draws as.
std::string colortohex(TColor c);

}  // namespace gravlin
