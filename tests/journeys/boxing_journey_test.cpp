#include <gmock/gmock.h>
#include <algorithm>
#include <string>
#include <vector>

#include "ai/states/creature_reach.h"
#include "buildings/staff/boxing_system.h"
#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "combat/properties/life_part.h"
#include "combat/talents/talent_system.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/language_mgr.h"
#include "data/tables/unit_config.h"
#include "engine/base/random.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/drawn_hud_part.h"
#include "hud/fight/buff_world_ui.h"
#include "hud/fight/track_position.h"
#include "hud/head_talk.h"
#include "hud/input/input_main_character.h"
#include "hud/world/hud_cover.h"
#include "items/containers/container_system.h"
#include "items/equipment/equipment_system.h"
#include "items/materials/material.h"
#include "journeys/setting_out.h"
#include "story/fsm/fsm_part.h"
#include "story/fsm/fsm_system.h"
#include "support/game/ids.h"
#include "support/game/resting_numbers.h"
#include "support/game/walking.h"
#include "ui/tips/notify_system.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "ui/widgets/material_item.h"
#include "windows/world/boxing_windows.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/points/operate_point.h"
#include "world/scene_system.h"

namespace {

constexpr int kBoxersNotes = 4202;
constexpr int kBoxerCamp = 7;
constexpr int kStoryWon = 30;
constexpr int kTrainerStory = 15103;
constexpr int kBody = 1200;
/// Where she stands before the poster west of the door to sign up.
constexpr engine::Vec2 kByThePoster{5.9f, 1.7f};

bool InScene(int nSceneID) {
    return CGameSceneMgr::Instance() && CGameSceneMgr::Instance()->nSceneID == nSceneID &&
           !IsWndVisible(eUIWnd::UI_Common_Loading) && IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter);
}

/// The words of a window that hold a Chinese character, which it should not show in English.
std::vector<std::string> ChineseIn(const engine::Node& window) {
    std::vector<std::string> listChinese;
    for (const engine::Text* pText : window.GetAllInChildren<engine::Text>()) {
        const std::string& szText = pText->GetText();
        // The common Chinese characters take three bytes in UTF-8, the first of them from 0xE4 to 0xE9.
        if (std::ranges::any_of(szText, [](char c) {
                const auto nByte = static_cast<unsigned char>(c);
                return nByte >= 0xE4 && nByte <= 0xE9;
            }))
            listChinese.push_back(szText);
    }
    return listChinese;
}

/// Ahe in Lantern Town with the HUD up. She walks into the boxing hall, steps into the ring and fights the day's
/// tournament with her bare fists.
class BoxingJourney : public SettingOutJourney {
protected:
    BoxingJourney() {
        ToTheMorningsTournament();
        // The fee of the day's tournament.
        Systems().containerSystem->AddMaterialToContainer(hero->nCustomID, eContainerTypeEnum::Bag, kCoinMaterialID, 20,
                                                          false);
    }
    /// From a save that the story keeps, with what the story has given her by then, the fee among it.
    explicit BoxingJourney(sKept kept) : SettingOutJourney(kept) { ToTheMorningsTournament(); }
    /// The hall's first tournament is on the morning after Ahe comes home: she naps in the hay through the night, and
    /// sets out for the town once it is light.
    void ToTheMorningsTournament() {
        game.ResizeScreen(1280, 720);
        NapInTheHayTillTheNextMorning();
        GoToTown();
    }
    int InTheBag(int nItem) const {
        return Systems().containerSystem->GetMaterialNumInContainer(hero->nCustomID, eContainerTypeEnum::Bag, nItem);
    }

    engine::Vec3 Where() const { return hero->GetNode().Position(); }
    engine::Rect RectOf(std::string_view szPath) const { return game.Shown(szPath).GetRect().WorldRect(); }
    /// Whether the marker of what to do next stands at the place of that name.
    static bool Marked(std::string_view szMark) {
        const auto* pTrack = FindWnd<CUI_Game_TrackPosition>();
        const engine::Node* pMark = engine::Scenes::FindNode(szMark);
        return pTrack && pMark && pMark->IsActiveInHierarchy() &&
               pTrack->MarkerOf(pMark->Get<CTrackPosition_Base>()) != nullptr;
    }
    /// Whether it stands at the way in through the ropes.
    static bool RingGateMarked() { return Marked("GateMark"); }
    /// The words on the use button, and the point that it works.
    static const COperatePoint* InHand() {
        const auto* pHud = FindWnd<CUI_Game_Input_MainCharacter>();
        return pHud ? pHud->GetCurOperatePoint() : nullptr;
    }
    void WalkTo(engine::Vec2 v2To, bool bAcrossFirst = true) {
        // A door or the ring's bracket takes her out of the walk.
        WalkWithKeys(game, hero->GetNode(), v2To, {.bAcrossFirst = bAcrossFirst, .fReach = 0.3f, .stop = [] {
                                                       return IsWndVisible(eUIWnd::UI_Common_Loading) ||
                                                              IsWndVisible(eUIWnd::UI_Game_Boxing);
                                                   }});
        game.Step(3);
    }

    /// A short step with the keys along the longer axis toward the place: the boxer does not stand still for a walk.
    void StepToward(engine::Vec2 v2To) {
        const engine::Vec2 v2Left = v2To - engine::Vec2(Where());
        const bool bAcross = std::abs(v2Left.x) > std::abs(v2Left.y);
        using engine::Key;
        game.HoldFor(bAcross ? (v2Left.x > 0 ? Key::D : Key::A) : (v2Left.y > 0 ? Key::W : Key::S), 0.15f);
    }

    /// The boxer now in the ring with her, if one stands there.
    static CEntity* Opponent() {
        for (CEntity* pEntity : engine::Scenes::FindAll<CEntity>()) {
            if (pEntity->fightObj && pEntity->fightObj->CampID() == kBoxerCamp && !pEntity->fightObj->IsDead())
                return pEntity;
        }
        return nullptr;
    }

    /// Aims the attack stick at the boxer and lets go after the charge: one punch.
    void PunchAt(const engine::Node& target, float fCharge) {
        const engine::Vec2 v2Stick = game.PositionOf("Joystick_Attack");
        engine::Vec2 v2Aim = game.PositionOf(const_cast<engine::Node&>(target)) - game.PositionOf(hero->GetNode());
        v2Aim = glm::length(v2Aim) > 0 ? glm::normalize(v2Aim) * 60.0f : engine::Vec2{60, 0};
        game.PressPointer(v2Stick);
        game.MovePointer(v2Stick + v2Aim * 0.5f);
        game.MovePointer(v2Stick + v2Aim);
        game.Pass(fCharge);
        game.ReleasePointer();
        game.Pass(0.4f);
    }

    /// The lines said over the boxers in the ring, as far as each was typed out when heard.
    std::vector<std::string> m_listRingTalk;
    /// Where to keep a picture of the first line heard in full, if anywhere.
    std::string m_szRingTalkShot;
    void HearWhatHeSays(const engine::Node& boxer) {
        for (const CUIHeadTalk* pBubble : engine::EnabledOfKind<CUIHeadTalk>()) {
            if (!pBubble->IsWorking() || pBubble->GetTargetTransform() != &boxer) continue;
            const engine::Text* pText = pBubble->GetNode().GetInChildren<engine::Text>();
            if (!pText || pText->GetText().empty() || std::ranges::count(m_listRingTalk, pText->GetText()) > 0)
                continue;
            m_listRingTalk.push_back(pText->GetText());
            // The first line said in full, as she sees it.
            if (!m_szRingTalkShot.empty() && pText->GetText().ends_with('!')) {
                game.Screenshot(m_szRingTalkShot);
                m_szRingTalkShot.clear();
            }
        }
    }

