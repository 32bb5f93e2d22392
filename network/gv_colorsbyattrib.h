// Colours by value: the distinct texts of a node attribute or of a tie strength, the members
// (node or link numbers) holding each, and the painting of those members with one colour per
// value. The attribute colour dialogs list and paint through these; tests call them directly.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lib/utnodelist.h"
#include "network/canvas.h"

namespace gravlin {

class TGraph;

// The values and their members. Row k + 1 of nodes lists the members whose text is lablist[k],
// in index order.
class tvaluegroups {
public:
    std::vector<std::string> lablist;
    tnodelist nodes;

    int32_t count() const { return static_cast<int32_t>(lablist.size()); }
    // The members of value k (0-based), in index order.
    std::vector<int32_t> members(int32_t k) const;
    // Empties both.
    void clear();
};

// The distinct texts sorted case-merged: ordinal order of the library's upper-case form, the
// spelling met first kept; texts are not trimmed. Texts that fold alike are one value.
// texts[m] is member m's text, members[j] the members in index order. O(n log n).
void groupsorted(const std::vector<int32_t>& members, const std::vector<std::string>& texts,
                 tvaluegroups& groups);

// The available nodes grouped by their text of attribute a, sorted case-merged.
void getnodevalues(const TGraph& g, int32_t a, tvaluegroups& groups);

// The available links grouped by the general float text of their weight in relation rel
// (the Single widened first: 0.1 reads "0.100000001490116"), sorted case-merged, so that "10"
// comes before "2".
void gettievalues(TGraph& g, int32_t rel, tvaluegroups& groups);

// The available nodes grouped by their exact text of attribute a, values in order of first
// appearance: value k is class k + 1 of the colouring by attribute (classesof).
void getfirstappearancevalues(const TGraph& g, int32_t a, tvaluegroups& groups);

// What a colour dialog paints: nothing, the node fill, the node rim (a rim narrower than 2
// becomes 2 wide), the node's label font, the link's line.
enum class tcolortarget { none, fill, rim, label, line };

// Every listed member takes c in the target's field; numbers outside the network (a list left
// from before a load) are passed by. O(members).
void paintmembers(TGraph& g, const std::vector<int32_t>& members, TColor c, tcolortarget target);

// Every member of value k takes colors[k] as paintmembers does; values without a colour are
// passed by.
void applycolors(TGraph& g, const tvaluegroups& groups, const std::vector<TColor>& colors,
                 tcolortarget target);

// After the partition palette changed: the nodes coloured again by the current attribute when
// one after "ID" is current. True when it coloured.
bool recolorbycurrentattr(TGraph& g);

}  // namespace gravlin
