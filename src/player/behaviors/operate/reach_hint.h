#pragma once

#include "engine/base/math.h"

class CEntity;

/// A swing of a weapon that met nothing, with a tree or a rock ahead that only a tool works: a tip says how it is
/// worked, from closer when it is out of reach; with a pine, an oak or a maple ahead that is only scenery, that only
/// the pines marked with a rag come down. A tip at most every few seconds.
void HintAtWorkAhead(CEntity* pEntity, engine::Vec2 v2From, engine::Vec2 v2Facing);