    /// What a bout took: how long from the first blow to his fall, in seconds of play, and how many of his blows got
    /// through to her.
    struct sBout {
        float fSeconds = 0;
        int nBlowsTaken = 0;
    };
    /// Presses the bracket's button, and waits through the banner for the one who comes in.
    CEntity* StartABout(int nBout) {
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Boxing); }, 8);
        if (nBout == 1) {
            game.Pass(2);
            game.Screenshot("journeys/boxing_1_bracket");
        }
        game.Click("UI_Game_Boxing/Bt_Confirm");
        game.StepUntil([] { return Opponent() != nullptr; }, 3);
        CEntity* pBoxer = Opponent();
        EXPECT_NE(pBoxer, nullptr) << "bout " << nBout;
        if (!pBoxer) return nullptr;
        // The banner, then the fists.
        game.StepUntil([&] { return !IsWndVisible(eUIWnd::UI_Game_BoxingStart) && game.IsShown("Joystick_Attack"); },
                       8);
        return pBoxer;
    }
    /// Presses the bracket's button, then boxes the one who comes in until he is down, each blow wound up for that
    /// long.
    sBout FightABout(int nBout, float fCharge = 0.3f) { return BoxTillHeIsDown(nBout, StartABout(nBout), fCharge); }
    sBout BoxTillHeIsDown(int nBout, CEntity* pBoxer, float fCharge = 0.3f) {
        sBout bout;
        if (!pBoxer) return bout;
        const int nStart = Systems().clockSystem->GetGameTimeReal().seconds();
        int nHP = hero->fightObj->GetCurHP();
        const auto countBlows = [&] {
            if (hero->fightObj->GetCurHP() < nHP) ++bout.nBlowsTaken;
            nHP = hero->fightObj->GetCurHP();
            HearWhatHeSays(pBoxer->GetNode());
        };
        // Down, or taken out of the ring two seconds after his fall.
        const engine::Ref<engine::Node> boxer = &pBoxer->GetNode();
        const auto down = [&] { return !boxer || boxer->Get<CEntity>()->fightObj->IsDead(); };
        for (int nPunch = 0; nPunch < 80 && !down() && !hero->fightObj->IsDead(); ++nPunch) {
            for (int nStep = 0; nStep < 20 && !down() && PlanarDistance(Where(), boxer->Position()) > 0.9f; ++nStep) {
                StepToward(engine::Vec2(boxer->Position()));
                countBlows();
            }
            if (down()) break;
            PunchAt(*boxer, fCharge);
            countBlows();
            if (nPunch == 2)
                game.Screenshot(fmt::format("journeys/boxing_2_bout_{}{}", nBout, fCharge > 0.3f ? "_club" : ""));
        }
        bout.fSeconds = static_cast<float>(Systems().clockSystem->GetGameTimeReal().seconds() - nStart) / 30;
        EXPECT_TRUE(down()) << "bout " << nBout;
        EXPECT_FALSE(hero->fightObj->IsDead()) << "bout " << nBout;
        return bout;
    }

    /// Over to the poster west of the door, where she signs up for the day.
    void SignUpAtThePoster() {
        WalkTo(kByThePoster);
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        game.Click("Joystick_Operate");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
        game.Click("UI_Game_BoxingSign/Bt_Confirm");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    }
    /// From the gear of her bag, by its detail's button; the tutorial that a first club in the hand brings, she puts
    /// away.
    void TakeTheClubInHand() {
        game.Click("Bt_Bag");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); });
        game.Click("Tab_Gear");
        const auto listClub =
            Systems().containerSystem->GetMaterielByConfigID(hero->nCustomID, eContainerTypeEnum::Bag, kClub);
        ASSERT_FALSE(listClub.empty());
        for (auto* pSlot : game.Shown("ScrollList_Warehouse").GetAllInChildren<CUIMaterialItem>()) {
            if (pSlot->GetData() && pSlot->GetData()->receiptID == static_cast<std::uint64_t>(listClub[0]->UID())) {
                game.Click(pSlot->GetNode());
                break;
            }
        }
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_MaterialDetail); }, 2);
        game.Click("Bt_Equip");
        game.Step(5);
        if (IsWndVisible(eUIWnd::UI_Game_MaterialDetail)) game.Click("UI_Game_MaterialDetail/Bt_Close");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_MaterialDetail); });
        game.Click("UI_Game_Character/Widget_OpenEffect/Bt_Close");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Character); });
        game.Step(3);
        if (IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipNear)) game.Press(engine::Key::Escape);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipNear); }, 2);
    }

    /// Down the road, along below the hall, and up to its door.
    void IntoTheHall() {
        WalkTo({16, 1}, false);
        WalkTo({24.6f, 1});
        WalkTo({24.6f, 2.4f}, false);
        game.StepUntil([] { return InScene(kBoxingHall); }, 10);
        hero = CGameSceneMgr::GetCurrentCharacterEntity();
    }
    /// From the door round the ring's west side to the board at the back of the hall, which she opens.
    void ToTheBoard() {
        WalkTo({8, 3.4f}, false);
        WalkTo({5, 3.4f});
        WalkTo({5, 10.1f}, false);
        WalkTo({8, 10.1f});
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        game.Click("Joystick_Operate");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_BoxingBoard); }, 3);
        game.Pass(1);
    }

    /// Puts the board away, and goes back round the ropes' west side and down to the poster, which she opens.
    void FromTheBoardToThePoster() {
        game.Press(engine::Key::Escape);
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_BoxingBoard); }, 3);
        WalkTo({5, 10.1f});
        WalkTo({5, 3.4f});
        DownToThePoster();
        game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
        game.Click("Joystick_Operate");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    }

    /// From below the ropes, past the poster's east leg, down to the front of the poster.
    void DownToThePoster() {
        WalkTo({6.5f, 3.4f});
        WalkTo({6.5f, kByThePoster.y}, false);
        WalkTo(kByThePoster);
    }
    /// From before the poster, past its east leg, up below the ropes, and up the steps through the gap in the middle
    /// of their south side; the bracket, when it comes, stops the walk.
    /// Up onto the steps before the gap, where the marker stands: the way into the ring.
    void IntoTheRing() {
        UpFromThePoster();
        WalkTo({8, 3.4f});
        WalkTo({8, 4.2f}, false);
    }
    /// From the door to the poster west of it, where she signs up by the use button, and into the ring.
    void SignUpAtThePosterAndStepIn() {
        SignUpAtThePoster();
        IntoTheRing();
    }
    /// Out of the ring by the same gap, wherever the last bout left her, and back round to the poster.
    void OutOfTheRing() {
        WalkTo({8, 5.2f});
        WalkTo({8, 3.4f}, false);
        DownToThePoster();
    }

    /// From the poster round below the ring to Old Hu by the east bench, and back.
    void ToOldHu() {
        UpFromThePoster();
        WalkTo({11.2f, 3.4f});
        WalkTo({11.2f, 8.3f}, false);
        WalkTo({12.3f, 8.3f});
    }
    void FromOldHu() {
        WalkTo({11.2f, 8.3f});
        WalkTo({11.2f, 3.4f}, false);
        DownToThePoster();
    }
    /// From before the poster, past its east leg, up below the ropes.
    void UpFromThePoster() {
        WalkTo({6.5f, kByThePoster.y});
        WalkTo({6.5f, 3.4f}, false);
    }
};

