#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ai/ai_fsm.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/fight/buff_world_ui.h"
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
    /// Out of the boar's wood, and far enough for it to let her go; there she waits until it has got over her blow,
    /// so that it meets the next one as whole as the first.
    void BackToTheGate() {
        WalkTo({20, 7.2f});
        game.StepUntil([this] { return hero->fightObj->GetState() == IFightObj::eFightObjState::Idle; }, 15);
        const IFightObj& boar = *engine::Scenes::FindNode("Boar")->Get<CFightObj>();
        EXPECT_FALSE(boar.IsDead()) << "the boar fell to the blow that was to make it gore";
        game.StepUntil([&] { return boar.GetCurHPPercent() >= 1; }, 120);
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
    /// The icon of the buff in the row over her head, if the row shows it.
    std::string IconOverHer(int nBuffID) const {
        for (CBuffWorldUI* pRow : engine::Scenes::FindAll<CBuffWorldUI>()) {
            if (pRow->m_pBuffPart.Get() != hero->buffPart.Get()) continue;
            const auto* pSlot = pRow->Items().Find(nBuffID);
            if (!pSlot || !*pSlot || !(*pSlot)->GetNode().IsActiveInHierarchy()) return {};
            return (*pSlot)->pImg_Icon->GetSprite() ? (*pSlot)->pImg_Icon->GetSprite()->key : std::string();
        }
        return {};
    }
    /// How far she gets holding an arrow key for a stride's time.
    static constexpr float kStride = 0.5f;
    float StrideWith(engine::Key key) {
        const engine::Vec2 v2From(hero->GetNode().Position());
        game.HoldFor(key, kStride);
        game.Step(2);
        return glm::distance(v2From, engine::Vec2(hero->GetNode().Position()));
    }
    static std::string Doing(const engine::Node& creature) {
        return creature.Get<CBehaviorPart>()->GetCurrentBehaviorName();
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

// Old Tusk's gore dazes her as often as not: the row over her head shows the daze, and the keys do nothing while it
// lasts. After every gore he stands blowing, still in his strike, for longer than the daze lasts.
TEST_F(FightsJourney, OldTusksGoreDazesAheAndHeStandsBlowingAfterIt) {
    SetOutFor(kForest, "松风林");
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    engine::Node& tusk = *CreatureOf(kOldTusk);
    engine::Node& me = hero->GetNode();
    WalkTo({38.5f, 26.4f});
    bool bDazed = false;
    for (int nGore = 0; nGore < 6 && !bDazed && !hero->fightObj->IsDead(); ++nGore) {
        const auto near = [&] {
            return glm::distance(engine::Vec2(tusk.Position()), engine::Vec2(me.Position())) < 1.3f;
        };
        // Until he fights her, she goes up to him and strikes him; then he comes at her himself.
        for (int nStep = 0; nStep < 6 && tusk.Get<CFightObj>()->GetState() != IFightObj::eFightObjState::Fight;
             ++nStep) {
            if (!near()) WalkRoundWithKeys(game, me, engine::Vec2(tusk.Position()), {.fReach = 1.1f, .stop = near});
            if (near()) StrikeWithStick(game, me, tusk, 0.2f);
        }
        const int nBefore = HP();
        game.StepUntil([&] { return HP() < nBefore; }, 20);
        ASSERT_EQ(Doing(tusk), "attack");
        const engine::Vec3 v3Struck = tusk.Position();
        const auto blowing = [&] {
            return Doing(tusk) == "attack" && glm::distance(tusk.Position(), v3Struck) < 0.01f;
        };
        float fBlowing = 0;
        bDazed = hero->buffPart->GetBuff(kStunned) != nullptr;
        if (bDazed) {
            game.Step(3);
            EXPECT_EQ(IconOverHer(kStunned), "icon_buff_stunned.png");
            game.Screenshot("journeys/fights_6_dazed_by_old_tusk");
            EXPECT_LT(StrideWith(engine::Key::Left), 0.02f) << "dazed, she cannot stir";
            EXPECT_TRUE(blowing());
            fBlowing = kStride + game.StepUntil([&] { return hero->buffPart->GetBuff(kStunned) == nullptr; }, 3);
            EXPECT_TRUE(blowing()) << "he still stands blowing when she comes to";
            EXPECT_GT(StrideWith(engine::Key::Left), 0.5f) << "she is on her feet again";
            fBlowing += kStride;
        }
        fBlowing += game.StepUntil([&] { return !blowing(); }, 4);
        EXPECT_GT(fBlowing, 2.5f) << "he stood blowing after his gore";
    }
    EXPECT_TRUE(bDazed);
}

// The wild dogs of the north-west woods snap twice as often as not, and go for the legs: a bite that lames her shows
// on the row over her head and cuts her stride by more than half.
TEST_F(FightsJourney, TheWildDogsSnapTwiceAndTheirBiteLamesAhe) {
    constexpr int kWildDog = 108;
    SetOutFor(kForest, "松风林");
    hero = CGameSceneMgr::GetCurrentCharacterEntity();
    engine::Node& me = hero->GetNode();
    std::vector<engine::Node*> listDog;
    for (CEntity* pEntity : engine::Scenes::FindAll<CEntity>(engine::Inactive::Include))
        if (pEntity->nConfigID == kWildDog) listDog.push_back(&pEntity->GetNode());
    ASSERT_EQ(listDog.size(), 2u);
    WalkRoundWithKeys(game, me, {15, 26}, {});
    const float fStride = StrideWith(engine::Key::Down);
    WalkRoundWithKeys(game, me, {14, 28}, {});
    const auto biting = [&] {
        engine::Node* pBiting = nullptr;
        for (engine::Node* pDog : listDog)
            if (pDog->IsActiveInHierarchy() && Doing(*pDog) == "attack") pBiting = pBiting ? nullptr : pDog;
        return pBiting;
    };
    bool bTwice = false;
    bool bLamed = false;
    for (int nTry = 0; nTry < 12 && !(bTwice && bLamed) && !hero->fightObj->IsDead(); ++nTry) {
        engine::Node& dog = **std::ranges::min_element(
            listDog, {}, [&](const engine::Node* pDog) { return glm::distance(pDog->Position(), me.Position()); });
        const auto near = [&] {
            return glm::distance(engine::Vec2(dog.Position()), engine::Vec2(me.Position())) < 1.2f;
        };
        if (!near()) WalkRoundWithKeys(game, me, engine::Vec2(dog.Position()), {.fReach = 1.1f, .stop = near});
        StrikeWithStick(game, me, dog, 0.2f);
        // One dog's bite from its start to its end, while the other keeps off: how often it hurt her.
        engine::Node* pBiter = nullptr;
        game.StepUntil([&] { return (pBiter = biting()) != nullptr; }, 10);
        int nHP = HP();
        int nBites = 0;
        game.StepUntil(
            [&] {
                if (biting() != pBiter) return true;
                if (HP() < nHP) ++nBites;
                nHP = HP();
                return false;
            },
            5);
        bTwice = bTwice || nBites >= 2;
        if (bLamed || !hero->buffPart->GetBuff(kLimping)) continue;
        bLamed = true;
        game.Step(3);
        EXPECT_EQ(IconOverHer(kLimping), "icon_buff_slowed.png");
        game.Screenshot("journeys/fights_7_lamed_by_a_dog");
        EXPECT_LT(StrideWith(engine::Key::Down), fStride * 0.5f) << "lamed, she limps";
    }
    EXPECT_TRUE(bTwice) << "a dog snapped twice in one bite";
    EXPECT_TRUE(bLamed);
}

}  // namespace
