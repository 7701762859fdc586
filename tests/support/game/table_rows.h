#pragma once

#include <string_view>

#include "data/config_type.h"

/// Adds rows that only a test needs to a table of the running game, until the tables are loaded again.
/// The first line names the columns; blanks around a line are dropped. Add an item's Material row before its kind's.
void AddTableRows(eGameConfigType eType, std::string_view szLines);
