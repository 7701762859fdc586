/*
 * Wires the controls of the two gun windows when they load. Each window hands its own table of
 * joysticks to `LoadGunInput`, which sends their records out through `onInputCallback`, while the
 * exit button and Escape both end in `OnClickExit`.
 */
#include "hud/input/gun_input_windows.h"

#include "hud/input/joystick.h"

namespace {

constexpr CUIGunInputWnd::sJoystickNode kTurretJoysticks[] = {{"Joystick_Move", eMainCharacterJoystickID::Move},
                                                              {"Joystick_Attack", eMainCharacterJoystickID::Attack}};
constexpr CUIGunInputWnd::sJoystickNode kDaBaJoysticks[] = {{"Joystick_Attack", eMainCharacterJoystickID::Attack}};

}  // namespace

void CUIGunInputWnd::SetColdTimeText(std::string_view szText) const {
    if (GetOptionalNode("Lb_ColdTime")) SetNodeText("Lb_ColdTime", szText);
}

// Nodes are optional here: a name that the template lacks, or a node without a `CUIJoystick`, is
// passed over and the rest are still wired.
void CUIGunInputWnd::LoadGunInput(std::span<const sJoystickNode> listJoystick) {
    for (const auto& [szNodeName, eJoystickID] : listJoystick) {
        const engine::Node* pNode = GetOptionalNode(szNodeName);
        auto* pJoystick = pNode ? pNode->Get<CUIJoystick>() : nullptr;
        if (pJoystick) ForwardJoystickRecords(*pJoystick, eJoystickID, *this, onInputCallback);
    }
    if (GetOptionalNode("Bt_Exit")) BindSilentButton("Bt_Exit", {this, &CUIGunInputWnd::OnClickExit});
    // Added outside the button's test, so Escape leaves the gun even in a template without
    // "Bt_Exit".
    m_onEscapeCallback.Add(this, &CUIGunInputWnd::OnClickExit);
}

bool CUI_Game_Input_Turret::OnLoadWidget() {
    LoadGunInput(kTurretJoysticks);
    return true;
}

bool CUI_Game_Input_DaBa::OnLoadWidget() {
    LoadGunInput(kDaBaJoysticks);
    return true;
}