TEST_F(BoxingJourney, WalksIntoTheHallStepsIntoTheRingAndWinsThreeBouts) {
    // Down the road, along below the hall, and up to its door.
    IntoTheHall();

    // The board at the back of the hall, round the ring's west side, shows who fights today.
    ToTheBoard();
    game.Screenshot("journeys/boxing_00_the_fighters");
    // Back round the ropes and down to the poster west of the door, which signs her up for the day, and into the ring
    // by its gap.
    FromTheBoardToThePoster();
    game.Pass(1);
    game.Screenshot("journeys/boxing_0_sign_up");
    EXPECT_FALSE(game.IsShown("UI_Game_BoxingSign/Lb_Closed"));
    // The poster says what the day's tournament costs, and that the bag stays shut in the ring.
    EXPECT_TRUE(game.Sees("进场费二十个铜板"));
    EXPECT_TRUE(game.Sees("拳台上打不开背包"));
    // With pebbles in the bag, she has nothing to say of them.
    Systems().containerSystem->AddMaterialToContainer(hero->nCustomID, eContainerTypeEnum::Bag, kPebble, 5, false);
    game.Click("UI_Game_BoxingSign/Bt_Confirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    // Signed up, a marker shows the way in through the ropes.
    game.Step(3);
    EXPECT_TRUE(RingGateMarked());
    EXPECT_FALSE(game.Sees("没有石子了"));
    game.Screenshot("journeys/boxing_0_signed_up");

    // Signed up, she warms up with Old Hu by the east bench before she steps in: his tonic puts strength in her fists.
    ToOldHu();
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Click("Joystick_Operate");
    game.Pass(1.5f);
    EXPECT_TRUE(game.Sees("拳头都热乎了"));
    EXPECT_TRUE(hero->buffPart->HaveBuff(kStrong));
    game.Screenshot("journeys/boxing_0_warm_up");
    FromOldHu();
    IntoTheRing();
    for (int nBout = 1; nBout <= 3 && !HasFatalFailure(); ++nBout) FightABout(nBout);
    ASSERT_FALSE(HasFatalFailure());

    // The champion's bracket, and the ring waits for the next tournament.
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Boxing); }, 8);
    game.Pass(3);
    game.Screenshot("journeys/boxing_3_champion");
    game.Click("UI_Game_Boxing/Bt_Confirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Boxing); }, 3);
    EXPECT_EQ(engine::Scenes::FindNode("RingStory")->Get<CFSMPart>()->GetCurrentStateID(), kStoryWon);
    EXPECT_GT(Systems().boxingSystem->GetLastWinBoxingID(), 0);
    EXPECT_EQ(InTheBag(kCoinMaterialID), 60) << "the fee paid and the purse won";
    EXPECT_EQ(InTheBag(kBoxersNotes), 1);

    // One tournament a day: the poster turns her away until tomorrow morning. She leaves the ring the way she came in,
    // wherever the last bout left her.
    OutOfTheRing();
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    // The poster says so before its greyed button is pressed, below the rules and clear of them.
    EXPECT_TRUE(game.IsShown("UI_Game_BoxingSign/Lb_Closed"));
    EXPECT_FALSE(RectOf("UI_Game_BoxingSign/Lb_Closed").Overlaps(RectOf("UI_Game_BoxingSign/Lb_Content")));
    game.Click("UI_Game_BoxingSign/Bt_Confirm");
    game.Step(3);
    EXPECT_TRUE(game.Sees(Tr(CUI_Game_BoxingSign::kTextNotYet)));
    game.Screenshot("journeys/boxing_4_tomorrow");
    EXPECT_EQ(engine::Scenes::FindNode("RingStory")->Get<CFSMPart>()->GetCurrentStateID(), kStoryWon);

    // Old Hu by the east bench has watched her first tournament, and shows her how to take a blow: she can take more.
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    const int nMaxBefore = hero->fightObj->GetMaxHP();
    ToOldHu();
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Click("Joystick_Operate");
    game.Pass(1);
    EXPECT_TRUE(game.Sees("挨打的功夫"));
    game.Screenshot("journeys/boxing_5_old_hu");
    EXPECT_EQ(Systems().talentSystem->GetLevel(hero->nCustomID, kBody), 1);
    EXPECT_GT(hero->fightObj->GetMaxHP(), nMaxBefore);
    EXPECT_EQ(Systems().FSMSystem->GetData(kTrainerStory)->nStateID(), 30);
    game.Pass(3);

    // On the day she has won, the bench beside him is hers: his rubdown leaves her whole and rested.
    ASSERT_LT(hero->lifePart->GetCurHungry(), hero->lifePart->GetMaxHungry()) << "three bouts and no hunger";
    WalkTo({11.2f, 8.3f});
    WalkTo({11.2f, 6.6f}, false);
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Click("Joystick_Operate");
    game.Pass(1.5f);
    EXPECT_TRUE(game.Sees("舒服多了"));
    game.Screenshot("journeys/boxing_6_rubdown");
    EXPECT_EQ(hero->fightObj->GetCurHP(), hero->fightObj->GetMaxHP());
    EXPECT_EQ(hero->lifePart->GetCurEnergy(), hero->lifePart->GetMaxEnergy());
    EXPECT_EQ(hero->lifePart->GetCurHungry(), hero->lifePart->GetMaxHungry());
    EXPECT_EQ(hero->lifePart->GetCurMind(), hero->lifePart->GetMaxMind());
    // Once a win: the bench waits for the next day's tournament and its win.
    game.Pass(3);
    EXPECT_FALSE(game.IsShown("Joystick_Operate"));

    // West of the poster, the hall's visitors' book asks what she made of it all.
    WalkTo({11.2f, 3.4f}, false);
    WalkTo({11.2f, 1.6f}, false);
    WalkTo({2.4f, 1.6f});
    WalkTo({2.4f, 2.2f}, false);
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Step(12);
    // The button is tied to the book open on the crate.
    const auto* pHud = FindWnd<CUI_Game_Input_MainCharacter>();
    EXPECT_EQ(pHud ? pHud->GetCurOperatePoint() : nullptr,
              engine::Scenes::FindNode("VisitorsBook")->Get<COperatePoint>());
    game.Screenshot("journeys/boxing_7_the_book");
    // Her buff icons, which ride over her head, stand aside from the book that she is about to use.
    const CBuffWorldUI* pHerBuffs = nullptr;
    for (const CBuffWorldUI* pBar : engine::EnabledOfKind<CBuffWorldUI>())
        if (pBar->m_pBuffPart.Get() == hero->buffPart.Get()) pHerBuffs = pBar;
    ASSERT_NE(pHerBuffs, nullptr);
    ASSERT_FALSE(pHerBuffs->Items().empty()) << "she has buffs to show";
    const auto* pGroup = pHerBuffs->GetNode().Get<engine::CanvasGroup>();
    EXPECT_TRUE(pGroup && pGroup->alpha == 0) << "her buff icons lie over the book";
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Tipscomment); }, 3);
    game.Pass(1);
    game.Screenshot("journeys/boxing_7_visitors_book");
    game.Click("UI_Game_Tipscomment/Bt_Close");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Tipscomment); }, 3);
}

// A newcomer who comes in at the door and does not know where to sign up: a marker stands over the poster, and Old Hu,
// whom she may ask first, signs her up as well, by the use key and by the button.
TEST_F(BoxingJourney, FromTheDoorTheMarkerLeadsToTheSignUpAndOldHuSignsHerUpToo) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    IntoTheHall();
    game.Step(3);
    EXPECT_TRUE(Marked("SignUpMark"));
    EXPECT_FALSE(RingGateMarked());
    game.Screenshot("journeys/boxing_door_marker");

    // Round below the ring to Old Hu by the east bench.
    WalkTo({11.2f, 2.2f});
    WalkTo({11.2f, 8.3f}, false);
    WalkTo({12.3f, 8.3f});
    const COperatePoint* pHu = engine::Scenes::FindNode("SignUpWithHu")->Get<COperatePoint>();
    game.StepUntil([&] { return InHand() == pHu; }, 2);
    game.Screenshot("journeys/boxing_old_hu_signs_up");
    game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    EXPECT_TRUE(game.Sees("Entry is twenty coins"));
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);

    game.StepUntil([&] { return InHand() == pHu; }, 2);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    game.Click("UI_Game_BoxingSign/Bt_Confirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    game.Step(3);
    // Signed up, the marker moves to the way in, and Old Hu's button warms her up instead.
    EXPECT_TRUE(RingGateMarked());
    EXPECT_FALSE(Marked("SignUpMark"));
    // The card comes down from above the top of the screen.
    game.StepUntil([&] { return game.Sees("Signed up"); }, 1);
    const COperatePoint* pWarmUp = engine::Scenes::FindNode("WarmUp")->Get<COperatePoint>();
    game.StepUntil([&] { return InHand() == pWarmUp; }, 2);
    game.Screenshot("journeys/boxing_old_hu_signed_up");
}

