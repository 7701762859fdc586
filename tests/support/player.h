#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/scene/engine.h"
#include "engine/scene/node.h"

/// Where the pointer can go: a shown node, given as itself or by a path for `Player::Shown`, or a point of the screen.
struct Spot {
    Spot(const char* nodePath) : path(nodePath) {}
    Spot(std::string nodePath) : path(std::move(nodePath)) {}
    Spot(engine::Node& shown) : node(&shown) {}
    Spot(engine::Vec2 pixels) : point(pixels) {}

    std::string path;
    engine::Node* node = nullptr;
    std::optional<engine::Vec2> point;
};

/// Sits in front of a running engine as a player does. An engine test makes one with `Player player{running};`.
/// What cannot be done throws, which fails the test with the reason.
namespace engine {
class Text;
}  // namespace engine

/// The words of a label as they are drawn, without tags: of a line being revealed, only its first letters.
std::string ShownWords(const engine::Text& text);

class Player {
public:
    explicit Player(std::optional<engine::Engine>& running) : running_(running) {}

    void Step(int frames = 1);
    void Pass(float seconds);
    /// What a test looks at after each frame that the player steps, if anything; empty to stop.
    std::function<void()> afterEachFrame;
    /// Steps until the condition holds, and gives the seconds that it took. It throws when the limit comes first.
    float StepUntil(const std::function<bool()>& condition, float limitSeconds = 10,
                    std::source_location caller = std::source_location::current());

    /// The first shown node of this name. In "Window/Button", each name is searched below the one before.
    engine::Node& Shown(std::string_view path) const;
    bool IsShown(std::string_view path) const;
    /// The node of the front text on the screen's canvases that contains these words.
    engine::Node& Labelled(std::string_view words) const;
    /// Every text that can be seen, on the screen's canvases or in the world, without its markup.
    std::vector<std::string> Texts() const;
    /// Whether one of them contains these words.
    bool Sees(std::string_view words) const;

    // Each of these steps the frames that the game needs to notice it.
    void Press(engine::Key key);
    void Hold(engine::Key key);
    void Release(engine::Key key);
    void HoldFor(engine::Key key, float seconds);
    void Type(std::string text);

    // These throw when a node that is pressed is off the screen or covered. Pointers from 0 up are fingers.
    void Click(const Spot& spot, int pointer = engine::kLeftMouse);
    void Drag(const Spot& from, const Spot& to, int pointer = engine::kLeftMouse);
    void PressPointer(const Spot& spot, int pointer = engine::kLeftMouse);
    void MovePointer(const Spot& spot, int pointer = engine::kLeftMouse);
    void ReleasePointer(int pointer = engine::kLeftMouse);
    /// Positive is away from the player.
    void TurnWheel(const Spot& over, float notches);
    /// In pixels: the middle of a node's rectangle on a canvas, or where the camera shows a node of the world.
    engine::Vec2 PositionOf(const Spot& spot) const;

    /// The screen starts at 1920 by 1080.
    void ResizeScreen(int width, int height);
    /// Draws the frame; nothing is drawn otherwise. Row 0 is at the bottom.
    std::shared_ptr<engine::Texture> Look() const;
    /// Also saves it as build/screenshots/<name>.png, or <name>.host.png and <name>.client.png in a test of two
    /// machines.
    std::shared_ptr<engine::Texture> Screenshot(const std::string& name) const;

private:
    engine::Node* NodeOf(const Spot& spot) const;
    /// The same as PositionOf, once it is clear that a pointer there would reach the spot.
    engine::Vec2 Reach(const Spot& spot) const;
    void Send(engine::InputEvent event);

    std::optional<engine::Engine>& running_;
    std::map<int, engine::Vec2> pointers_;
};
