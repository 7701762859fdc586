#pragma once

#include "core/game_system.h"

/// The game's systems, in the order in which they are created and released.
std::vector<sGameSystemEntry> GameSystemList();
