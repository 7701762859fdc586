/*
 * Runs small scenes through the physics step and checks where bodies end up and which contact
 * notices are sent. Nodes are spawned from short YAML texts, moved through Body::MoveTo or
 * SetPosition, and nothing is resolved until Step or Pass runs. A Witness on a node collects its
 * notices in order, and Take hands them over and empties the list, so each check sees only what
 * came since the last one. Expected positions follow from the shapes: a default circle has radius
 * 0.5 and a default box has sides of 1.
 */
#include "engine/physics/body.h"
#include "engine/physics/queries.h"
#include "support/engine_test.h"

namespace {

using namespace engine;
using namespace testing;

/// Writes down its notices, as "enter Wall".
class Witness : public Component, public TriggerListener, public CollisionListener {
public:
    std::vector<std::string> Take() { return std::exchange(notices_, {}); }

    // Runs after the notice is written down, so a callback that throws or destroys the other node
    // does not lose the "enter" line.
    std::function<void(Collider&)> onEnter;

private:
    // Builds a new string from the name, so a notice stays readable after the other node is gone.
    void Note(const std::string& what, const Collider& other) { notices_.push_back(what + other.GetNode().Name()); }
    void OnTriggerEntered(Collider& other) override {
        Note("enter ", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStayed(Collider& other) override { Note("stay ", other); }
    void OnTriggerLeft(Collider& other) override { Note("exit ", other); }
    void OnCollisionBegan(Collider& other) override { Note("bump ", other); }
    void OnCollisionEnded(Collider& other) override { Note("part ", other); }

    std::vector<std::string> notices_;
};

class Physics : public EngineTest {
protected:
    // Notices identify nodes by this name, so it has to be set before the step that reports them.
    static Node& Put(std::string name, std::string_view yaml) {
        Node& node = Spawn(yaml);
        node.SetName(std::move(name));
        return node;
    }
    // Has no Body and reaches 2 units from the origin on each side.
    static Witness& Area() { return Put("Area", "BoxCollider: {size: [4, 4], trigger: true}").Add<Witness>(); }
    static Node& Walker(Vec2 at = {}) {
        // Doubled braces are fmt's way to write a literal brace.
        return Put("Walker", fmt::format("{{at: [{}, {}], Body: {{}}, CircleCollider: {{}}}}", at.x, at.y));
    }
    void Walk(Node& walker, Vec2 stride, int steps) {
        for (; steps > 0; --steps) {
            // Aims from where the walker really is, so strides lost against a wall do not add up.
            walker.Get<Body>()->MoveTo(Vec2(walker.Position()) + stride);
            Step();
        }
    }
};

TEST_F(Physics, ABodyMovesInTheNextStepAndSlidesAlongWalls) {
    Put("Wall", "{at: [3, 0], BoxCollider: {size: [0.1, 40]}}");
    Node& walker = Walker();
    Witness& witness = walker.Add<Witness>();

    walker.Get<Body>()->MoveTo({0.1f, 0.3f});
    // MoveTo only records a target; the node stays put until a step runs.
    EXPECT_EQ(walker.Position(), Vec3(0));
    Step(5);
    EXPECT_EQ(walker.Position(), Vec3(0.1f, 0.3f, 0));

    Walk(walker, {0.1f, 0.05f}, 60);
    // The wall's near face is at 3 - 0.05 = 2.95, less the radius gives 2.45. Along the wall
    // nothing is lost: 0.3 + 60 * 0.05 = 3.3.
    EXPECT_NEAR(walker.Position().x, 2.45f, 0.03f);
    EXPECT_NEAR(walker.Position().y, 3.3f, 0.06f);
    Walk(walker, {-0.1f, 0}, 2);
    // Many steps of sliding make one "bump", and backing off makes one "part".
    EXPECT_THAT(witness.Take(), ElementsAre("bump Wall", "part Wall"));
}

TEST_F(Physics, ALeapGoesAllTheWayOrUpToAWallButATeleportGoesThrough) {
    Put("Wall", "{at: [12, 0], BoxCollider: {size: [0.1, 40]}}");
    Node& walker = Walker();

    Walk(walker, {7, 0}, 1);
    EXPECT_NEAR(walker.Position().x, 7, 1e-3f);
    Walk(walker, {9, 0}, 1);
    // The target 7 + 9 = 16 lies behind the wall, so the leap must stop at 12 - 0.05 - 0.5 =
    // 11.45.
    EXPECT_NEAR(walker.Position().x, 11.45f, 0.03f);

    walker.Get<Body>()->MoveTo({0, 0});
    // Setting the position overrides the MoveTo still waiting, passes the wall at 12 and keeps z.
    walker.SetPosition({20, 0, 5});
    Step();
    EXPECT_EQ(walker.Position(), Vec3(20, 0, 5));
}

TEST_F(Physics, ABodyThatTurnsWhileItWalksIsHeldByAConcaveWall) {
    Put("Cup", "PolygonCollider: {points: [[0, 3], [5, 3], [5, -3], [0, -3], [0, -2], [4, -2], [4, 2], [0, 2]]}");
    Node& walker = Put("Walker", "{Body: {}, CircleCollider: {offset: [0.2, 0]}}");

    for (int i = 1; i <= 120; ++i) {
        walker.Get<Body>()->MoveTo(Vec2(walker.Position()) + Vec2(0.1f, 0));
        walker.SetAngles({0, 0, 3.0f * i});
        Step();
    }
    // After 120 turns of 3 degrees the offset points at the inner wall again, so x is 4 - 0.5 -
    // 0.2 = 3.3. Halfway round the walker could stand nearer, so the turn itself has to push it
    // back.
    EXPECT_NEAR(walker.Position().x, 3.3f, 0.05f);
}

TEST_F(Physics, BodiesPushEachOtherUnlessKinematicOrNotSimulated) {
    Node& walker = Walker();
    Node& crate = Put("Crate", "{at: [1.5, 0], Body: {}, BoxCollider: {}}");
    Node& post = Put("Post", "{at: [5, 0], Body: {kinematic: true}, BoxCollider: {}}");

    Walk(walker, {0.1f, 0}, 120);
    // The post's face is at 4.5, so the crate stops with its centre at 4.
    EXPECT_NEAR(crate.Position().x, 4, 0.06f);
    EXPECT_EQ(post.Position().x, 5);

    crate.Get<Body>()->SetSimulated(false);
    // A body that is not simulated is gone from queries too, and the walker can then take the
    // crate's place at 4.
    EXPECT_THAT(FindOverlaps(Shape::Point(crate.Position())), IsEmpty());
    Walk(walker, {0.1f, 0}, 30);
    EXPECT_NEAR(walker.Position().x, 4, 0.06f);
}

TEST_F(Physics, ATriggerThatTurnsSolidPushesOutWhoeverRestsInIt) {
    Witness& area = Area();
    Node& walker = Walker({1.8f, 0});
    Pass(2);
    area.Take();

    area.GetNode().Get<Collider>()->SetTrigger(false);
    Pass(1);

    // The area's edge is at 2, so a circle of radius 0.5 comes to rest at 2.5.
    EXPECT_NEAR(walker.Position().x, 2.5f, 0.03f);
    EXPECT_THAT(area.Take(), ElementsAre("exit Walker", "bump Walker"));
}

TEST_F(Physics, BothSidesHearOfEnteringAndOfEveryStepAtRest) {
    Witness& area = Area();
    Witness& walker = Walker().Add<Witness>();
    EXPECT_THAT(area.Take(), IsEmpty());

    Step();
    EXPECT_THAT(area.Take(), ElementsAre("enter Walker"));
    EXPECT_THAT(walker.Take(), ElementsAre("enter Area"));
    Step(200);
    // One notice per step even after long rest: a body lying still must not drop out of the count.
    EXPECT_THAT(area.Take(), AllOf(SizeIs(200), Each("stay Walker")));

    walker.GetNode().SetPosition({9, 0, 0});
    Step(2);
    EXPECT_THAT(area.Take(), ElementsAre("exit Walker"));
}

TEST_F(Physics, AMovedTriggerMeetsTriggersAndWallsButSceneryMeetsNoScenery) {
    Put("Wall", "{at: [10, 0], BoxCollider: {}}");
    Put("Zone", "{at: [10, 0], CircleCollider: {trigger: true}}");
    Put("Tree", "CircleCollider: {}");
    Witness& marker = Area();
    Step();
    // The tree overlaps the area, but neither has a Body and neither has moved, so they do not
    // meet.
    EXPECT_THAT(marker.Take(), IsEmpty());

    marker.GetNode().SetPosition({9, 0, 0});
    Step(2);
    // At x = 9 the area reaches from 7 to 11 and covers both nodes at 10.
    EXPECT_THAT(marker.Take(), ElementsAre("enter Wall", "enter Zone", "stay Wall", "stay Zone"));
}

TEST_F(Physics, CollidersOfOneBodyDoNotMeet) {
    Node& walker = Walker();
    Witness& sense = Spawn("CircleCollider: {trigger: true}", &walker).Add<Witness>();
    Step();
    EXPECT_THAT(sense.Take(), IsEmpty());

    // Until now the child's collider counted as part of the walker's body. With a Body of its own
    // it becomes a separate party and meets the walker.
    sense.GetNode().Add<Body>();
    Step();
    EXPECT_THAT(sense.Take(), ElementsAre("enter Walker"));
}

TEST_F(Physics, HidingLeavesAfterTheStepAndShowingEntersAfresh) {
    Witness& area = Area();
    Node& walker = Walker();
    Step();
    area.Take();

    walker.SetActive(false);
    walker.SetActive(true);
    EXPECT_THAT(area.Take(), IsEmpty());
    Step();
    // Hiding and showing between two steps must not cancel out: the listener gets both notices in
    // the next step, the exit first.
    EXPECT_THAT(area.Take(), ElementsAre("exit Walker", "enter Walker"));

    walker.Get<Collider>()->SetEnabled(false);
    Step(2);
    EXPECT_THAT(area.Take(), ElementsAre("exit Walker"));
}

TEST_F(Physics, AListenerMayDestroyWhatHasJustEntered) {
    Witness& area = Area();
    area.onEnter = [](Collider& other) { other.GetNode().DestroyNow(); };
    Walker({-1, 0}).Add<Witness>();
    Walker({1, 0});

    Step(3);

    // Each destroyed walker still gets its "exit", and destroying the first must not keep the
    // second from being reported.
    EXPECT_THAT(area.Take(), ElementsAre("enter Walker", "exit Walker", "enter Walker", "exit Walker"));
}

TEST_F(Physics, AListenerThatThrowsDoesNotRobTheOthers) {
    Area().onEnter = [](Collider&) { throw std::runtime_error("snapped"); };
    Witness& walker = Walker().Add<Witness>();
    // The exception must end up as an error line instead of leaving Step, and the other side of
    // the same contact still gets its notice.
    ExpectErrorLine("snapped");

    Step();

    EXPECT_THAT(walker.Take(), ElementsAre("enter Area"));
}

}  // namespace
