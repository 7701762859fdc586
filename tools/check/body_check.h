#pragma once

#include <span>
#include <string_view>

#include "check/asset_check.h"

namespace check {

/// The solid bodies of the scenery in every scene against their pictures: a body takes the foot of what is drawn, and
/// nothing beside it, the pieces of a fence that are drawn as one line leave no way between them nor past its ends,
/// and no edge of a body, on whatever node, holds Ahe up where nothing but ground and shadow is drawn.
Faults CheckBodies();

/// Where the bodies of the things drawn with these pictures, in every scene, stop her further than `within` from what
/// they draw: the same rule held closer, for the things that one walks up to about the places.
Faults CheckStopsAtPictures(std::span<const std::string_view> pictures, float within);

}  // namespace check
