// Portable uniform random generators of the layout code (ran1, ran3) and the two routines that
// put a selection list into random order with the runtime generator.
#pragma once

#include <cstdint>

namespace gravlin {

class dslvector;
class tdsl;

// A uniform deviate in (0, 1) from three linear congruential generators and a shuffle table of
// 97 entries. A negative seed (re)starts the generator and sets seed to 1; every later call
// passes the seed back unchanged. Started from seed -1, every run gives the same sequence.
float ran1(int32_t& seed);

// A uniform deviate in [0, 1) from a subtractive generator with its own seed, which starts at
// -3267: the first call initialises it, so every run gives the same sequence.
float ran3();

// Positions 1..list.n := 1..n; then, unless the runtime seed is 0, position i is swapped with
// position 1 + randomint(n), for i = 1..n in turn.
void randompermutation(dslvector& list);

// With the runtime seed 0 the list becomes 1..list.n; otherwise position i is swapped with
// position 1 + randomint(n), for i = 1..n in turn, permuting the current contents.
void randompermutetdsl(tdsl& list);

}  // namespace gravlin
