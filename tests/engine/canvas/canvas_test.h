#pragma once

#include "engine/canvas/canvas.h"
#include "support/engine_test.h"
#include "support/player.h"

/// A canvas over a screen of 1920 by 1080, in a game that is paused.
class CanvasTest : public EngineTest {
protected:
    CanvasTest() { engine::Time::SetScale(0); }

    engine::Node& Show(std::string_view yaml) { return Spawn(yaml, &screen); }
    engine::Node& Named(std::string_view name) { return *screen.Find(name); }
    engine::Rect PlaceOf(std::string_view name) { return Named(name).GetRect().WorldRect(); }

    engine::Node& screen = Spawn("{Canvas: {}, CanvasScaler: {}}");
    Player player{running};
};
