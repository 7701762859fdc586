#pragma once

#include "combat/behaviours/behavior.h"

/// Walks or runs the owner to a destination along the navigation mesh.
// TODO: the walk, its speeds, turning and animations.
class CBehavior_Move final : public CBehavior {};