// Along the hall's walls the camera, which follows her, still shows the meadow outside them, and nowhere the black
// beyond the ground.
TEST_F(BoxingJourney, ByEitherWallTheMeadowFillsTheScreenToItsEdges) {
    IntoTheHall();
    // The rows, every eighth, where the screen's left or right edge shows black.
    const auto BlackRowsAtTheEdges = [&](const std::string& szShot) {
        const auto pFrame = game.Screenshot(szShot);
        int nBlack = 0;
        for (int x : {0, pFrame->Width() - 1}) {
            for (int y = 0; y < pFrame->Height(); y += 8) {
                const engine::Color color = pFrame->GetPixel(x, y);
                // The meadow is green and the planks brown; the nothing beyond the ground is a colourless dark.
                if (std::max(color.r, color.g) - color.b < 0.06f && std::max({color.r, color.g, color.b}) < 0.3f)
                    ++nBlack;
            }
        }
        return nBlack;
    };
    game.Step(3);
    // Round whatever stands in the way, up to the east wall and across to the west wall.
    WalkTo({11.2f, 2.2f});
    WalkRoundWithKeys(game, hero->GetNode(), {15.3f, 4.5f}, {.fReach = 0.4f});
    game.Pass(1.5f);
    EXPECT_EQ(BlackRowsAtTheEdges("journeys/boxing_by_the_east_wall"), 0);
    WalkTo({11.2f, 2.2f});
    WalkRoundWithKeys(game, hero->GetNode(), {0.8f, 4.5f}, {.fReach = 0.4f});
    game.Pass(1.5f);
    EXPECT_EQ(BlackRowsAtTheEdges("journeys/boxing_by_the_west_wall"), 0);
}

// In English the fighters are named in English: on the board of the day's fighters, on the plate under Ahe, and on the
// bracket, where the townsfolk who fill it were named only in Chinese.
TEST_F(BoxingJourney, InEnglishTheBoardTheBracketAndHerPlateNameEveryFighterInEnglish) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    IntoTheHall();
    game.Step(3);
    EXPECT_TRUE(game.Sees("Ahe"));

    ToTheBoard();
    game.Screenshot("journeys/boxing_en_the_fighters");
    for (const char* szName : {"Quickfoot Liu", "The Smith's Apprentice", "Stone Pier"})
        EXPECT_TRUE(game.Sees(szName)) << szName;
    EXPECT_THAT(ChineseIn(game.Shown("UI_Game_BoxingBoard")), testing::IsEmpty());
    FromTheBoardToThePoster();
    EXPECT_TRUE(game.Sees("Entry is twenty coins"));
    game.Click("UI_Game_BoxingSign/Bt_Confirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    IntoTheRing();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Boxing); }, 8);
    game.Pass(2);
    game.Screenshot("journeys/boxing_en_bracket");
    EXPECT_TRUE(game.Sees("Ahe"));
    EXPECT_TRUE(game.Sees("Quickfoot Liu"));
    EXPECT_THAT(ChineseIn(game.Shown("UI_Game_Boxing")), testing::IsEmpty());
}

// A slingshot shoots nothing in the ring once its pebbles are gone, and the bag stays shut there. The five pebbles of
// the story, at eleven a shot at best, cannot knock down the three boxers of the day: she is told so when she signs up,
// after the word that she is signed up, so that what she reads last is what to do before she steps in;
// the ropes hold her back while it is in her hand, and with the club taken in hand she is let in.
TEST_F(BoxingJourney, WithTooFewPebblesForTheSlingshotSheIsToldAtTheSignUpAndHeldAtTheRopesUntilTheClubIsInHand) {
    constexpr int kThePebblesOfTheStory = 5;
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    auto& containers = *Systems().containerSystem;
    containers.AddMaterialToContainer(hero->nCustomID, eContainerTypeEnum::Bag, kClub, 1, false);
    containers.AddMaterialToContainer(hero->nCustomID, eContainerTypeEnum::Bag, kSlingshot, 1, false);
    containers.AddMaterialToContainer(hero->nCustomID, eContainerTypeEnum::Bag, kPebble, kThePebblesOfTheStory, false);
    const auto listSlingshot = containers.GetMaterielByConfigID(hero->nCustomID, eContainerTypeEnum::Bag, kSlingshot);
    ASSERT_FALSE(listSlingshot.empty());
    Systems().equipmentSystem->EquipEquipment(listSlingshot[0]->UID(), hero->nCustomID, hero->nCustomID);
    // The first shooter in her hand brings its tutorial, which she puts away.
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipFar); }, 3);
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_NewGuide_FirstEquipFar); }, 2);
    IntoTheHall();
    ASSERT_EQ(InTheBag(kPebble), kThePebblesOfTheStory);
    ASSERT_EQ(EquipmentRowInHand(hero->nCustomID)->nID, kSlingshot);
    WalkTo(kByThePoster);
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    game.Click("UI_Game_BoxingSign/Bt_Confirm");
    // First a notice says that she is signed up, and where to go.
    game.StepUntil([&] { return game.Sees("Signed up"); }, 3);
    EXPECT_TRUE(game.Sees("Step in at the marker"));
    EXPECT_FALSE(game.Sees("Too few pebbles")) << "the slingshot's word comes after, not before";
    game.Pass(1);
    game.Screenshot("journeys/boxing_en_signed_up");
    EXPECT_TRUE(RingGateMarked());
    // Then, the last word before she goes, that the slingshot will not do and what to do about it.
    constexpr const char* kChange = "Change weapons before you step in";
    game.StepUntil([&] { return game.Sees("Too few pebbles") && game.Sees(kChange); }, 8);
    game.Pass(1);
    EXPECT_FALSE(game.Sees("Signed up"));
    game.Screenshot("journeys/boxing_en_no_pebbles");
    // Both lines of the notice stay on its card.
    for (const char* szLine : {"Too few pebbles", kChange})
        EXPECT_FALSE(game.Labelled(szLine).Get<engine::Text>()->Overflows()) << szLine;
    // Outside the ropes the bag still opens, to take something else in hand.
    EXPECT_TRUE(game.IsShown("Bt_Bag"));

    // At the ropes she says why she does not go in, and keeps her coins.
    const int nCoins = InTheBag(kCoinMaterialID);
    IntoTheRing();
    game.StepUntil([&] { return game.Sees("Too few pebbles to last three bouts"); }, 3);
    game.Pass(6);
    game.Screenshot("journeys/boxing_en_held_at_the_ropes");
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Boxing));
    EXPECT_EQ(InTheBag(kCoinMaterialID), nCoins);
    EXPECT_EQ(InTheBag(kPebble), kThePebblesOfTheStory);

    // Standing in the ropes she takes the club in hand from the bag, and the ropes let her through: the fee is paid and
    // the bracket comes, without a step out and back in.
    const engine::Vec3 v3AtTheRopes = Where();
    TakeTheClubInHand();
    ASSERT_EQ(EquipmentRowInHand(hero->nCustomID)->nID, kClub);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Boxing); }, 8);
    EXPECT_EQ(InTheBag(kCoinMaterialID), nCoins - 20);
    EXPECT_LT(PlanarDistance(Where(), v3AtTheRopes), 0.3f) << "she did not walk";
    game.Pass(1);
    game.Screenshot("journeys/boxing_en_let_in_with_the_club");

    // The bracket has no way out but its own button: Esc over it asks whether to quit, as the README says, and No
    // leaves it where it was.
    game.StepUntil([&] { return game.IsShown("UI_Game_Boxing/Bt_Confirm"); }, 10);
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 2);
    game.Screenshot("journeys/boxing_en_escape_over_the_bracket");
    game.Click("UI_Game_TipsWnd/Bt_No");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 2);
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Boxing));
}

