/*
 * Makes the HUD known to the engine: component types go to the registry through Add, windows go
 * through RegisterWindows, and two functions are added as steps of the Cameras phase. The calls
 * are grouped by the part of the HUD they serve, and the order of the two steps matters.
 */
#include "hud/register.h"

#include "combat/buffs/buff_part.h"
#include "combat/properties/life_part.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/registry.h"
#include "hud/aim/aim_indicators.h"
#include "hud/fight/buff_world_ui.h"
#include "hud/fight/fight_ui_system.h"
#include "hud/fight/keep_upright.h"
#include "hud/fight/monster_info.h"
#include "hud/fight/track_position.h"
#include "hud/fight/world_bars.h"
#include "hud/head_talk.h"
#include "hud/input/gun_input_windows.h"
#include "hud/input/hud_buttons.h"
#include "hud/input/input_main_character.h"
#include "hud/input/joystick.h"
#include "hud/input_smallmap.h"
#include "hud/panels/smallmap_camera.h"
#include "hud/panels/status_panels.h"
#include "hud/panels/status_windows.h"
#include "hud/panels/task_panel.h"
#include "hud/panels/weapon_panel.h"
#include "hud/slider_follow.h"
#include "hud/world/beside_name.h"
#include "hud/world/hunt_world_tips.h"
#include "hud/world/label_stacking.h"
#include "hud/world/world_mark.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/custom_image.h"

void RegisterHUD(engine::Registry& registry) {
    registry.Add<CUIHeadTalk, CHeadTipsPart, CUIFightFlyText, CUIKillCountText>();
    registry.Add<CUIOperationAttack_Near, CUIOperationAttack_Far, CUIOperationColliderTrigger, CUIOperationPlace>();
    registry.Add<CUIJoystick, CUIJoystick_MovePC, CUIJoystick_ShootPC, CUIJoystick_KeyPC, CUIInputCameraMove>();
    registry.Add<CUIInputBagButton, CUIInputChangeShortcut, CUIInputFastRun, CUIInputHome, CUIInputMount,
                 CUIInputPanelVisible, CUIInputWorkerButton, CUIInput_TR>();
    // Windows take this separate call, which is given their types alone and not the registry.
    RegisterWindows<CUI_Game_Input_MainCharacter, CUI_Game_Input_Turret, CUI_Game_Input_DaBa>();
    registry.Add<CKeepUpright, CStandOverBody>();
    // CUISliderFollow and CUIFollowSlider are two unrelated components despite their names: the
    // first is a bar of sprites in the world, the second makes one slider trail another.
    registry.Add<CUISliderFollow, CUIFollowSlider, CUICharacterHP, CUICharacterEnergy, CUICharacterName,
                 CUISliderQuitFight, CUISliderWarning, CBuffWorldUI, CBuffWorldUIItem, CUIMonsterInfo, CUIHuntWorldTips,
                 CStackedWorldLabel, CStackedLabelObstacle, CBesideWorldName, CWorldMark, CNotesToRead>();
    // Has to stay ahead of the other step: swapped, that one would work with names that have not
    // been moved yet.
    registry.AddStep(engine::Phase::Cameras, &PlaceStackedLabels);
    // After the names have taken their places, which the step before this one gives them.
    registry.AddStep(engine::Phase::Cameras, &CUI_Game_Input_MainCharacter::KeepLabelsUnderTheShownControls);
    registry.Add<CTrackPosition_Base, CUITrackPosition>();
    // Their base CUIInputWeaponPart is left out because it is abstract, so no object of it can be
    // made.
    registry
        .Add<CUIInputAmmo, CUIInputWeaponIcon, CUIInputWeaponNumber, CUIInputWeaponEndurance, CUIInputWeaponRefit>();
    // The task tracker, its rows and the goals within a row are separate component types, so each
    // is registered by itself.
    registry.Add<CUIInputGameTime, CUIInputSceneName, CUIInputBuffTips, CUIInputSmallmap, CUIInputSmallmapElement,
                 CUISmallmapCamera, CUIInputTask, CUIInputTaskItem, CUITaskTriggerItem>();
    RegisterWindows<CUI_Game_ScreenEffect, CUI_Game_TrackPosition, CUI_Game_Territory, CUI_Game_TimeCount,
                    CUI_Game_ToolInformation>();
}
