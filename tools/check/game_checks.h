#pragma once

#include "check/asset_check.h"

namespace check {

/// The checks that need the game's own rules. What concerns one component belongs in its FindFaults instead.
Faults CheckGame();

}  // namespace check