TEST_F(BoxingJourney, KnockedOutSheIsToldToTryAgainAndComesRoundPatchedUp) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    IntoTheHall();
    SignUpAtThePosterAndStepIn();

    // She lets the first boxer hit her until she goes down.
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Boxing); }, 8);
    game.Click("UI_Game_Boxing/Bt_Confirm");
    game.StepUntil([&] { return hero->fightObj->IsDead(); }, 120);
    // The rest of the day's bouts are fought out on the bracket before she may leave, and it says so meanwhile.
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Boxing); }, 5);
    EXPECT_FALSE(game.IsShown("UI_Game_Boxing/Bt_Confirm"));
    EXPECT_TRUE(game.Sees("The other bouts are being fought"));
    game.Pass(1);
    game.Screenshot("journeys/boxing_8_the_other_bouts");
    game.StepUntil([&] { return game.IsShown("UI_Game_Boxing/Bt_Confirm"); }, 10);
    EXPECT_FALSE(game.IsShown("UI_Game_Boxing/Lb_Wait")) << "the button in its place";
    game.Pass(1);
    game.Click("UI_Game_Boxing/Bt_Confirm");

    // Out of the tournament, she is told what comes next: the hall patches her up and she comes round in it, and the
    // poster takes her again only tomorrow, as it then says itself.
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 5);
    EXPECT_TRUE(game.Sees("by its door"));
    // Its Yes and No both only see her round by the door, so it asks nothing that Yes would seem to do, such as signing
    // her up for tomorrow: it tells her when she may try again.
    EXPECT_TRUE(game.Sees("Try again at tomorrow's tournament"));
    for (const engine::Text* pText : game.Shown("UI_Game_TipsWnd").GetAllInChildren<engine::Text>())
        EXPECT_THAT(pText->GetText(), testing::Not(testing::HasSubstr("?"))) << "a question that Yes leaves unanswered";
    game.Pass(0.5f);
    game.Screenshot("journeys/boxing_8_try_again");
    game.Click("UI_Game_TipsWnd/Bt_Yes");
    game.StepUntil([] { return InScene(kBoxingHall) && !IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 10);
    game.Pass(1);
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    EXPECT_FALSE(hero->fightObj->IsDead());
    EXPECT_EQ(hero->fightObj->GetCurHP(), hero->fightObj->GetMaxHP());
    EXPECT_EQ(engine::Scenes::FindNode("RingStory")->Get<CFSMPart>()->GetCurrentStateID(), 10) << "the poster again";
    game.Screenshot("journeys/boxing_9_come_round");

    WalkTo(kByThePoster);
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    game.Click("UI_Game_BoxingSign/Bt_Confirm");
    game.Pass(0.3f);
    EXPECT_TRUE(game.Sees("Come back to sign up tomorrow")) << "the poster says what the box said";
    EXPECT_EQ(engine::Scenes::FindNode("RingStory")->Get<CFSMPart>()->GetCurrentStateID(), 10);
    game.Screenshot("journeys/boxing_10_tomorrow");
}

// In the small hours of a new day the poster says that its sign-up opens this morning, not tomorrow; at six it does.
TEST_F(BoxingJourney, InTheSmallHoursThePosterSaysItsSignUpOpensThisMorning) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    IClockSystem& clock = *Systems().clockSystem;
    const sGameTime morning = clock.GetGameTimeDisplay();
    // The night after: four minutes to four on the next day.
    clock.AddGameTime(kSecondsPerDay - morning.seconds() % kSecondsPerDay + 3 * 3600 + 56 * 60);
    ASSERT_EQ(clock.GetGameTimeDisplay().days(), morning.days() + 1);
    ASSERT_EQ(clock.GetGameTimeDisplay().hourOfDay(), 3);
    IntoTheHall();
    WalkTo(kByThePoster);
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    game.StepUntil([&] { return game.IsShown("UI_Game_BoxingSign/Lb_Closed"); }, 2);
    EXPECT_TRUE(game.Sees("Sign-up opens at six this morning"));
    EXPECT_FALSE(game.Sees("tomorrow"));
    game.Click("UI_Game_BoxingSign/Bt_Confirm");
    game.Step(3);
    game.Pass(0.5f);
    game.Screenshot("journeys/boxing_en_this_morning");
    EXPECT_EQ(engine::Scenes::FindNode("RingStory")->Get<CFSMPart>()->GetCurrentStateID(), 10);

    // At six she opens the poster again, and it takes her.
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    clock.AddGameTime(clock.GetNextDayGameTimeSeconds());
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Click("Joystick_Operate");
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    EXPECT_FALSE(game.IsShown("UI_Game_BoxingSign/Lb_Closed"));
    game.Click("UI_Game_BoxingSign/Bt_Confirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    EXPECT_EQ(engine::Scenes::FindNode("RingStory")->Get<CFSMPart>()->GetCurrentStateID(), 15);
}

// Signed up by Old Hu on the east side, where the ropes stand between her and the middle of the ring, she follows the
// marker round to the steps of the gap in the south ropes, and in through it. The marker stands on the steps, outside.
TEST_F(BoxingJourney, SignedUpOnTheFarSideSheFollowsTheMarkerToTheGapAndStepsIn) {
    IntoTheHall();
    WalkTo({11.2f, 2.2f});
    WalkTo({11.2f, 8.3f}, false);
    WalkTo({12.3f, 8.3f});
    game.StepUntil([&] { return game.IsShown("Joystick_Operate"); }, 2);
    game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    game.Click("UI_Game_BoxingSign/Bt_Confirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_BoxingSign); }, 3);
    game.Step(3);
    ASSERT_TRUE(RingGateMarked());
    game.Pass(1);
    game.Screenshot("journeys/boxing_gap_from_the_far_side");

    // The marker stands outside the south ropes, between the posts of the gap, on the steps drawn there.
    const engine::Vec2 v2Ring(engine::Scenes::FindNode("Ring")->Position());
    const engine::Vec2 v2Mark(engine::Scenes::FindNode("GateMark")->Position());
    const engine::Vec2 v2Steps(engine::Scenes::FindNode("Steps")->Position());
    EXPECT_LT(v2Mark.y, v2Ring.y - 2.2f) << "outside the south ropes";
    EXPECT_LT(std::abs(v2Mark.x - v2Ring.x), 0.4f) << "between the posts of the gap";
    EXPECT_LT(glm::length(v2Mark - v2Steps), 0.3f);

    // Round below the ring, and along below it past the steps, the ring lets her by; up onto the marker on the steps,
    // where it points, the ring takes her fee and the bracket comes up.
    WalkTo({11.2f, 8.3f});
    WalkTo({11.2f, 3.4f}, false);
    WalkTo({v2Mark.x - 1.5f, 3.4f});
    game.Pass(0.5f);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Boxing)) << "walked by below the steps";
    WalkTo({v2Mark.x, 3.4f});
    WalkTo(v2Mark + engine::Vec2{0, 0.1f}, false);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Boxing); }, 3);
    const engine::Vec2 v2Here(Where());
    EXPECT_LT(glm::length(v2Here - v2Mark), 0.6f) << "at the marker, on the steps";
    EXPECT_LT(v2Here.y, v2Ring.y - 2.1f) << "outside the ropes";
    game.Pass(0.5f);
    game.Screenshot("journeys/boxing_gap_at_the_steps");
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Boxing));
    EXPECT_EQ(InTheBag(kCoinMaterialID), 0) << "the fee paid";
}

