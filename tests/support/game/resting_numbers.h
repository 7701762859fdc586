#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/base/math.h"

class CUIFightFlyText;
class Game;
namespace engine {
class Camera;
class Node;
}  // namespace engine

/// What is drawn of a label or a bar, each piece by its box in the world, with what of it has faded out for a while.
std::vector<engine::Rect> DrawnBoxes(const engine::Node& node);

/// Watches the numbers of blows as they come to rest, each on the frame it does, against the labels that should stay
/// readable beside them.
class RestingNumbers {
public:
    /// Call on every frame. Each number that has just come to rest within two units across of `struck` is held
    /// against what is drawn of each of `listLabels` then, and against `listBoxes`, in world units; a number it has
    /// run away from is left behind.
    void Check(const engine::Node& struck, const std::vector<const engine::Node*>& listLabels,
               const std::vector<engine::Rect>& listBoxes = {});

    /// The numbers held against the labels, and the times one lay on a label.
    int nChecked = 0;
    int nOverlaps = 0;
    /// The sides of the struck one on which numbers have rested: true for east.
    std::set<bool> setSides;
    /// Whether the last call met a number on a side it had not seen yet, and the side of the last number met.
    bool bNewSide = false;
    bool bLastEast = false;

private:
    std::set<const CUIFightFlyText*> m_setChecked;
};

/// Watches the numbers of blows in flight, frame by frame, against the controls of the play screen: a number is drawn
/// in the world, under the play screen, and must never be seen over a stick or a button.
class NumbersByTheControls {
public:
    /// Call on every frame, once its places are final, with the controls as that camera's screen shows them, in pixels.
    void Check(const engine::Camera& camera, std::span<const engine::Rect> listControl);

    /// Steps the game for `fSeconds`, checking each frame against `listStick` and every control that the play screen
    /// keeps the labels under, and shoots the screen as `szShot` the first time it hides several numbers at once.
    void Watch(Game& game, std::span<const engine::Rect> listStick, const char* szShot, float fSeconds = 3);

    /// The times a number in flight was seen over a control, hidden under one, and seen clear of them all.
    int nSeenOver = 0;
    int nHiddenUnder = 0;
    int nSeenClear = 0;
};
