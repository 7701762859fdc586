#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/client_global.h"
#include "engine/base/globals.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text/font.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "hud/fight/fight_ui_system.h"
#include "hud/slider_follow.h"
#include "support/game/game_test.h"
#include "world/game_scene_mgr.h"

namespace {

/// A wild boar in a meadow before the camera, and the player a few steps off.
class BoarDisplay : public GameTest {
protected:
    BoarDisplay() {
        CClientGlobal::Instance().EnterGameWorld();
        ProvideYaml("boar_meadow.scene", R"(children:
  Manager: {CGameSceneMgr: {nSceneID: 7}}
  Presentation: {from: scene/presentation, children: {Camera: {at: [10, 10, -10], Camera: {size: 3}}}}
  Meadow: {from: ground/meadow, at: [10, 10], SpriteRenderer: {size: [20, 20]}, ScatterRenderer: {size: [20, 20]}}
  Ground: {NavigationArea: {bounds: [0, 0, 20, 20]}}
  Den: {at: [10, 10], CTerritory: {fRadius: 7}}
  Boar: {from: combat/creatures/wild_boar, at: [10, 10], CFightObj: {pTerritory: Den}}
  Player: {from: combat/brawler, at: [13, 10], CEntity: {nCustomID: 1}, CFightObj: {campID: 1}})");
        EXPECT_TRUE(engine::Scenes::Load("boar_meadow"));
        game.Step();
        Player().Get<CFightObj>()->Create();
        Player().Get<CFightObj>()->Active();
        game.Step();
    }
    static engine::Node& Boar() { return *engine::Scenes::FindNode("Boar"); }
    static engine::Node& Player() { return *engine::Scenes::FindNode("Player"); }
};

TEST_F(BoarDisplay, AHitBoarShowsItsDamageAndItsBar) {
    // The plate over it shows the name alone until the blow.
    auto& bar = *Boar().Find<CUISliderFollow>("Slider_HP");
    EXPECT_FALSE(bar.GetNode().IsActiveInHierarchy());
    const sFightData blow{.UID = Player().Get<CEntity>()->UID,
                          .nCampID = 1,
                          .nATK = 12,
                          .fChargePercent = 0.5f,
                          .v3AttackPos = engine::Vec2(Player().Position()),
                          .v3AttackDir = {-1, 0, 0}};
    Boar().Get<CFightObj>()->Hit(blow);
    game.Pass(0.3f);
    EXPECT_TRUE(bar.GetNode().IsActiveInHierarchy());
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_LT(bar.value(), 1);
    const auto listText = FindFightUISystem()->FlyTexts();
    ASSERT_FALSE(listText.empty());
    EXPECT_TRUE(listText[0]->isWorking());
    game.Screenshot("hud/boar_hit");
}

/// A run of blows on the boar, each wound up halfway, so that its number shows at the full enlargement.
struct sBurst {
    const char* szName;
    std::vector<int> listATK;
    /// Seconds between two blows; none for the shots of one volley.
    float fSecondsApart;
    /// Whether the blows come from either side in turn, rather than all from the player's.
    bool bBothSides;
};

/// The width of a space at the size that the number's words are drawn, in world units.
float SpaceOf(const CUIFightFlyText& text) {
    const auto* pLabel = text.GetNode().Find<engine::Text>("Lb_Text");
    const engine::RectTransform& rect = pLabel->GetNode().GetRect();
    const float fWorldPerUnit = rect.WorldRect().Size().x / rect.LocalRect().Size().x;
    return engine::Global<engine::Font>().Advance(U' ') * pLabel->DrawnFontSize() * fWorldPerUnit;
}

std::vector<CUIFightFlyText*> Working() {
    std::vector<CUIFightFlyText*> list;
    for (CUIFightFlyText* pText : FindFightUISystem()->FlyTexts()) {
        if (pText->isWorking()) list.push_back(pText);
    }
    return list;
}

// A burst of blows on one boar: "31" and then "017" stepped aside of the boar's plate to rest against each other, and
// read "31017". Two numbers at rest on one line stand a space apart at the least, however many come and from wherever;
// and none steps further aside than three units, where it would no longer read as the boar's. The shots of one volley
// each fly their arc: their numbers had rested at once where they struck, one on the other.
TEST_F(BoarDisplay, TheNumbersOfABurstOfBlowsRestASpaceApartAndByTheBoar) {
    const sBurst listBurst[] = {
        {"two quick blows", {31, 17}, 0.1f, false},
        {"a volley of four", {6, 6, 6, 6}, 0, false},
        {"a flurry from both sides", {4, 19, 5, 11, 3, 28}, 0.07f, true},
        {"a long flurry", {3, 4, 5, 6, 7, 3, 4, 5, 6, 7, 3, 4}, 0.05f, false},
    };
    CFightObj& boar = *Boar().Get<CFightObj>();
    for (const sBurst& burst : listBurst) {
        SCOPED_TRACE(burst.szName);
        boar.AddHP(boar.GetMaxHP(), false);
        std::vector<CUIFightFlyText*> listText;
        // Where each was as it came to the top of its arc, and whether it has been seen at rest.
        std::map<const CUIFightFlyText*, float> lastX;
        std::map<const CUIFightFlyText*, bool> rested;
        int nTogether = 0, nFarOff = 0, nNeverFlew = 0;
        bool bShot = false;
        // Each frame from the first blow, the numbers as they stand.
        game.afterEachFrame = [&] {
            std::vector<std::pair<engine::Rect, float>> listResting;
            for (const CUIFightFlyText* pText : listText) {
                if (!pText->isWorking()) continue;
                if (!pText->Rests()) {
                    lastX[pText] = pText->GetNode().Position().x;
                    continue;
                }
                if (!std::exchange(rested[pText], true)) {
                    const auto flown = lastX.find(pText);
                    nNeverFlew += flown == lastX.end() ? 1 : 0;
                    if (flown != lastX.end()) nFarOff += std::abs(pText->GetNode().Position().x - flown->second) > 3;
                }
                const std::optional<engine::Rect> words = pText->WordsBox();
                if (!words || pText->GetNode().Get<engine::CanvasGroup>()->alpha <= 0) continue;
                for (const auto& [other, fSpace] : listResting) {
                    const bool bOneLine = other.min.y < words->max.y && words->min.y < other.max.y;
                    const float fApart = std::max(other.min.x - words->max.x, words->min.x - other.max.x);
                    nTogether += bOneLine && fApart < std::min(fSpace, SpaceOf(*pText)) ? 1 : 0;
                }
                listResting.emplace_back(*words, SpaceOf(*pText));
            }
            if (!bShot && listText.size() == burst.listATK.size() && listResting.size() == listText.size()) {
                game.Screenshot(fmt::format("hud/boar_burst_{}", burst.listATK.size()));
                bShot = true;
            }
        };
        for (std::size_t i = 0; i < burst.listATK.size(); ++i) {
            const float fFrom = burst.bBothSides && i % 2 == 1 ? -1.0f : 1.0f;
            const sFightData blow{.UID = Player().Get<CEntity>()->UID,
                                  .nCampID = 1,
                                  .nATK = burst.listATK[i],
                                  .fChargePercent = 0.5f,
                                  .v3AttackPos = engine::Vec2(Boar().Position()) + engine::Vec2{3 * fFrom, 0},
                                  .v3AttackDir = {-fFrom, 0, 0}};
            // Its own number, and not those of the boar's blows back at the player.
            const std::vector<CUIFightFlyText*> listBefore = Working();
            boar.Hit(blow);
            for (CUIFightFlyText* pText : Working()) {
                if (std::ranges::find(listBefore, pText) == listBefore.end()) listText.push_back(pText);
            }
            if (burst.fSecondsApart > 0) game.Pass(burst.fSecondsApart);
        }
        ASSERT_EQ(listText.size(), burst.listATK.size()) << "a number for each blow";
        game.StepUntil(
            [&] { return std::ranges::none_of(listText, [](const auto* pText) { return pText->isWorking(); }); }, 8);
        game.afterEachFrame = nullptr;
        EXPECT_TRUE(bShot) << "all at rest together";
        EXPECT_EQ(rested.size(), listText.size()) << "every number came to rest";
        EXPECT_EQ(nNeverFlew, 0) << "numbers that rested where they were struck, with no flight";
        EXPECT_EQ(nTogether, 0) << "times two numbers on one line stood closer than a space";
        EXPECT_EQ(nFarOff, 0) << "numbers that stepped aside further than three units";
    }
}

TEST_F(BoarDisplay, BarsStayLevelAboveABoarThatTurnsWalksAndTurnsBack) {
    struct sPose {
        engine::Vec3 v3At;
        float fAngle;
        engine::Vec3 v3Scale;
    };
    // Each pose is taken in one step, the bars read in the same: they never lag behind a walk, a turn or a mirroring.
    for (const sPose& pose :
         {sPose{{10, 10, 0}, 90, {1, 1, 1}}, sPose{{12, 9, 0}, 90, {1, 1, 1}}, sPose{{12, 9, 0}, 200, {1, 1, 1}},
          sPose{{11, 11, 0}, 0, {-1, 1, 1}}, sPose{{9, 11, 0}, 0, {-1, 1, 1}}}) {
        Boar().SetPosition(pose.v3At);
        Boar().SetAngles({0, 0, pose.fAngle});
        Boar().SetLocalScale(pose.v3Scale);
        game.Step();
        for (const char* szBar : {"Info", "WarnBar", "QuitBar"}) {
            const engine::Node& bar = *Boar().FindChild(szBar);
            const std::string szWhere = fmt::format("{} at {} turned {}", szBar, pose.v3At.x, pose.fAngle);
            EXPECT_NEAR(bar.Angles().z, 0, 1e-3f) << szWhere;
            EXPECT_NEAR(bar.Position().x, Boar().Position().x, 1e-4f) << szWhere;
            EXPECT_GT(bar.Position().y, Boar().Position().y + 0.5f) << szWhere;
        }
    }
}

}  // namespace
