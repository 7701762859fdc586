/*
 * Checks objects that change by themselves: a lamp shown within a window of hours, raised parts
 * that shift with the camera, and colliders that turn solid once the player is clear of them. The
 * home scene supplies the clock, the camera and the scene manager. Clock tests move time forwards
 * and read the lamp straight away, while the others let a few frames pass first.
 */
#include "world/display/timed_objects.h"

#include "combat/entity.h"
#include "core/client_global.h"
#include "engine/render/camera.h"
#include "support/game/game_test.h"
#include "world/clock/clock_system.h"
#include "world/game_scene_mgr.h"
#include "world/observer/observer.h"

using engine::Node;

namespace {

class TimedObjects : public GameTest {
protected:
    TimedObjects() { game.ArriveHome(); }

    static void SetTime(int nHour, int nMinute) {
        auto& clock = *Systems().clockSystem;
        const int nDay = 24 * 3600;
        const int nNow = clock.GetGameTimeDisplay().seconds() % nDay;
        // Goes forwards to the next such time: from 20:00 to 6:00 it adds (21600 - 72000 + 86400)
        // % 86400 = 36000 seconds. The time it already is adds 0.
        clock.AddGameTime((nHour * 3600 + nMinute * 60 - nNow + nDay) % nDay);
    }
    /// A window on a lamp, and whether the lamp is shown at each of these times.
    static std::vector<bool> ShownAt(std::string_view szWindow, std::vector<std::pair<int, int>> listTime) {
        Node& post =
            Spawn(fmt::format("CGameObjShowOnTime: {{{}, m_pTargetObj: Lamp}}\nchildren: {{Lamp: {{}}}}", szWindow));
        std::vector<bool> listShown;
        // The times are visited in the order given, so an earlier hour after a later one falls on
        // the next day.
        for (const auto [nHour, nMinute] : listTime) {
            SetTime(nHour, nMinute);
            listShown.push_back(post.FindChild("Lamp")->IsActiveSelf());
        }
        return listShown;
    }
};

TEST_F(TimedObjects, AWindowIncludesBothEndsAndMayRunAcrossMidnight) {
    using testing::ElementsAre;
    // The end counts to the minute: 6:00 is still inside and 6:01 is not.
    EXPECT_THAT(ShownAt("m_nStarHours: 20, m_nEndHours: 6", {{20, 0}, {6, 0}, {6, 1}, {19, 59}, {2, 0}}),
                ElementsAre(true, true, false, false, true));
    EXPECT_THAT(ShownAt("m_nStarHours: 6, m_nEndHours: 18", {{6, 0}, {18, 0}, {18, 1}, {5, 0}}),
                ElementsAre(true, true, false, false));
    // From 22:40 to 22:10 is not taken as running across midnight, or 23:00 would be shown. With
    // equal hours and an earlier end minute the window is empty.
    EXPECT_THAT(ShownAt("m_nStarHours: 22, m_nStartMin: 40, m_nEndHours: 22, m_nEndMin: 10", {{22, 20}, {23, 0}}),
                ElementsAre(false, false));
}

TEST_F(TimedObjects, AWindowWaitsWhileAnObserverIsNear) {
    SetTime(12, 0);
    Node& post = Spawn(
        "at: [20, 10]\nCObserver: {m_eBelongEnum: 4, m_eTargetEnum: 2}\nCGameObjShowOnTime: {m_nStarHours: 8, "
        "m_nEndHours: 18, m_pTargetObj: Lamp}\nchildren: {Lamp: {}}");
    Node& player = Spawn("at: [20, 10]\nCObserver: {m_eBelongEnum: 2}");
    game.Step();
    const Node& lamp = *post.FindChild("Lamp");
    ASSERT_TRUE(lamp.IsActiveSelf());

    SetTime(20, 0);
    // 20:00 is past the end at 18, but the player is near and holds the change back.
    EXPECT_TRUE(lamp.IsActiveSelf());
    player.SetPosition({500, 10, 0});
    player.Get<CObserver>()->UpdatePos();
    // The observer's leaving does not switch the lamp by itself; it takes the next move of the
    // clock.
    EXPECT_TRUE(lamp.IsActiveSelf());
    Systems().clockSystem->AddGameTime(30);
    EXPECT_FALSE(lamp.IsActiveSelf());
}

TEST_F(TimedObjects, RaisedPartsLeanAwayFromTheCamera) {
    const engine::Vec3 v3Camera = engine::Camera::Main()->GetNode().Position();
    Node& tree =
        Spawn(fmt::format("at: [{}, {}]\nCHighlyObj: {{m_arrayProps: [{{pTransform: Crown, fHeight: 0.5}}]}}\n"
                          "children: {{Crown: {{}}}}",
                          v3Camera.x + 4, v3Camera.y));
    game.Step(3);
    // The tree is 4 to the right of the camera and the height is 0.5, so the crown shifts by 4 *
    // 0.5 = 2, away from the camera.
    EXPECT_EQ(tree.FindChild("Crown")->LocalPosition(), engine::Vec3(2, 0, 0));
}

TEST_F(TimedObjects, AGateBuiltAwayFromThePlayerIsSolidAtOnce) {
    Node& hero = Spawn("from: combat/fighter\nat: [20, 12]\nBody: {kinematic: true}\nCircleCollider: {radius: 0.3}");
    CGameSceneMgr::SetCharacterEntity(hero.Get<CEntity>());
    // This gate is built right on top of the hero, so it has to stay a trigger until she is out of
    // it.
    Node& over = Spawn(
        "at: [20, 12]\nBoxCollider: {size: [2, 2]}\nCColliderFlipByPlayer: {}\n"
        "children: {Door: {at: [0, -1.2], BoxCollider: {size: [1, 0.6], trigger: true}}}");
    Node& away = Spawn("at: [5, 5]\nBoxCollider: {size: [2, 2]}\nCColliderFlipByPlayer: {}");
    game.Step(3);
    // The component removes itself once its collider is solid, so the gate does not open again
    // when the player returns.
    EXPECT_FALSE(away.Get<CColliderFlipByPlayer>());
    EXPECT_FALSE(away.Get<engine::Collider>()->IsTrigger());
    EXPECT_TRUE(over.Get<engine::Collider>()->IsTrigger());

    hero.SetPosition({30, 12, 0});
    game.Step(3);
    EXPECT_FALSE(over.Get<CColliderFlipByPlayer>());
    EXPECT_FALSE(over.Get<engine::Collider>()->IsTrigger());
    // Only the collider on the gate's own node is turned solid; a child's trigger keeps its
    // setting.
    EXPECT_TRUE(over.FindChild("Door")->Get<engine::Collider>()->IsTrigger()) << "its door is still to be walked into";
}

}  // namespace
