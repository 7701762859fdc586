#pragma once

#include <memory>

#include "engine/base/math.h"
#include "engine/scene/node.h"
#include "hud/input/joystick.h"

namespace engine {
class Sprite;
}  // namespace engine

// The operate button of the input windows and its guide line, which both games draw alike.

/// Lays the line from the button towards a point of the world as the main camera shows it (the screen origin without
/// a camera): its length reaches the point, or, where the player's own name lies on the way, stops short of it and goes
/// on from beyond it to the point in its piece named "Far", and it turns to face it. It shows only while the button
/// does.
void AimOperateLine(engine::Node& line, const engine::Node& button, engine::Vec3 v3PointWorld,
                    const engine::Node& windowRoot);

/// Shows the button for a newly offered point: the point's icon and angle, a short pop from a third of its size, and
/// the line fading and filling in.
void PopOperateButton(engine::Node& button, engine::Node& line, const std::shared_ptr<engine::Sprite>& pIcon,
                      engine::Vec3 v3IconAngles);

/// Whether the button takes presses yet. Its joystick refuses them until it has taken its rest point, a little after
/// it is first shown; until then the button is kept up, so that the joystick gets there, but unseen and out of the
/// pointer's way, with its line hidden, so that it never shows while F or a click would do nothing.
bool ReadyOperateButton(engine::Node& button, engine::Node& line);

/// Finds the operate button and its line in an input window: the button's presses and releases go to the window's
/// OnOperatePointDown and OnOperatePointUp, and the line waits hidden at the button. Either may be missing.
template <class Window>
void LoadOperateButton(Window& window, engine::Ref<engine::Node>& pButton, engine::Ref<engine::Node>& pLine) {
    pButton = window.GetOptionalNode("Joystick_Operate");
    if (auto* pJoystick = pButton ? pButton->template Get<CUIJoystick>() : nullptr) {
        pJoystick->onJoystickDown.Add(&window, [&window](engine::Vec2 v2Dir, engine::Vec2 v2Normalized) {
            window.OnOperatePointDown(eMainCharacterJoystickID::Operate, v2Dir, v2Normalized);
        });
        pJoystick->onJoystickUp.Add(&window, [&window](engine::Vec2 v2Dir, engine::Vec2 v2Normalized, bool bLong) {
            window.OnOperatePointUp(eMainCharacterJoystickID::Operate, v2Dir, v2Normalized, bLong);
        });
    }
    pLine = window.GetOptionalNode("Line_Operate");
    if (!pLine) return;
    if (pButton) pLine->SetPosition(pButton->Position());
    pLine->SetActive(false);
}
