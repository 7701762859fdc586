/*
 * Walks a character into, out of and back into an area that rains and hands out buffs, and counts
 * what the area's parts do. Entering is counted by collider, while the rain depends on whether the
 * character is inside at all. The fixture starts at home, and Hero registers its spawned fighter
 * as the character, which the area's character events depend on.
 */
#include "world/triggers/collider_trigger.h"

#include "combat/entity.h"
#include "engine/render/camera.h"
#include "engine/render/particles.h"
#include "support/game/event_log.h"
#include "support/game/game_test.h"
#include "world/game_scene_mgr.h"

using engine::Node;

namespace {

// With its centre at 5, 5 and a size of 4 the area spans 3 to 7 on both axes, so a hero at x 20
// stands well outside.
constexpr char kRainyArea[] = R"(at: [5, 5]
BoxCollider: {size: [4, 4], trigger: true}
CColliderTrigger: {}
CColliderTriggerPart_Rain: {}
CColliderTriggerPart_CharacterAddBuff: {listBuffID: [205, 203]})";

class Areas : public GameTest {
protected:
    Areas() { game.ArriveHome(); }

    static CEntity& Hero() {
        Node& hero = Spawn("from: combat/fighter\nat: [20, 5]\nBody: {kinematic: true}\nCircleCollider: {radius: 0.3}");
        CGameSceneMgr::SetCharacterEntity(hero.Get<CEntity>());
        return *hero.Get<CEntity>();
    }
    // The rain hangs under the main camera. Inactive emitters count too, so rain that was only
    // switched off would still be found.
    static int Rains() {
        return static_cast<int>(engine::Camera::Main()
                                    ->GetNode()
                                    .GetAllInChildren<engine::ParticleEmitter>(engine::Inactive::Include)
                                    .size());
    }
    void MoveTo(CEntity& entity, engine::Vec2 v2At) {
        entity.GetNode().SetPosition({v2At.x, v2At.y, 0});
        game.Step(3);
    }
};

TEST_F(Areas, ItRainsOnceHoweverOftenTheCharacterEntersAndBuffsComeEverySecond) {
    auto& area = *Spawn(kRainyArea).Get<CColliderTrigger>();
    CEntity& hero = Hero();
    game.Step(2);
    int nEnters = 0;
    int nExits = 0;
    area.onCharacterEnter.Add([&] { ++nEnters; });
    area.onCharacterExit.Add([&] { ++nExits; });
    CEventLog log({eMSG::Entity_AddBuff, eMSG::Entity_ResetBuff});

    // Its body and its hit trigger are two colliders, and each comes in by itself.
    MoveTo(hero, {5, 5});
    EXPECT_EQ(nEnters, 2);
    EXPECT_TRUE(area.IsCharacterInside());
    EXPECT_EQ(Rains(), 1);
    game.Pass(0.5f);
    game.Screenshot("home_in_the_rain");
    const auto nFirst = log.listEvent.size();
    EXPECT_GE(nFirst, 2U);
    game.Pass(1.1f);
    EXPECT_GT(log.listEvent.size(), nFirst);

    MoveTo(hero, {20, 5});
    EXPECT_FALSE(area.IsCharacterInside());
    EXPECT_EQ(Rains(), 0);
    const auto nLeft = log.listEvent.size();
    game.Pass(2);
    EXPECT_EQ(log.listEvent.size(), nLeft);

    MoveTo(hero, {5, 5});
    EXPECT_EQ(Rains(), 1);
    nExits = 0;
    CGameSceneMgr::DestroyScene();
    game.Step();
    // Two colliders were inside, but tearing down the scene reports a single exit and takes the
    // rain away.
    EXPECT_EQ(nExits, 1);
    EXPECT_EQ(Rains(), 0);
}

TEST_F(Areas, AColliderWithABodyOfItsOwnIsNotItsEntitys) {
    auto& area = *Spawn(kRainyArea).Get<CColliderTrigger>();
    // The arm's collider belongs to the arm's own body, so the area does not pass it on as the
    // entity above it.
    Spawn("at: [20, 5]\nCEntity: {}\nchildren: {Arm: {Body: {kinematic: true}, CircleCollider: {radius: 0.3}}}");
    game.Step(2);
    int nEnters = 0;
    area.onEntityEnter.Add([&](CEntity*) { ++nEnters; });
    engine::Scenes::FindNode("Arm")->SetPosition({5, 5, 0});
    game.Step(3);
    EXPECT_EQ(nEnters, 0);
}

}  // namespace
