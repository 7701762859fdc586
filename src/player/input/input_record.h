#pragma once

#include <cstdint>

#include "engine/base/math.h"

/// The on-screen controls of the main character, as they name themselves in every input record.
enum class eMainCharacterJoystickID : std::int32_t {
    Move = 0,
    /// Attacks with the shortcut weapon; dragging aims.
    Attack = 1,
    /// The fire button of rapid-fire weapons, shown only while such a weapon is out.
    Shoot = 5,
    Mount = 6,
    /// The button of the nearest interaction point.
    Operate = 7,
    FastRun = 8,
};

/// One event of one joystick, handed by the input windows to whoever controls the character.
struct sUIInputData {
    /// The phase of a press.
    enum class eInputType : std::int32_t {
        PointerDown = 0,
        /// The knob moved at least a few pixels, a button is held, or a key is held.
        PointerUpdate = 1,
        /// Released outside the cancel area before the long press was reached.
        PointerUp = 2,
        /// Once per press.
        StartLongPress = 3,
        /// Released outside the cancel area after the long press was reached.
        PointerUpLongPress = 4,
        /// Released inside the cancel area, or the joystick was switched off or lost the focus.
        Cancel = 5,
    };

    /// A value of eMainCharacterJoystickID.
    std::int32_t nJoystickID = 0;
    eInputType eInput = eInputType::PointerDown;
    /// Offset of the knob from where the press began, in screen pixels; from the move keys their unit direction;
    /// zero in a cancel.
    engine::Vec2 v2Dir{0};
    /// The knob's offset over half the base's size, per axis: about -1..1 at the rim. Zero from the keys.
    engine::Vec2 v2Normalized{0};
    /// Where the mouse was when the record was made, in screen pixels.
    engine::Vec2 v2ScreenPos{0};

    /// The stick that made it, and whether it is that stick's event of that kind.
    eMainCharacterJoystickID GetJoystick() const { return static_cast<eMainCharacterJoystickID>(nJoystickID); }
    bool Is(eMainCharacterJoystickID eJoystick, eInputType eType) const {
        return GetJoystick() == eJoystick && eInput == eType;
    }
};
