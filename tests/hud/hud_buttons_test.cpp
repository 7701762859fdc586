/*
 * Changes the hero's data, energy and fight state or fires game events, and checks that the HUD's
 * buttons follow. A chosen mount and a weapon shortcut show within the call that sets them, while
 * energy, fights and animations are read after a step. The home button only hands out a request,
 * which the test finishes by hand.
 */
#include "hud/input/hud_buttons.h"

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/properties/life_part.h"
#include "data/language_mgr.h"
#include "engine/animation/animator.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "hud/input/joystick.h"
#include "hud_test.h"
#include "items/containers/container_system.h"
#include "items/materials/material.h"
#include "items/materials/material_system.h"
#include "player/character_system.h"
#include "support/game/event_log.h"
#include "support/game/ids.h"
#include "support/game/table_rows.h"
#include "ui/palette.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

// Has to agree with the riding boar's full durability: the gauge is expected to read 0.2 at 60 and
// 0.19 at 57.
constexpr int kBoarEndurance = 300;

class HudButtons : public HeroHudTest {};

TEST_F(HudButtons, TheMountButtonShowsTheChosenMountAndReddensBelowAFifthOfItsDurability) {
    EXPECT_FALSE(Node("Joystick_Mount").IsActiveSelf());

    CMaterial& boar = Give(kRidingBoar);
    pData->SetMountDBID(boar.DBID());
    ASSERT_TRUE(Node("Joystick_Mount").IsActiveSelf());
    const auto& mount = *Node("Joystick_Mount").Get<CUIInputMount>();
    EXPECT_EQ(mount.m_pImg_Icon->GetSprite()->key, boar.pConfig()->szIcon);

    const auto Fill = [&] { return mount.m_pSlider_Endurance->fill->Get<engine::Image>()->GetColor(); };
    boar.SetEndurance(kBoarEndurance / 5, true);
    EXPECT_FLOAT_EQ(mount.m_pSlider_Endurance->GetValue(), 0.2f);
    EXPECT_EQ(Fill(), CUIDefine::sImgProp::endurance_normal);
    // 57 of 300 is 0.19, just under a fifth. At exactly 60 the fill kept its normal colour, so the
    // red begins strictly below 0.2.
    boar.SetEndurance(kBoarEndurance / 5 - 3, true);
    EXPECT_FLOAT_EQ(mount.m_pSlider_Endurance->GetValue(), 0.19f);
    EXPECT_EQ(Fill(), CUIDefine::sImgProp::endurance_red);

    pData->RemoveMountDBID();
    EXPECT_FALSE(Node("Joystick_Mount").IsActiveSelf());
}

TEST_F(HudButtons, AMountWithoutDurabilityShowsAnEmptyGauge) {
    // The row has no column for durability. The gauge must then read exactly 0, a check that would
    // also fail on the NaN that dividing zero by zero gives.
    AddTableRows(eGameConfigType::Materiel, "Id,Name_Text,Class,Icon\n9931,木马,7,icon_riding_boar.png");
    CMaterial& toy = Give(9931);
    pData->SetMountDBID(toy.DBID());
    const auto& mount = *Node("Joystick_Mount").Get<CUIInputMount>();
    EXPECT_EQ(mount.m_pSlider_Endurance->GetValue(), 0);
}

TEST_F(HudButtons, FastRunNeedsEnergyAndTheMountHidesDuringAFight) {
    const auto& fastRun = *Node("Joystick_FastRun").Get<CUIJoystick>();
    EXPECT_TRUE(fastRun.IsEnabled());
    pHero->lifePart->ReduceCurEnergy(pHero->lifePart->GetCurEnergy());
    game.Step();
    EXPECT_FALSE(fastRun.IsEnabled());
    pHero->lifePart->AddCurEnergy(1);
    game.Step();
    EXPECT_TRUE(fastRun.IsEnabled()) << "a thousandth of energy is enough";

    engine::Node& enemy = Spawn("from: combat/fighter\nCFightObj: {campID: 3}");
    pHero->fightObj->AddObserver(enemy.Get<CEntity>());
    game.Step();
    // Looks at Mount and not at Joystick_Mount, which is hidden as long as no mount is chosen and
    // would tell nothing about the fight.
    EXPECT_FALSE(Node("Mount").IsActiveSelf());
    pHero->fightObj->RemoveObserver(enemy.Get<CEntity>());
    pHero->fightObj->ForceQuitFight();
    game.Step();
    EXPECT_TRUE(Node("Mount").IsActiveSelf());
}

