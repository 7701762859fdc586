#pragma once

#include "engine/base/random.h"

/// The generator of what only varies the look of things: the pace and the moment of an idle, the first placing of a
/// raised part. It is not the game's own, so that how things look never changes what happens in play.
engine::Random& DisplayRandom();
/// Both bounds included.
int DisplayRandomInt(int nMin, int nMax);