// Signed up at the poster and straight up the steps, a newcomer found the card that told her to step in at the marker
// still up over the bracket that stepping in brought: the bracket, which stands the game still, is read on its own,
// and the card waits unseen while it is up, and plays out once the bracket has gone.
TEST_F(BoxingJourney, TheCardThatSendsHerToTheMarkerWaitsWhileTheBracketIsUp) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    IntoTheHall();
    SignUpAtThePoster();
    game.StepUntil([&] { return game.Sees("Step in at the marker"); }, 2);
    ASSERT_TRUE(game.Sees("Step in at the marker")) << "the card comes as she signs up";
    IntoTheRing();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Boxing); }, 3);
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_Boxing));
    for (const float fSeconds : {0.0f, 0.5f, 6.0f}) {
        game.Pass(fSeconds);
        EXPECT_FALSE(game.Sees("Signed up")) << fSeconds << " seconds into the bracket";
        EXPECT_FALSE(game.Sees("Step in at the marker")) << fSeconds << " seconds into the bracket";
        if (fSeconds == 0.5f) game.Screenshot("journeys/boxing_bracket_without_the_card");
    }
    EXPECT_TRUE(game.Sees("Into the ring")) << "the bracket's own button";
    game.Click("UI_Game_Boxing/Bt_Confirm");
    game.StepUntil([&] { return game.Sees("Step in at the marker"); }, 8);
    EXPECT_TRUE(game.Sees("Step in at the marker")) << "it plays out once the bracket has gone";
    game.StepUntil([&] { return !game.Sees("Step in at the marker"); }, 6);
    EXPECT_FALSE(game.Sees("Step in at the marker")) << "and goes in its own time";
}

// The visitors' book west of the poster opens the rating request, which has no Esc of its own: Esc over it asks whether
// to quit, in front of it, and "No" leaves her with the request, which its cross closes.
TEST_F(BoxingJourney, EscOverTheVisitorsBookAsksToQuitInFrontOfIt) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    IntoTheHall();
    WalkTo({2.4f, 2.2f});
    const COperatePoint* pBook = engine::Scenes::FindNode("VisitorsBook")->Get<COperatePoint>();
    game.StepUntil([&] { return InHand() == pBook; }, 2);
    ASSERT_EQ(InHand(), pBook);
    game.Press(engine::Key::F);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Tipscomment); }, 3);
    game.Pass(1);
    game.Press(engine::Key::Escape);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 3);
    game.Pass(1);
    game.Screenshot("journeys/boxing_book_esc");
    ASSERT_TRUE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
    // The question is the one in front: its button takes the click.
    game.Click("UI_Game_TipsWnd/Bt_No");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_TipsWnd); }, 3);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_TipsWnd));
    EXPECT_TRUE(IsWndVisible(eUIWnd::UI_Game_Tipscomment));
    game.Click("UI_Game_Tipscomment/Bt_Close");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Tipscomment); }, 3);
    EXPECT_FALSE(IsWndVisible(eUIWnd::UI_Game_Tipscomment));
}

}  // namespace

// After the final the champion's last opponent is left lying in the ring, as every beaten boxer is until the next bout
// is prepared: the playtest saw him there with no name, so that he read as no one. His name shows while he lies there.
TEST_F(BoxingJourney, TheLastOpponentKeepsHisNameWhileHeLiesInTheRingAfterTheFinal) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    IntoTheHall();
    SignUpAtThePosterAndStepIn();
    for (int nBout = 1; nBout <= 3 && !HasFatalFailure(); ++nBout) FightABout(nBout);
    ASSERT_FALSE(HasFatalFailure());
    // The last boxer, beaten.
    CEntity* pLast = nullptr;
    for (CEntity* pEntity : engine::Scenes::FindAll<CEntity>()) {
        if (pEntity->fightObj && pEntity->fightObj->CampID() == kBoxerCamp) pLast = pEntity;
    }
    ASSERT_NE(pLast, nullptr) << "the last opponent stays in the ring";
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Boxing); }, 8);
    game.Click("UI_Game_Boxing/Bt_Confirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Boxing); }, 3);
    // Where her last blow felled him, she may stand right over him, his name on her, where the names of others fade
    // so that she is seen: she steps back across the ring from him to look at him.
    const float fHisX = pLast->GetNode().Position().x;
    const float fRingX = engine::Scenes::FindNode("Ring")->Position().x;
    const float fAway = fHisX > fRingX ? fHisX - 1.5f : fHisX + 1.5f;
    WalkTo({fAway, Where().y});
    game.Pass(2);
    EXPECT_GT(std::abs(Where().x - fHisX), 1.0f) << "she did not step back from him";
    const auto pUnit = FindConfig<sUnitConfig>(pLast->nConfigID);
    ASSERT_TRUE(pUnit);
    const std::string szName = pUnit->Name();
    ASSERT_FALSE(szName.empty());
    EXPECT_TRUE(game.Sees(szName)) << szName << " lies in the ring with no name over him";
    game.Screenshot("journeys/boxing_8_the_last_opponent_after_the_final");
}

// In the ring the numbers of her blows came to rest on her opponent's name, and his on her own hit points, so that
// neither could be read in the fight; the first of a bout then climbed off her hit points into the line over her head,
// which hid it. Through the day's three bouts, on either side, each comes to rest clear of all of them.
TEST_F(BoxingJourney, TheNumbersOfTheBlowsInTheRingRestClearOfHisNameAndOfHerHitPoints) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    IntoTheHall();
    SignUpAtThePosterAndStepIn();
    RestingNumbers onHim, onHer;
    bool bSeenHisPlate = false;
    // The numbers that came to rest by her while a line of hers stood over her head.
    int nUnderHerLine = 0;
    // Each number on the frame it comes to rest: once it rests it stays, and either of them may then walk under it.
    game.afterEachFrame = [&] {
        const CEntity* pBoxer = Opponent();
        if (!pBoxer) return;
        engine::Node& boxer = pBoxer->GetNode();
        bSeenHisPlate = bSeenHisPlate || boxer.FindChild("Info") != nullptr;
        // The lines said over either of them, as they stand now.
        std::vector<engine::Rect> listLines;
        bool bHerLine = false;
        for (const CUIHeadTalk* pBubble : engine::EnabledOfKind<CUIHeadTalk>()) {
            if (!pBubble->IsWorking()) continue;
            listLines.push_back(pBubble->Box());
            bHerLine = bHerLine || pBubble->GetTargetTransform() == &hero->GetNode();
        }
        const int nCheckedOnHer = onHer.nChecked;
        onHim.Check(boxer, {boxer.FindChild("Info")}, listLines);
        if (onHim.bNewSide)
            game.Screenshot(onHim.bLastEast ? "journeys/boxing_number_east_of_him"
                                            : "journeys/boxing_number_west_of_him");
        onHer.Check(hero->GetNode(), {hero->GetNode().Find("HPBar"), hero->GetNode().Find("HPNumber")}, listLines);
        nUnderHerLine += bHerLine ? onHer.nChecked - nCheckedOnHer : 0;
        if (onHer.bNewSide)
            game.Screenshot(onHer.bLastEast ? "journeys/boxing_number_east_of_her"
                                            : "journeys/boxing_number_west_of_her");
    };
    for (int nBout = 1; nBout <= 3 && !HasFatalFailure(); ++nBout) FightABout(nBout);
    game.afterEachFrame = nullptr;
    EXPECT_TRUE(bSeenHisPlate);
    EXPECT_THAT(onHim.setSides, testing::ElementsAre(false, true)) << "her numbers rested on both sides of him";
    EXPECT_GT(onHim.nChecked, 3);
    EXPECT_EQ(onHim.nOverlaps, 0) << "times a resting number lay on his name, his bar or a line, of " << onHim.nChecked;
    EXPECT_THAT(onHer.setSides, testing::ElementsAre(false, true)) << "his numbers rested on both sides of her";
    EXPECT_GT(nUnderHerLine, 0) << "a number came to rest by her under her line";
    EXPECT_EQ(onHer.nOverlaps, 0) << "times a resting number lay on her hit points or a line, of " << onHer.nChecked;
}

