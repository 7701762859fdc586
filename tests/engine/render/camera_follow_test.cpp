/*
 * Steps a camera that follows weighted targets and shakes, and compares its place with values
 * worked out by hand. With no target the follower leaves the camera where it is, so the shake can
 * be measured from the origin.
 */
#include "engine/render/camera_follow.h"

#include "support/engine_test.h"

namespace engine {
namespace {

class FollowingCamera : public EngineTest {
protected:
    Vec2 Place() const { return camera.Position(); }

    Node& camera = Spawn("{at: [0, 0, -10], Camera: {}, CameraFollow: {}, CameraShake: {}}");
    CameraFollow& follow = *camera.Get<CameraFollow>();
    CameraShake& shake = *camera.Get<CameraShake>();
    Node& hero = Spawn("at: [4, 2]");
};

TEST_F(FollowingCamera, CentresOnItsTargetsByWeightAndBlendsThemInAndOut) {
    Node& boss = Spawn("at: [12, 10]");
    follow.AddTarget(hero);
    Step();
    EXPECT_EQ(camera.Position(), Vec3(4, 2, -10));

    follow.AddTarget(boss, {3, 0}, 1);
    Pass(1.0f / 3);
    // A third of the way in, the boss weighs 1 of its 3 in x: (4 + 12) / 2 = 8. In full it is (4 +
    // 3 * 12) / 4 = 10, while its weight of 0 leaves y at 2.
    EXPECT_NEAR(Place().x, 8, 0.01);
    Pass(1);
    EXPECT_EQ(Place(), Vec2(10, 2));

    follow.RemoveTarget(boss, 0.5f);
    Step();
    EXPECT_GT(Place().x, 9);
    Pass(0.5f);
    EXPECT_EQ(Place(), Vec2(4, 2));

    hero.DestroyNow();
    Step();
    EXPECT_EQ(Place(), Vec2(4, 2));
    EXPECT_EQ(follow.FirstTarget(), nullptr);
}

TEST_F(FollowingCamera, LagsOnASmoothAxisAndMovesOnlyByHandWhileDisabled) {
    follow.smoothness = {0.5f, 0};
    follow.AddTarget(hero);
    Pass(0.5f);
    // After one smoothing time the camera has covered 1 - 1/e, or 0.632, of the way; y has no
    // smoothing and arrives at once.
    EXPECT_NEAR(Place().x, 4 * 0.632f, 0.01);
    EXPECT_EQ(Place().y, 2);

    follow.SetEnabled(false);
    follow.SnapTo({-1, -1});
    Step();
    EXPECT_EQ(Place(), Vec2(-1, -1));
    follow.Step(100);
    EXPECT_EQ(Place(), Vec2(4, 2));

    camera.SetActive(false);
    EXPECT_EQ(CameraFollow::Current(), &follow);
}

TEST_F(FollowingCamera, ShakesWithinItsStrengthOnScaledTimeAndComesBackToRest) {
    int completions = 0;
    shake.onCompleted.Add([&] { ++completions; });
    const ShakeSettings settings{.seconds = 0.5f, .strength = {0.8f, 0.4f}, .vibrato = 2, .smoothness = 0.05f};
    shake.Shake(settings);
    float farthest = 0;
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        // Dividing by the strength of each axis turns the allowed ellipse into a circle of radius
        // 1.
        farthest = std::max(farthest, glm::length(Place() / settings.strength));
    }
    EXPECT_GT(farthest, 0.5f);
    EXPECT_LE(farthest, 1);

    Time::SetScale(0);
    const Vec2 frozen = Place();
    Pass(1);
    EXPECT_EQ(Place(), frozen);
    EXPECT_EQ(completions, 0);

    Time::SetScale(1);
    Pass(1);
    EXPECT_EQ(Place(), Vec2(0, 0));
    EXPECT_EQ(completions, 1);

    shake.Shake(settings);
    shake.Stop();
    // Stopping a shake early counts as completing it.
    EXPECT_EQ(completions, 2);
}

}  // namespace
}  // namespace engine