TEST_F(HudButtons, TheShortcutButtonShowsWhileThereIsAWeaponToChangeTo) {
    engine::Node& button = Node("Bt_ChangeShortcut");
    EXPECT_FALSE(button.IsActiveSelf());
    CMaterial& club = Give(kClub);
    pData->AddQuicklyShortcut(club.DBID());
    EXPECT_TRUE(button.IsActiveSelf());
    pData->RemoveQuicklyShortcut(club.DBID());
    EXPECT_FALSE(button.IsActiveSelf());
    pData->AddQuicklyShortcut(club.DBID());
    EXPECT_TRUE(button.IsActiveSelf()) << "hidden, it still hears";
}

TEST_F(HudButtons, TheWorkerButtonWaitsForWorkers) {
    EXPECT_FALSE(Node("Bt_Worker").IsActiveSelf());
}

TEST_F(HudButtons, TheHomeButtonIsHiddenAtHomeAndAsksTheCharacterToWalkThere) {
    Events::Fire(eMSG::Scene_Init_Finish);
    EXPECT_FALSE(Node("Bt_Home").IsActiveSelf()) << "the shelter hides it";

    CEventLog log({eMSG::UI_Input_ClickHome});
    auto& home = *Node("Panel_DownLeft").Get<CUIInputHome>();
    // Calls the handler directly, so it runs although the button is hidden at home.
    home.OnClickHome();
    EXPECT_EQ(log.listEvent.size(), 1u) << "with nobody to walk, only the click is told";

    sUIInputOperateData request;
    // The callback writes to a local by reference, so it has to be cleared before the test
    // returns; otherwise a later call would write to a variable that is gone.
    Hud().onBackHomeCallback.Add([&request](const sUIInputOperateData& asked) { request = asked; });
    home.OnClickHome();
    EXPECT_EQ(log.listEvent.size(), 2u);
    EXPECT_EQ(request.eOperate, eOperatePointEnum::Normal);
    EXPECT_EQ(request.fOperateTime, 3);
    EXPECT_EQ(request.szTips, Tr(1363));
    EXPECT_FALSE(request.pTargetOperatePoint);

    // Takes the part of the character who has finished the operation. Asking to go home has only
    // described it; the loading window is expected once this callback runs.
    request.onFinishCallback(nullptr, {});
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Common_Loading));
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Common_Loading); });
    Hud().onBackHomeCallback.Clear();
}

TEST_F(HudButtons, TheBagHopsAndTheTopRightCornerSlidesAwayWhileAnyoneAsks) {
    const auto& bag = *Node("Bt_Bag").Get<engine::Animator>();
    Events::Fire(eMSG::UI_Input_BagJump);
    game.Step();
    EXPECT_EQ(bag.StateName(), "jump");

    const auto& corner = *Node("Panel_TopRight").Get<engine::Animator>();
    // Requests to hide are counted: two come in and one is taken back, so one is left and the
    // corner stays hidden.
    Events::Fire(eMSG::UI_Input_SubHideTR);
    Events::Fire(eMSG::UI_Input_SubHideTR);
    Events::Fire(eMSG::UI_Input_UnSubHideTR);
    game.Step();
    EXPECT_EQ(corner.StateName(), "hide");
    // One release more than there are requests left. The count must stop at 0, for at -1 the next
    // request would only bring it back to 0.
    Events::Fire(eMSG::UI_Input_UnSubHideTR);
    Events::Fire(eMSG::UI_Input_UnSubHideTR);
    game.Step();
    EXPECT_EQ(corner.StateName(), "show");
    EXPECT_EQ(Node("Panel_TopRight").Get<CUIInput_TR>()->GetSubCount(), 0);
}

}  // namespace
