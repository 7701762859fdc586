#pragma once

#include "ui/ui_base.h"

// The debugging tools of a development build. What they show lies wholly in their templates; nothing in the game opens
// them, and they pause it like any pausing window.

class CUI_Game_GM final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_GM;
    CUI_Game_GM() : CUIBase(kID) {}
};

class CUI_Game_GM_Material final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_GM_Material;
    CUI_Game_GM_Material() : CUIBase(kID) {}
};

class CUI_Game_GM_ChangeBagMaterial final : public CUIBase {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_GM_ChangeBagMaterial;
    CUI_Game_GM_ChangeBagMaterial() : CUIBase(kID) {}
};
