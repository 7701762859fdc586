#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "combat/entity.h"
#include "data/language_mgr.h"
#include "engine/canvas/text.h"
#include "engine/render/renderer.h"
#include "engine/scene/kinds.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "hud/fight/monster_info.h"
#include "journeys/setting_out.h"
#include "support/game/game_test.h"
#include "support/game/ids.h"
#include "support/game/walking.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

/// Wider than any part of a person, in world units.
constexpr float kUnbounded = 100;

class NamePlates : public testing::Test {
protected:
    static engine::Node& Ahe() { return CGameSceneMgr::GetCurrentCharacterEntity()->GetNode(); }
    /// The words on Ahe's own plate under her feet.
    static std::string OwnName() {
        engine::Node* pPlate = Ahe().Find("NamePlate");
        const engine::Node* pLabel = pPlate ? pPlate->FindChild("Lb_Name") : nullptr;
        return pLabel ? pLabel->Get<engine::WorldText>()->GetText() : std::string();
    }

    /// Whether that is drawn over any of Ahe: her body, or the name and bars about her.
    static bool OnAhe(const engine::Node& thing) {
        for (const auto* pDrawn : thing.GetAllInChildren<engine::Renderer>()) {
            for (const auto* pPart : Ahe().GetAllInChildren<engine::Renderer>()) {
                // Her light in the night has no bounds of its own.
                if (pPart->WorldBounds().Size().x > kUnbounded || !pPart->GetNode().IsActiveInHierarchy()) continue;
                if (pDrawn->WorldBounds().Overlaps(pPart->WorldBounds())) return true;
            }
        }
        return false;
    }

    void ArriveHomeInEnglish() {
        game.ResizeScreen(1280, 720);
        CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
        game.ArriveHome();
        game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    }

    Game game;
};

// A newcomer who starts in Chinese and picks English in the settings sees her own name, and the names over the
// heads of the people about her, change with the rest.
TEST_F(NamePlates, AhesOwnPlateNamesHerInTheLanguageChosenInTheSettings) {
    game.ResizeScreen(1280, 720);
    game.ArriveHome();
    game.StepUntil([] { return IsWndVisible(eUIWnd::UI_Game_Input_MainCharacter); });
    ASSERT_EQ(OwnName(), "阿禾");
    PickTheLanguageInTheSettings(game, "English");
    game.Pass(0.5f);
    game.Screenshot("names/own_name_after_the_settings");
    EXPECT_EQ(OwnName(), "Ahe");
    EXPECT_TRUE(game.Sees("Sentry (120)")) << "and the sentry by the gate his";
}

// Walking about the yard behind the board for going out together, the board's name climbs over Ahe's head wherever
// she stands under it, and settles back once she has walked on.
TEST_F(NamePlates, TheBoardsNameClimbsOverAheWhereSheWalksUnderIt) {
    ArriveHomeInEnglish();
    const engine::Node& label = *engine::Scenes::FindNode("NoticeBoard")->FindChild("Label");
    const engine::Vec3 v3Home = label.Position();
    for (const float fY : {9.0f, 9.4f, 9.8f}) {
        for (const float fX : {22.8f, 23.6f, 24.4f, 25.2f}) {
            SCOPED_TRACE(testing::Message() << fX << ", " << fY);
            WalkRoundWithKeys(game, Ahe(), {fX, fY}, {.fReach = 0.2f});
            game.Pass(0.3f);
            EXPECT_FALSE(OnAhe(label));
            if (fX == 23.6f && fY == 9.4f) game.Screenshot("names/board_name_over_ahe");
        }
    }
    WalkRoundWithKeys(game, Ahe(), {20, 11}, {.fReach = 0.3f});
    game.Pass(0.3f);
    EXPECT_EQ(label.Position(), v3Home);
}

constexpr int kOldPine = 401;

/// Ahe sets out for the pine forest on her first day, and comes in along the path from the clearing.
class OldPinesName : public SettingOutJourney {
protected:
    OldPinesName() { game.ResizeScreen(1280, 720); }

    static CUIMonsterInfo& PlateOf(int nKind) {
        for (CUIMonsterInfo* pInfo : engine::EnabledOfKind<CUIMonsterInfo>()) {
            const CEntity* pEntity = pInfo->GetNode().GetInParents<CEntity>();
            if (pEntity && pEntity->nConfigID == nKind) return *pInfo;
        }
        throw std::runtime_error("no such plate");
    }
};

// Old Pine puts his record on as she comes in: standing at his gramophone, up by the task panel, his name is read
// beside the panel rather than hidden under it, and it is his own name in the language she plays in.
TEST_F(OldPinesName, HisNameIsReadWhileHeStandsAtHisGramophone) {
    SetOutFor(kForest, "松风林");
    CLanguageMgr::Instance().ChangeLanguage(LanguageEnum::English);
    WalkTo({24, 13.6f});
    WalkTo({17.6f, 14.2f});
    const engine::Node& pine = PlateOf(kOldPine).GetNode().GetInParents<CEntity>()->GetNode();
    game.StepUntil([&] { return glm::distance(engine::Vec2(pine.Position()), engine::Vec2{13.2f, 15.4f}) < 0.1f; }, 10);
    game.Pass(1);
    game.Screenshot("names/old_pine_at_the_gramophone");
    const engine::Node& name = *PlateOf(kOldPine).GetRoot()->FindChild("Lb_Name");
    EXPECT_TRUE(name.IsActiveInHierarchy());
    EXPECT_EQ(name.Get<engine::WorldText>()->GetColor().a, 1) << "hidden under a control";
    EXPECT_TRUE(game.Sees("Old Pine (60)"));
}

}  // namespace

namespace {

/// Two sentries of the yard stand side by side, near enough for their names to meet, beside Ahe.
class CrowdedNames : public NamePlates {
protected:
    static engine::Node& NameOf(engine::Node& sentry) { return *sentry.Find("Root_Enemy")->FindChild("Lb_Name"); }
    /// What the name and its plate cover, in world units.
    static engine::Rect BoxOf(engine::Node& sentry) {
        engine::Rect box = NameOf(sentry).Get<engine::Renderer>()->WorldBounds();
        for (const auto* pPart : NameOf(sentry).GetAllInChildren<engine::Renderer>()) {
            box = {glm::min(box.min, pPart->WorldBounds().min), glm::max(box.max, pPart->WorldBounds().max)};
        }
        return box;
    }
};

// The names over the heads of the one-player game climb over one another as the names in the places for two do,
// so that two people who stand together can both be read.
TEST_F(CrowdedNames, TheNamesOfTwoWhoStandTogetherCanBothBeRead) {
    ArriveHomeInEnglish();
    const engine::Vec3 v3Ahe = Ahe().Position();
    const auto sentry = [&](float fX) -> engine::Node& {
        return Spawn(fmt::format("{{from: combat/creatures/guard, at: [{}, {}]}}", v3Ahe.x + fX, v3Ahe.y + 2.5f));
    };
    engine::Node& first = sentry(-0.3f);
    engine::Node& second = sentry(0.3f);
    game.Pass(0.5f);
    game.Screenshot("names/two_sentries");
    ASSERT_TRUE(NameOf(first).IsActiveInHierarchy());
    EXPECT_GT(BoxOf(first).Size().x, 0);
    EXPECT_FALSE(BoxOf(first).Overlaps(BoxOf(second)));
}

}  // namespace
