#pragma once

#include "windows/buildings/collect_output_window.h"
#include "windows/world/go_out_windows.h"

/// The collect window of a world-map point: the outputs of the buildings of that place, all taken at once.
class CUI_Game_GoOutMapCollect : public CUICollectSceneOutputOf<sUI_Game_GoOutMapScene> {
public:
    static constexpr eUIWnd kID = eUIWnd::UI_Game_GoOutMapCollect;
    CUI_Game_GoOutMapCollect() : CUICollectSceneOutputOf(kID) {}
};