// In a bout her hit points stood as light figures on nothing over the ring's light star, and could not be read: they
// stand on a plate as wide as they are, as the names do, and the plate goes with them once she is whole and the fight
// is over.
TEST_F(BoxingJourney, InABoutHerHitPointsReadOnAPlateOverTheRingsStar) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    IntoTheHall();
    engine::Node& number = *hero->GetNode().Find("HPNumber");
    const engine::Node& plate = *number.FindChild("Plate");
    EXPECT_FALSE(plate.IsActiveInHierarchy()) << "a plate with no hit points on it";
    SignUpAtThePosterAndStepIn();
    ASSERT_NE(StartABout(1), nullptr);
    game.Pass(1);
    game.Screenshot("journeys/boxing_hit_points_on_their_plate");
    ASSERT_FALSE(number.Get<engine::WorldText>()->GetText().empty()) << "no hit points in a bout";
    ASSERT_TRUE(plate.IsActiveInHierarchy());
    const engine::Rect figures = number.Get<engine::WorldText>()->WorldBounds();
    const engine::Rect under = plate.Get<engine::SpriteRenderer>()->WorldBounds();
    EXPECT_LE(under.min.x, figures.min.x);
    EXPECT_GE(under.max.x, figures.max.x);
    EXPECT_LT(under.Size().x, figures.Size().x + 0.3f) << "the plate runs on past the figures";
}

/// On the morning after her first day, as the story leaves her: the slingshot in her hand with a few pebbles, the club
/// in her bag and the fee in her purse.
class FirstTournament : public BoxingJourney {
protected:
    FirstTournament() : BoxingJourney(sKept{"after_the_tent"}) {}

    /// The club's full wind-up, in seconds.
    static constexpr float kFullCharge = 0.6f;
    /// Less than this is no fight at all.
    static constexpr float kAFewSeconds = 5;
};

// With the club that the story gave her, each of the day's three bouts is a fight: none is over in a few seconds, each
// opponent lands a blow or more, the later ones last longer, and she wins all three.
TEST_F(FirstTournament, WithTheClubEachBoutTakesTimeAndBlowsAndSheWinsAll) {
    IntoTheHall();
    SignUpAtThePoster();
    // No bag in the ring: the club goes in her hand before she steps through the ropes.
    TakeTheClubInHand();
    ASSERT_EQ(EquipmentRowInHand(hero->nCustomID)->nID, kClub);
    IntoTheRing();
    std::vector<sBout> listBout;
    for (int nBout = 1; nBout <= 3 && !HasFailure(); ++nBout) listBout.push_back(FightABout(nBout, kFullCharge));
    ASSERT_EQ(listBout.size(), 3U);
    for (std::size_t i = 0; i < listBout.size(); ++i) {
        SCOPED_TRACE(fmt::format("bout {}", i + 1));
        EXPECT_GE(listBout[i].fSeconds, kAFewSeconds);
        EXPECT_GE(listBout[i].nBlowsTaken, 1);
        if (i > 0) EXPECT_GT(listBout[i].fSeconds, listBout[0].fSeconds) << "the later opponents last longer";
    }
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Boxing); }, 8);
    game.Pass(3);
    game.Screenshot("journeys/boxing_first_tournament_won");
    game.Click("UI_Game_Boxing/Bt_Confirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Boxing); }, 3);
    EXPECT_EQ(engine::Scenes::FindNode("RingStory")->Get<CFSMPart>()->GetCurrentStateID(), kStoryWon);
}

namespace {

/// How much of the first notice card's plate is seen now: the plates fade, and the words over them stay whole.
float CardsSeen() {
    float fSeen = 1;
    for (const engine::Node* pAt = engine::Scenes::FindNode("Panel_Notify")->Find("BG"); pAt; pAt = pAt->Parent()) {
        if (const auto* pGroup = pAt->Get<engine::CanvasGroup>()) fSeen *= pGroup->alpha;
    }
    return fSeen;
}

/// The cards of the notices that wait to be read.
int WaitingCards() {
    int nCards = 0;
    for (auto* pCard : engine::Scenes::FindNode("Panel_Notify")->GetAllInChildren<CUIInputNotifyItem>())
        if (pCard->GetNode().IsActiveInHierarchy() && !pCard->GetNode().IsDoomed()) ++nCards;
    return nCards;
}

}  // namespace

// The playtest woke at dawn to the day's news and payday, walked to the hall with the cards unread, and found them
// standing over Old Hu by the east bench, who could not be seen. The cards wait for as long as she leaves them, and
// their plates let those who stand under them through; they come back whole once no one does.
TEST_F(BoxingJourney, TheMorningsCardsLetOldHuBeSeenUnderThem) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    IntoTheHall();
    game.Pass(0.5f);
    ASSERT_GE(WaitingCards(), 1) << "the day's news waits to be read";
    const engine::Camera& camera = *engine::Camera::Main();
    engine::Node* pHu = engine::Scenes::FindNode("OldHu");
    ASSERT_NE(pHu, nullptr);
    engine::Node& hu = *pHu;
    const auto HuUnderTheCards = [&] {
        const std::optional<engine::Rect> cards =
            DrawnOfHudPart(*engine::Scenes::FindNode("Panel_Notify"), eHudPartDrawn::Shown);
        const std::optional<engine::Rect> body = BodyBox(hu);
        return cards && body && cards->Overlaps(ScreenRectOf(camera, *body));
    };
    // In at the door, Old Hu stands by the east bench, his feet on the cards.
    ASSERT_TRUE(HuUnderTheCards()) << "Old Hu stands under the cards";
    EXPECT_LT(CardsSeen(), 1) << "the cards hide Old Hu";
    game.Screenshot("journeys/boxing_cards_over_old_hu");

    // Over to the poster west of the door, where no one stands under them.
    WalkTo(kByThePoster);
    game.Pass(0.5f);
    EXPECT_FALSE(HuUnderTheCards());
    EXPECT_EQ(CardsSeen(), 1) << "the cards fade over no one";
    game.Screenshot("journeys/boxing_cards_over_no_one");
}

// The playtest stepped into the ring with the morning's news and payday unread, and their cards stood over the
// opponent's name and bar at the top of the ring, under them as the world's labels lie under every control. A bout
// clears the corners for the fight, and the cards go with the top right corner: she reads whom she fights and how he
// fares, and the cards, and one that comes during the bout, wait for her when the corner shows again.
TEST_F(BoxingJourney, InABoutTheCardsMakeWayForTheOpponentsNameAndBarAndWaitForHerAfter) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    IntoTheHall();
    game.Pass(0.5f);
    const int nWaiting = WaitingCards();
    ASSERT_GE(nWaiting, 1) << "the day's news waits to be read";
    ASSERT_TRUE(game.IsShown("Panel_Notify"));
    SignUpAtThePosterAndStepIn();
    CEntity* pBoxer = StartABout(1);
    ASSERT_NE(pBoxer, nullptr);
    const auto pUnit = FindConfig<sUnitConfig>(pBoxer->nConfigID);
    ASSERT_TRUE(pUnit);
    // A notice that comes in the middle of the bout.
    Systems().notifySystem->AddNotify("Word from the yard", "ui_icon_gem.png", "Word from the yard", "All is well.");
    game.Pass(1);
    EXPECT_FALSE(game.IsShown("Panel_Notify")) << "the cards stand over the ring in a bout";
    EXPECT_FALSE(DrawnOfHudPart(*engine::Scenes::FindNode("Panel_Notify"), eHudPartDrawn::Shown).has_value());
    EXPECT_TRUE(game.Sees(pUnit->Name())) << "her opponent has no name to be read";
    game.Screenshot("journeys/boxing_9_bout_with_cards_waiting");

    BoxTillHeIsDown(1, pBoxer);
    for (int nBout = 2; nBout <= 3 && !HasFatalFailure(); ++nBout) FightABout(nBout);
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Boxing); }, 8);
    game.Click("UI_Game_Boxing/Bt_Confirm");
    game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Boxing); }, 3);
    game.Pass(1);
    EXPECT_TRUE(game.IsShown("Panel_Notify")) << "the cards did not come back after the tournament";
    EXPECT_EQ(WaitingCards(), nWaiting + 1) << "a card was lost to the bout";
    EXPECT_TRUE(game.Sees("Word from the yard"));
    game.Screenshot("journeys/boxing_10_cards_back_after_the_tournament");
}

