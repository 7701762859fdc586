#pragma once

#include <functional>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/ordered_map.h"

// Work that a scene's script functions do alike whether one player plays or two.

/// Adds loot to that character's bag, each material with its change event and its tip, in the order it dropped.
void GiveDropTo(int nCustomID, const engine::OrderedMap<int, int>& dicDrop);

/// A boss has fallen: the trophy at the counts that earn one, the count shown where it fell, then the kill counted.
/// A boss without its kill-count or unit row is counted without either notice.
void CountBossKill(int nBossID, engine::Vec3 v3Pos);

/// The spots that a scripted creature may move to: its own place first, then, for each direction `fGapAngle` degrees
/// apart going clockwise from its facing turned by `nStartAngle`, the spot `fDist` away when `isFree` allows it. A gap
/// of 0 or less tries no direction, and no more than 360 are tried.
std::vector<engine::Vec2> SpotsAround(engine::Vec2 v2Pos, engine::Vec2 v2Right, float fDist, float fGapAngle,
                                      int nStartAngle, const std::function<bool(engine::Vec2)>& isFree);
