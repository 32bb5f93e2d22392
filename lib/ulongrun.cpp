/*
 * Lets a computation ask whether to go on, with a null run always going on.
 */
#include "lib/ulongrun.h"

namespace gravlin {

bool proceeds(tlongrun* run, int64_t done, int64_t total) {
    return run == nullptr || run->proceed(done, total);
}

}  // namespace gravlin
