#include <gmock/gmock.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "combat/entity.h"
#include "engine/animation/animator.h"
#include "engine/base/plane.h"
#include "engine/render/camera_follow.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "setting_out.h"
#include "support/game/ids.h"
#include "ui/ui_define.h"
#include "ui/ui_mgr.h"
#include "windows/world/world_map_point.h"
#include "world/game_scene_mgr.h"

namespace {

/// Where one of the town's beasts stands.
engine::Vec2 Beast(std::string_view szName) {
    engine::Node* pAnimals = engine::Scenes::FindNode("Animals");
    engine::Node* pBeast = pAnimals ? pAnimals->FindChild(szName) : nullptr;
    if (!pBeast) throw std::runtime_error("the town has no such beast");
    return engine::Flat(pBeast->Position());
}

engine::Vec2 Beside(const CEntity& entity) {
    return engine::Flat(entity.GetNode().Position());
}

/// Ahe at home, ready to set out.
class BackYardsJourney : public SettingOutJourney {
protected:
    explicit BackYardsJourney(int nMapID = 0) : SettingOutJourney(nMapID) { game.ResizeScreen(1280, 720); }
};

// The town's hens scratch about by the woodpile and flutter up as she walks among them; the pig that has got out trots
// off, away from her, as she comes up to it.
TEST_F(BackYardsJourney, TheTownsHensFlutterUpAndItsPigTrotsOffAwayFromHer) {
    GoToTown();
    WalkTo({24.6f, 12.4f});
    game.Pass(0.5f);
    game.Screenshot("journeys/back_yards_1_hens");
    // In among them: each flutters up to a spot nearby, and again while she is still close, or now and then stays put.
    const std::vector<std::string> listHen{"Hen1", "Hen2", "Hen3"};
    std::vector<engine::Vec2> listWas;
    for (const std::string& szHen : listHen) listWas.push_back(Beast(szHen));
    WalkTo({27.8f, 14.3f}, 0.2f);
    game.Pass(1.5f);
    int nFluttered = 0;
    for (std::size_t i = 0; i < listHen.size(); ++i) {
        const float fGone = glm::distance(Beast(listHen[i]), listWas[i]);
        EXPECT_LT(fGone, 4) << listHen[i] << " keeps to the back yard";
        if (fGone > 1) ++nFluttered;
    }
    EXPECT_GE(nFluttered, 2) << "the hens have scattered";
    game.Screenshot("journeys/back_yards_2_hens_scatter");

    // Over to the west bushes, where the pig roots, coming at it from the east.
    WalkTo({24.6f, 9.6f});
    WalkTo({9, 9.6f});
    const engine::Vec2 v2PigWas = Beast("Pig");
    WalkTo({v2PigWas.x + 1.8f, v2PigWas.y});
    game.StepUntil([&] { return glm::distance(Beast("Pig"), v2PigWas) > 2.5f; }, 4);
    const engine::Vec2 v2Ahe = engine::Flat(hero->GetNode().Position());
    EXPECT_GT(glm::distance(Beast("Pig"), v2Ahe), glm::distance(v2PigWas, v2Ahe) + 1.5f)
        << "the pig has trotted away from her";
    game.Pass(0.3f);
    game.Screenshot("journeys/back_yards_3_the_pig_trots_off");
}

/// Ahe at home with the grocer's map of the quarry.
class BoughtMapJourney : public BackYardsJourney {
protected:
    BoughtMapJourney() : BackYardsJourney(kQuarryMap) {}
};

// Old Pine's chest holds his map of the way to the quarry; one map is all she needs, so that the copy that she bought
// in town and his make one.
TEST_F(BoughtMapJourney, OldPinesChestLeavesHerOneMapOfTheQuarryBesideTheOneSheBought) {
    SetOutFor(kForest, "松风林");
    WalkTo({24, 11.4f});
    WalkTo({8, 11.4f});
    WalkTo({8, 13.3f}, 0.2f);
    game.Pass(0.3f);
    game.Click("Joystick_Operate");
    game.StepUntil([&] { return InBag(kArrow) > 0; }, 4);
    game.Pass(0.5f);
    EXPECT_EQ(InBag(kArrow), 15);
    EXPECT_EQ(InBag(kQuarryMap), 1);
    EXPECT_EQ(StoryState(11002), 20) << "the chest is empty";
    game.Screenshot("journeys/back_yards_4_old_pines_chest");
}

// The rabbits of Old Pine's hunting ground bolt as she comes: each bound lifts a rabbit clear of its shadow, which
// keeps to the ground below it whichever way it runs.
TEST_F(BackYardsJourney, ABoltingRabbitsShadowKeepsToTheGroundBelowIt) {
    SetOutFor(kForest, "松风林");
    std::vector<CEntity*> listRabbit;
    for (CEntity* pEntity : engine::Scenes::FindAll<CEntity>())
        if (pEntity->nConfigID == kRabbit && pEntity->GetNode().IsActiveInHierarchy()) listRabbit.push_back(pEntity);
    ASSERT_FALSE(listRabbit.empty());
    WalkTo({24, 4});
    WalkTo({31, 4});

    // Watched frame by frame as they run, the shadow drops straight down the screen from the body at each bound. The
    // camera keeps to the nearest of them meanwhile.
    CEntity* pNearest = listRabbit.front();
    for (CEntity* pRabbit : listRabbit)
        if (glm::distance(Beside(*pRabbit), Beside(*hero)) < glm::distance(Beside(*pNearest), Beside(*hero)))
            pNearest = pRabbit;
    engine::CameraFollow& camera = *engine::CameraFollow::Current();
    camera.RemoveAllTargets();
    camera.AddTarget(pNearest->GetNode());
    float fHighest = 0;
    float fAside = 0;
    bool bShot = false;
    game.Hold(engine::Key::D);
    game.StepUntil(
        [&] {
            for (CEntity* pRabbit : listRabbit) {
                engine::Node* pBody = pRabbit->GetNode().FindChild("Body");
                if (pBody->Get<engine::Animator>()->StateName() != "run") continue;
                const engine::Vec3 v3Torso = pBody->FindChild("Torso")->Position();
                const engine::Vec3 v3Shadow = pBody->FindChild("Shadow")->Position();
                fHighest = std::max(fHighest, v3Torso.y - v3Shadow.y);
                fAside = std::max(fAside, std::abs(v3Torso.x - v3Shadow.x));
                if (!bShot && v3Torso.y - v3Shadow.y > 0.12f) {
                    bShot = true;
                    game.Screenshot("journeys/back_yards_5_rabbit_bounds");
                }
            }
            return fHighest > 0.15f;
        },
        4);
    game.Release(engine::Key::D);
    camera.RemoveAllTargets();
    camera.AddTarget(hero->GetNode());
    EXPECT_GT(fHighest, 0.15f) << "a bound lifts it clear of its shadow";
    EXPECT_LT(fAside, 0.02f) << "the shadow is straight below it, not off to a side";
    // Come to rest, each sits on its shadow again.
    game.Pass(3);
    for (CEntity* pRabbit : listRabbit) {
        engine::Node* pBody = pRabbit->GetNode().FindChild("Body");
        if (pBody->Get<engine::Animator>()->StateName() == "run") continue;
        EXPECT_LT(glm::distance(pBody->FindChild("Torso")->Position(), pBody->FindChild("Shadow")->Position()), 0.05f);
    }
}

}  // namespace
