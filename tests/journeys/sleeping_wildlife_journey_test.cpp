#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "combat/entity.h"
#include "core/asset_mgr.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "setting_out.h"
#include "support/game/ids.h"
#include "support/game/walking.h"

namespace {

/// The middle of the trail, near enough to the hunting ground for its rabbits to be awake, and the west side of the
/// forest, far enough for them to sleep.
constexpr engine::Vec2 kOnTheTrail{24, 12.8f};
constexpr engine::Vec2 kWestWoods{6, 12.8f};

/// The rabbits of Old Pine's hunting ground.
std::vector<engine::Node*> Rabbits() {
    std::vector<engine::Node*> list;
    for (engine::Node* pChild : engine::Scenes::FindNode("HuntingGround")->Children()) {
        const CEntity* pEntity = pChild->Get<CEntity>();
        if (pEntity && pEntity->nConfigID == kRabbit) list.push_back(pChild);
    }
    return list;
}

/// Where each part below the rabbit stands, by its path, against the rabbit as it was drawn.
std::vector<std::string> PartsOutOfRestPose(const engine::Node& rabbit, engine::Node& drawn) {
    std::vector<std::string> list;
    const std::function<void(const engine::Node&, engine::Node&, const std::string&)> Walk =
        [&](const engine::Node& part, engine::Node& rest, const std::string& szPath) {
            for (const engine::Node* pChild : part.Children()) {
                engine::Node* pRest = rest.FindChild(pChild->Name());
                if (!pRest) continue;
                const std::string szChild = szPath + "/" + pChild->Name();
                if (glm::distance(pChild->LocalPosition(), pRest->LocalPosition()) > 1e-4f ||
                    std::abs(pChild->LocalAngles().z - pRest->LocalAngles().z) > 1e-3f)
                    list.push_back(szChild);
                Walk(*pChild, *pRest, szChild);
            }
        };
    Walk(rabbit, drawn, rabbit.Name());
    return list;
}

using SleepingWildlifeJourney = SettingOutJourney;

// The rabbits of the hunting ground sleep while Ahe is far off in the west woods, and wake when she comes back to
// the trail; put to sleep again in mid-hop, they lie in the pose that they were drawn in, so that they wake in it.
TEST_F(SleepingWildlifeJourney, RabbitsPutToSleepInMidHopLieInTheirRestPose) {
    game.ResizeScreen(1280, 720);
    SetOutFor(kForest, "松风林");
    WalkWithKeys(game, hero->GetNode(), kOnTheTrail, {.bAcrossFirst = false, .fReach = 0.3f});
    const std::vector<engine::Node*> listRabbit = Rabbits();
    ASSERT_FALSE(listRabbit.empty());
    for (int nVisit = 0; nVisit < 2; ++nVisit) {
        WalkRoundWithKeys(game, hero->GetNode(), kWestWoods, {.fReach = 0.5f});
        game.StepUntil([&] { return std::ranges::all_of(listRabbit, [](engine::Node* p) { return Asleep(*p); }); }, 5);
        if (nVisit == 1) break;
        WalkRoundWithKeys(game, hero->GetNode(), kOnTheTrail, {.fReach = 0.5f});
        game.StepUntil([&] { return std::ranges::none_of(listRabbit, [](engine::Node* p) { return Asleep(*p); }); }, 5);
        game.Pass(1.5f);
        LookAt(*listRabbit.front(), "journeys/sleeping_wildlife_1_awake");
    }
    engine::Node& drawn = CAssetMgr::Instance().Get<engine::Template>("rabbit.prefab")->Root();
    for (const engine::Node* pRabbit : listRabbit) EXPECT_THAT(PartsOutOfRestPose(*pRabbit, drawn), testing::IsEmpty());
}

}  // namespace
