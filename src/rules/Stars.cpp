#include "rules/Stars.h"

#include <limits>

int32_t StarsAfterSolving(int32_t stars, bool solvedBefore, SolvedBy how) {
    if (solvedBefore || how == SolvedBy::WordHint)
        return stars;
    // An old record may hold any count: it keeps it and never wraps round.
    if (stars == std::numeric_limits<int32_t>::max())
        return stars;
    return stars + 1;
}
