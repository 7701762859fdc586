#pragma once

#include "engine/scene/schema.h"

// TODO: the bar's look and its following of a transform; only its value is declared so far.

/// A bar in the world, such as the hit points of a tree that is being felled.
class CUISliderFollow : public engine::Component {
public:
    static void Describe(engine::Schema<CUISliderFollow>& schema) { schema.Field("value", &CUISliderFollow::value); }

    /// The fill, from 0 to 1.
    float value = 1;
};
