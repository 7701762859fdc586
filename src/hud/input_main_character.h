#pragma once

#include "ui/ui_base.h"

class COperatePointManager;

// TODO: the joysticks, the keys and the operate button; only what the interaction points call is declared so far.

/// The main input window. It shows the operate button for the current point of the manager that it keeps.
class CUI_Game_Input_MainCharacter : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_Input_MainCharacter;
    CUI_Game_Input_MainCharacter() : CUIBase(kID) {}

    void BindOpreatePointManager(COperatePointManager* /*pManager*/) {}    // TODO
    void UnBindOpreatePointManager(COperatePointManager* /*pManager*/) {}  // TODO
};
