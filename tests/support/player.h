#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>

#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"

/// Sits in front of a running engine as a player does. An engine test makes one with `Player player{running};`.
/// What cannot be done throws, which fails the test with the reason.
class Player {
public:
    explicit Player(std::optional<engine::Engine>& running) : running_(running) {}

    void Step(int frames = 1);
    void Pass(float seconds);
    /// Steps until the condition holds, and gives the seconds that it took. It throws when the limit comes first.
    float StepUntil(const std::function<bool()>& condition, float limitSeconds = 10,
                    std::source_location caller = std::source_location::current());

    /// The first shown node of this name. In "Window/Button", each name is searched below the one before.
    engine::Node& Shown(std::string_view path) const;
    bool IsShown(std::string_view path) const;

    /// The screen starts at 1920 by 1080.
    void ResizeScreen(int width, int height);
    /// Draws the frame; nothing is drawn otherwise. Row 0 is at the bottom.
    std::shared_ptr<engine::Texture> Look() const;
    /// Also saves it as build/screenshots/<name>.png.
    std::shared_ptr<engine::Texture> Screenshot(const std::string& name) const;

private:
    std::optional<engine::Engine>& running_;
};
