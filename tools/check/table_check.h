#pragma once

#include "check/asset_check.h"

namespace check {

/// Lets a component's field state that it names a row: the id kind is the table's name, such as "Material" or "Buff".
void AddTableIdKinds();

/// Loads every table and finds the rows that do not load, are skipped or replace another, the cells that nothing
/// reads, and the ids, texts and pictures that do not exist. A missing template, sound, scene or look is a warning.
Faults CheckTables();

}  // namespace check
