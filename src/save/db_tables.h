#pragma once

#include <string>

#include "save/db_game_world.h"

/// The bytes of an SQLite file that holds the image. It throws on any error, and when the image has no DBData node.
std::string WriteDatabase(const sDBGameWorld& world);

/// The image in such a file. Missing tables and columns keep their defaults; a damaged file, or one without the table
/// DBData, throws.
sDBGameWorld ReadDatabase(std::string bytes);

/// The DBData row alone.
std::optional<DDBContent::sDBNode_DBData> ReadDatabaseHead(std::string bytes);
