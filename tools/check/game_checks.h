#pragma once

#include "check/asset_check.h"

namespace check {

/// Tells the running engine's registry which ids exist, for the fields that state an id kind.
void AddIdKinds();

/// The checks that need the game's own rules. What concerns one component belongs in its FindFaults instead.
Faults CheckGame();

}  // namespace check
