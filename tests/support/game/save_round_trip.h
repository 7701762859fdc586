#pragma once

#include <string>
#include <vector>

#include "save/db_game_world.h"

/// The save as it lies in the running game's data folder, read back from its file.
sDBGameWorld ReadTheSave();

/// How a save that the game wrote after it had started from another differs from that one: a line for each row lost,
/// added or changed, with its table, its key and the columns that differ. Every table of the save is compared. What
/// the game changes of its own accord between loading a save and writing the next one is left out.
std::vector<std::string> SaveRoundTripDifferences(const sDBGameWorld& loaded, const sDBGameWorld& savedAgain);
