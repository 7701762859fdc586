#pragma once

#include "engine/base/object.h"
#include "engine/base/signal.h"

namespace engine {
class Slider;
}

/// A bar over a creature that fills from empty to full while it works at something, and what happens once it is full.
/// The bar is hidden whenever nothing is filling it.
class CProgressFill : public engine::Object {
public:
    /// Shows the bar, stops any fill under way, empties it and fills it evenly over `fSeconds`. Nothing without a bar:
    /// the work is then never done.
    void Start(engine::Slider* pBar, float fSeconds, engine::Callback<> onFull);
    /// Stops the fill, keeping the bar where it is, and hides it.
    void Stop(engine::Slider* pBar);

private:
    void OnFull();

    engine::Callback<> m_onFull;
};
