#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ai/ai_fsm.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "journeys/setting_out.h"
#include "presentation/camera_mgr.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr int kOldTusk = 107;

/// Ahe at home on her first day, with nothing on but what she came in.
class FightsJourney : public SettingOutJourney {
protected:
    FightsJourney() { game.ResizeScreen(1280, 720); }

    int HP() const { return hero->fightObj->GetCurHP(); }
    /// Goes into the boar's wood and strikes it, and waits until it gores her back; says how much that took.
    int WaitForTheBoarsBite() {
        WalkTo({20, 7.2f});
        WalkTo({10.5f, 6.8f});
        engine::Node& boar = *engine::Scenes::FindNode("Boar");
        WalkRoundWithKeys(game, hero->GetNode(), engine::Vec2(boar.Position()), {.fReach = 0.9f});
        const int nBefore = HP();
        StrikeWithStick(game, hero->GetNode(), boar, 0.2f);
        game.StepUntil([&] { return HP() < nBefore; }, 20);
        return nBefore - HP();
    }
    /// Out of the boar's wood, and far enough for it to let her go.
    void BackToTheGate() {
        WalkTo({20, 7.2f});
        game.StepUntil([this] { return hero->fightObj->GetState() == IFightObj::eFightObjState::Idle; }, 15);
    }
    /// Picks the item by its name in the picker that the slot opens.
    void PutOnBySlot(std::string_view szSlot, std::string_view szName) {
        game.Click(std::string(szSlot) + "/Bt_Select");
        game.Step(5);
        game.Click(game.Labelled(szName));
        game.Step(5);
    }
    void OpenTheBag() {
        game.Click("Bt_Bag");
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Character); });
        game.Pass(1.2f);
    }
    void CloseTheBag() {
        game.Click("Widget_OpenEffect/Bt_Close");
        game.StepUntil([] { return !IsWndVisible(eUIWnd::UI_Game_Character); });
    }
    static std::string Defences() { return game_text("Lb_Defense"); }
    static std::string game_text(std::string_view szPath) {
        return engine::Scenes::FindNode(szPath)->Get<engine::Text>()->GetText();
    }
    static engine::Node* CreatureOf(int nKind) {
        for (CAIFSM* pMachine : engine::Scenes::FindAll<CAIFSM>(engine::Inactive::Include)) {
            const CEntity* pEntity = pMachine->GetNode().Get<CEntity>();
            if (pEntity && pEntity->nConfigID == nKind) return &pMachine->GetNode();
        }
        return nullptr;
    }
};

// The boar gores with its tusks, a bite of tooth and claw; the leather coat takes a quarter off that, as the bag says.
TEST_F(FightsJourney, ALeatherCoatTakesAQuarterOffTheBoarsGore) {
    Give(kLeatherCoat);
    OpenTheBag();
    EXPECT_EQ(Defences(), "无") << "nothing worn, nothing taken off";
    CloseTheBag();

    const int nBare = WaitForTheBoarsBite();
    EXPECT_GT(nBare, 4);
    BackToTheGate();

    OpenTheBag();
    PutOnBySlot("Equipment_Equipment", "皮甲");
    game.Pass(0.5f);
    EXPECT_THAT(Defences(), testing::HasSubstr("撕咬 -25%"));
    EXPECT_THAT(Defences(), testing::HasSubstr("劈砍 -15%"));
    game.Screenshot("journeys/fights_1_coat_in_the_bag");
    CloseTheBag();

    const int nInCoat = WaitForTheBoarsBite();
    EXPECT_EQ(nInCoat, static_cast<int>(std::ceil(static_cast<float>(nBare) * 0.75f)));
    game.Screenshot("journeys/fights_2_gored_in_the_coat");
}

// Old Tusk's bristles guard his rump from the front; from behind, her blow lands on it and counts half as much again.
TEST_F(FightsJourney, OldTusksRumpIsHisWeakSpotFromBehind) {
    Give(kHammer);
    // The hammer in hand, before she sets out.
    OpenTheBag();
    PutOnBySlot("Equipment_Shortcut", "钢锤");
    CloseTheBag();
    // The first weapon in hand brings a word on fighting; Escape puts it away.
    game.Pass(1);
    game.Press(engine::Key::Escape);
    game.Pass(0.5f);
    SetOutFor(kForest, "松风林");
    hero = CGameSceneMgr::GetCurrentCharacterEntity();

    engine::Node& tusk = *CreatureOf(kOldTusk);
    const auto behindHim = [&] {
        const engine::Vec2 v2Back = -engine::Vec2(tusk.Right());
        const engine::Vec2 v2Her = engine::Vec2(hero->GetNode().Position()) - engine::Vec2(tusk.Position());
        return glm::length(v2Her) < 1.6f && glm::dot(glm::normalize(v2Her), v2Back) > 0.6f;
    };
    bool bWeak = false;
    for (int nTry = 0; nTry < 12 && !bWeak; ++nTry) {
        const engine::Vec2 v2Spot = engine::Vec2(tusk.Position()) - engine::Vec2(tusk.Right()) * 1.2f;
        WalkRoundWithKeys(game, hero->GetNode(), v2Spot, {.fReach = 0.3f, .stop = behindHim});
        if (!behindHim()) continue;
        StrikeWithStick(game, hero->GetNode(), tusk, 0.4f);
        for (int i = 0; i < 30 && !bWeak; ++i) {
            game.Step();
            bWeak = game.Sees("弱点");
        }
        if (bWeak) game.Screenshot("journeys/fights_3_old_tusks_weak_spot");
    }
    EXPECT_TRUE(bWeak);

    // He turns on her and gores with a crunch: the ground shakes, and the earth is torn up where he struck.
    bool bShook = false;
    bool bGoreHeard = false;
    const engine::AudioSource& voice = *tusk.Get<engine::AudioSource>();
    game.StepUntil(
        [&] {
            const auto* pShaker = engine::Camera::Main()->GetNode().GetInParents<CCameraShaker>();
            bShook = bShook || (pShaker && pShaker->IsPlaying());
            const std::vector<std::string> listKey = voice.PlayingKeys();
            bGoreHeard = bGoreHeard || std::ranges::find(listKey, "sound_tusk_gore.mp3") != listKey.end();
            return engine::Scenes::FindNode("tusk_gouge") != nullptr;
        },
        20);
    EXPECT_TRUE(bShook);
    EXPECT_TRUE(bGoreHeard);
    game.Pass(0.3f);
    game.Screenshot("journeys/fights_4_old_tusk_gores");
    // She steps back from the furrows he has left.
    WalkWithKeys(game, hero->GetNode(), engine::Vec2(hero->GetNode().Position()) + engine::Vec2{-2.5f, -1.5f}, {});
    game.Screenshot("journeys/fights_5_the_torn_earth");
}

}  // namespace