// The playtest heard the second bout's opponent greet her in the ring as a sentry greets one of his own, "Who's there?
// Oh, one of ours.": a boxer turns to a sound and comes up to it as a guard does, but speaks as a boxer to the one he
// is there to fight.
TEST_F(BoxingJourney, TheBoxersInTheRingSpeakAsBoxersAndNeverAsSentries) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    IntoTheHall();
    SignUpAtThePosterAndStepIn();
    m_szRingTalkShot = "journeys/boxing_ring_talk";
    for (int nBout = 1; nBout <= 3 && !HasFatalFailure(); ++nBout) FightABout(nBout);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(m_listRingTalk.empty()) << "no boxer said a word in the ring";
    // The lines of the valley's guards as they go to look and as they come up to whom they find.
    std::vector<std::string> listSentry;
    for (int nLine = 40081; nLine <= 40085; ++nLine) listSentry.push_back(Tr(nLine));
    const std::vector<std::string> listBoxer = {Tr(151030), Tr(151031), Tr(151032), Tr(151033), Tr(151034)};
    const auto Begins = [](const std::vector<std::string>& listLine, const std::string& szHeard) {
        return std::ranges::any_of(listLine, [&](const std::string& szLine) { return szLine.starts_with(szHeard); });
    };
    for (const std::string& szHeard : m_listRingTalk) {
        EXPECT_FALSE(Begins(listSentry, szHeard)) << "a boxer says \"" << szHeard << "\" in the ring";
        EXPECT_TRUE(Begins(listBoxer, szHeard)) << szHeard;
    }
}

// The playtest stepped into the ring to "Twenty coins paid. Let's fight!" over Ahe's head, and the first boxer's
// "Eyes on me, not the crowd!" came down over it: near the top of the screen neither could climb over the other, nor
// step aside alone and stay over its speaker. Now that she steps in on the steps, where the marker stands, her word is
// said and gone before the boxer's first line begins; wherever the two do meet, however the draws of the game fall
// once she has signed up and so wherever the boxer stands as she steps in, even all but where she does or on her very
// spot, they stand side by side, each over whoever says it, in every frame. Each is read whole.
class BoxingJourneyAtTheRopes : public BoxingJourney, public testing::WithParamInterface<int> {};

TEST_P(BoxingJourneyAtTheRopes, HerWordAtTheRopesAndTheBoxersInTheRingAreReadSideBySide) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    IntoTheHall();
    SignUpAtThePoster();
    if (GetParam() != 0) engine::Random::Shared() = engine::Random(GetParam());
    IntoTheRing();
    int nBoth = 0, nCovered = 0;
    bool bHersRead = false, bHisRead = false;
    game.afterEachFrame = [&] {
        const CEntity* pBoxer = Opponent();
        const CUIHeadTalk* pHers = nullptr;
        const CUIHeadTalk* pHis = nullptr;
        for (const CUIHeadTalk* pBubble : engine::EnabledOfKind<CUIHeadTalk>()) {
            const engine::Text* pText = pBubble->GetNode().GetInChildren<engine::Text>();
            if (!pBubble->IsWorking() || !pText || pText->GetText().empty()) continue;
            if (pBubble->GetTargetTransform() == &hero->GetNode()) pHers = pBubble;
            if (pBoxer && pBubble->GetTargetTransform() == &pBoxer->GetNode()) pHis = pBubble;
        }
        const auto said = [](const CUIHeadTalk* pBubble) {
            if (!pBubble) return false;
            const std::string& szText = pBubble->GetNode().GetInChildren<engine::Text>()->GetText();
            return szText.ends_with('!') || szText.ends_with('?');
        };
        if (!bHersRead && said(pHers)) {
            game.Screenshot(fmt::format("journeys/boxing_her_word_at_the_ropes_{}", GetParam()));
            bHersRead = true;
        }
        if (!bHisRead && said(pHis)) {
            game.Screenshot(fmt::format("journeys/boxing_his_word_in_the_ring_{}", GetParam()));
            bHisRead = true;
        }
        if (!pHers || !pHis) return;
        ++nBoth;
        nCovered += pHers->Box().Overlaps(pHis->Box()) ? 1 : 0;
    };
    for (int nBout = 1; nBout <= 3 && !HasFatalFailure() && !(bHersRead && bHisRead); ++nBout) FightABout(nBout);
    game.afterEachFrame = nullptr;
    EXPECT_TRUE(bHersRead) << "her word at the ropes was never read whole";
    EXPECT_TRUE(bHisRead) << "the boxer's line was never read whole";
    EXPECT_EQ(nCovered, 0) << "frames in which one line lay on the other, of " << nBoth;
}

// The game's own draws, and others from a seed of their own: under 1, 29 and 40 the boxer comes to stand too close to
// her for the bubbles to keep their whole gap, under 40 on her very spot.
INSTANTIATE_TEST_SUITE_P(Seeds, BoxingJourneyAtTheRopes, testing::Values(0, 1, 2, 3, 4, 29, 40));

// The playtest signed up, warmed up with Old Hu and pressed F at him again: the first press brought the notice of her
// strength, the second nothing that could be seen, the line over her head lying under the morning's cards. Each
// warm-up says so at the top of the screen, the second as the first, and the strength runs again from then.
TEST_F(BoxingJourney, EachWarmUpWithOldHuSaysSoAtTheTopOfTheScreen) {
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    IntoTheHall();
    SignUpAtThePoster();
    ToOldHu();
    const COperatePoint* pWarmUp = engine::Scenes::FindNode("WarmUp")->Get<COperatePoint>();
    for (int nPress = 1; nPress <= 2 && !HasFatalFailure(); ++nPress) {
        SCOPED_TRACE(fmt::format("press {}", nPress));
        game.StepUntil([&] { return InHand() == pWarmUp; }, 2);
        ASSERT_EQ(InHand(), pWarmUp);
        game.Press(engine::Key::F);
        // The card comes down from above the top of the screen.
        game.StepUntil([&] { return game.Sees("Warmed up"); }, 3);
        game.Pass(0.5f);
        EXPECT_TRUE(game.Sees("Warmed up"));
        EXPECT_TRUE(game.Sees("Old Hu's tonic: your blows land harder for the next hour."));
        EXPECT_TRUE(hero->buffPart->HaveBuff(kStrong));
        EXPECT_EQ(hero->buffPart->GetBuff(kStrong)->GetCurCycle(), 0) << "the strength runs from this warm-up";
        game.Screenshot(fmt::format("journeys/boxing_warm_up_{}", nPress));
        // Long enough for every word of the first to have gone, and for her strength to have counted time.
        game.StepUntil([&] { return !game.Sees("Warmed up"); }, 20);
        ASSERT_FALSE(game.Sees("Warmed up"));
        if (nPress == 1) {
            game.StepUntil([&] { return hero->buffPart->GetBuff(kStrong)->GetCurCycle() >= 1; }, 70);
            ASSERT_EQ(hero->buffPart->GetBuff(kStrong)->GetCurCycle(), 1);
        }
    }
}
