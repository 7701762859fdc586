#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/frame.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "support/engine_test.h"
#include "support/player.h"

using namespace engine;

namespace {

/// What a name's plate covers when it is worked out afresh: every shown renderer on the node and below it.
std::optional<Rect> AfreshUnder(const Node& node) {
    std::optional<Rect> box;
    node.VisitInChildren<Renderer>([&](const Renderer& part) {
        if (!part.GetNode().IsActiveInHierarchy() || !part.IsEnabled()) return;
        const Rect rect = part.WorldBounds();
        box = box ? Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
    });
    return box;
}

/// A plate of two squares, one on its node and one on a child, over a body that moves.
class KeptDrawnArea : public EngineTest {
protected:
    KeptDrawnArea() {
        player.ResizeScreen(320, 200);
        Spawn("Camera: {size: 5}");
    }
    /// A square of one unit, provided before the nodes that show it.
    static bool ProvideTheSquare() {
        ProvideYaml("white.png", "{size: [16, 16], pivot: [0.5, 0.5], ppu: 16}", Texture(16, 16).ToPng());
        return true;
    }

    /// The kept area is asked once before the change, so that it has something to keep, and once after.
    void ExpectFollows(const char* change, const std::function<void()>& make) {
        area.Of(plate);
        make();
        EXPECT_EQ(area.Of(plate), AfreshUnder(plate)) << "after " << change;
    }

    /// The same, for a change that only moves the body: the kept area is moved by the body's step rather than measured
    /// again, which may differ from a fresh measure in the last bits of each corner, never by more.
    void ExpectGoesWith(const char* change, const std::function<void()>& make) {
        area.Of(plate);
        make();
        const auto kept = area.Of(plate), afresh = AfreshUnder(plate);
        ASSERT_TRUE(kept && afresh) << "after " << change;
        for (const auto& [a, b] : {std::pair{kept->min, afresh->min}, std::pair{kept->max, afresh->max}}) {
            EXPECT_NEAR(a.x, b.x, 1e-5f) << "after " << change;
            EXPECT_NEAR(a.y, b.y, 1e-5f) << "after " << change;
        }
    }

    bool provided = ProvideTheSquare();
    Node& body = Spawn("{at: [1, 2]}");
    Node& plate = Spawn("{at: [0, 1], SpriteRenderer: {sprite: white.png}}", &body);
    Node& mark = Spawn("{at: [0.5, 0], SpriteRenderer: {sprite: white.png, size: [0.4, 0.4]}}", &plate);
    Node& elsewhere = Spawn("{at: [-3, 0]}");
    Player player{running};
    DrawnArea area;
};

TEST_F(KeptDrawnArea, FollowsEveryChangeOfWhatIsShownUnderItsNode) {
    ASSERT_TRUE(area.Of(plate));
    EXPECT_EQ(area.Of(plate), AfreshUnder(plate));
    EXPECT_EQ(area.Of(plate)->max, Vec2(1.7f, 3.5f));

    ExpectFollows("the body moves", [&] { body.SetPosition({4, -1, 0}); });
    ExpectFollows("the body turns", [&] { body.SetAngles({0, 0, 30}); });
    ExpectFollows("a child moves by itself", [&] { mark.SetLocalPosition({2, 0, 0}); });
    ExpectFollows("a child is resized", [&] { mark.Get<SpriteRenderer>()->SetSize({3, 1}); });
    ExpectFollows("a child is flipped", [&] { mark.Get<SpriteRenderer>()->SetFlip(true, false); });
    ExpectFollows("a child is hidden", [&] { mark.SetActive(false); });
    ExpectFollows("a child is shown again", [&] { mark.SetActive(true); });
    ExpectFollows("a renderer is switched off", [&] { plate.Get<SpriteRenderer>()->SetEnabled(false); });
    ExpectFollows("it is switched on", [&] { plate.Get<SpriteRenderer>()->SetEnabled(true); });
    ExpectFollows("a child comes",
                  [&] { Spawn("{at: [-2, 0], SpriteRenderer: {sprite: white.png, size: [2, 2]}}", &mark); });
    ExpectFollows("a child is taken elsewhere", [&] { mark.SetParent(&elsewhere); });
    ExpectFollows("it is brought back", [&] { mark.SetParent(&plate); });
    ExpectGoesWith("a frame is drawn and then the body moves", [&] {
        player.Look();
        body.SetPosition({-1, 0, 0});
    });
    ExpectFollows("a child is destroyed", [&] { mark.DestroyNow(); });
    ExpectFollows("the plate moves by itself", [&] { plate.SetLocalPosition({1, 1, 0}); });
    ExpectFollows("the plate is scaled", [&] { plate.SetLocalScale({2, 1, 1}); });
    ExpectFollows("the body is mirrored", [&] { body.SetLocalScale({-1, 1, 1}); });
    ExpectFollows("the last renderer is switched off", [&] { plate.Get<SpriteRenderer>()->SetEnabled(false); });
    EXPECT_FALSE(area.Of(plate));
}

// Each renderer's kept bounds are its bounds worked out afresh, whatever has changed since they were last asked, shown
// or not.
TEST_F(KeptDrawnArea, EachRenderersKeptBoundsAreItsBoundsAfresh) {
    SpriteRenderer& square = *plate.Get<SpriteRenderer>();
    SpriteRenderer& small = *mark.Get<SpriteRenderer>();
    const auto expectAfresh = [&](const char* change, const std::function<void()>& make) {
        square.KeptWorldBounds();
        small.KeptWorldBounds();
        make();
        EXPECT_EQ(square.KeptWorldBounds(), square.WorldBounds()) << "after " << change;
        EXPECT_EQ(small.KeptWorldBounds(), small.WorldBounds()) << "after " << change;
    };
    expectAfresh("the body moves", [&] { body.SetPosition({4, -1, 0}); });
    expectAfresh("the body turns", [&] { body.SetAngles({0, 0, 30}); });
    expectAfresh("a frame is drawn and the body moves", [&] {
        player.Look();
        body.SetPosition({-1, 0, 0});
    });
    expectAfresh("a child is resized", [&] { small.SetSize({3, 1}); });
    expectAfresh("the plate is scaled", [&] { plate.SetLocalScale({2, 1, 1}); });
    expectAfresh("a renderer is switched off and the body moves", [&] {
        small.SetEnabled(false);
        body.SetPosition({2, 2, 0});
    });
    expectAfresh("it is switched on", [&] { small.SetEnabled(true); });
}

// A walk is many small steps of the body alone: the area goes with it, however far, and stops with it.
TEST_F(KeptDrawnArea, GoesWithAWalkingBodyStepByStep) {
    body.SetAngles({0, 0, 30});
    for (int step = 0; step < 500; ++step) {
        // Now and then the plate's own part moves too, which the area must take in.
        if (step % 100 == 99) mark.SetLocalPosition(mark.LocalPosition() + Vec3{0.1f, 0, 0});
        ExpectGoesWith("a step", [&] { body.SetPosition(body.Position() + Vec3{0.013f, -0.007f, 0}); });
        if (HasFailure()) return;
    }
    EXPECT_NEAR(area.Of(plate)->max.x, AfreshUnder(plate)->max.x, 1e-5f);
}

// Under a level node a turn of the body turns nothing of the plate: the area goes with the body as it turns and walks,
// but not once the level node stops being level, nor when the body is scaled.
TEST_F(KeptDrawnArea, GoesWithATurningBodyOverALevelNode) {
    Node& upright = Spawn("{at: [0, 0.5]}", &body);
    plate.SetParent(&upright);
    upright.SetLevel(true);
    for (int step = 0; step < 40; ++step) {
        ExpectGoesWith("a turn and a step", [&] {
            body.SetAngles({0, 0, body.Angles().z + 7});
            body.SetPosition(body.Position() + Vec3{0.011f, 0.003f, 0});
        });
        if (step == 20) upright.SetLevel(false);
        if (step == 30) body.SetLocalScale({1.5f, 1.5f, 1});
        if (HasFailure()) return;
    }
}

// A group draws its members through itself and is never listed: it is weighed afresh each time, endless as it is.
TEST_F(KeptDrawnArea, AGroupUnderItsNodeIsWeighedAfreshEachTime) {
    Node& group = Spawn("{SortingGroup: {}}", &plate);
    EXPECT_EQ(area.Of(plate), AfreshUnder(plate));
    group.SetActive(false);
    EXPECT_EQ(area.Of(plate), AfreshUnder(plate));
    EXPECT_EQ(area.Of(plate)->max, Vec2(1.7f, 3.5f));
}

// What is shown and hidden elsewhere leaves the plate's area alone, even when the last renderer of the list, the
// plate's, takes the place of one hidden elsewhere.
TEST_F(KeptDrawnArea, FollowsItsOwnRenderersWhileOthersComeAndGoElsewhere) {
    Node& other = Spawn("{SpriteRenderer: {sprite: white.png, size: [3, 3]}}", &elsewhere);
    Node& last = Spawn("{at: [0, 1], SpriteRenderer: {sprite: white.png, size: [0.5, 2]}}", &plate);
    ExpectFollows("a picture elsewhere is hidden, and the plate's last one takes its place",
                  [&] { other.SetActive(false); });
    ExpectFollows("it is shown again", [&] { other.SetActive(true); });
    ExpectFollows("a picture comes elsewhere", [&] { Spawn("{SpriteRenderer: {sprite: white.png}}", &elsewhere); });
    ExpectFollows("the plate's last one moves", [&] { last.SetLocalPosition({-2, 0, 0}); });
    ExpectFollows("the plate's last one is hidden", [&] { last.SetActive(false); });
    EXPECT_EQ(area.Of(plate)->max, Vec2(1.7f, 3.5f));
}

// Two areas of one node, one of them let go: the other still follows what is shown there.
TEST_F(KeptDrawnArea, AnotherAreaOfTheSameNodeLetGoLeavesItRight) {
    auto other = std::make_unique<DrawnArea>();
    EXPECT_EQ(other->Of(plate), AfreshUnder(plate));
    other.reset();
    ExpectFollows("a child is hidden after the other area went", [&] { mark.SetActive(false); });
    ExpectFollows("it is shown again", [&] { mark.SetActive(true); });
}

TEST_F(KeptDrawnArea, AskedOfAnotherNodeItGathersThatNodesRenderers) {
    EXPECT_EQ(area.Of(plate), AfreshUnder(plate));
    EXPECT_EQ(area.Of(mark), AfreshUnder(mark));
    EXPECT_FALSE(area.Of(elsewhere));
}

// Bounds kept from before a move are never what finds a renderer: one that has just moved into an area, by its own
// node, by a parent's or by another parent, is met there at once, and no longer where it was, whether or not a frame
// was drawn between.
TEST_F(KeptDrawnArea, WhatHasJustMovedIntoAnAreaIsMetThereAndNotWhereItWas) {
    const Renderer* square = plate.Get<SpriteRenderer>();
    const auto meets = [&](const Rect& where) { return std::ranges::count(RenderersMeeting(where), square) == 1; };
    const Rect far{Vec2(20, 20), Vec2(21, 21)};
    struct Move {
        const char* what;
        std::function<void()> make;
    };
    const Move moves[] = {
        {"the body moves", [&] { body.SetPosition({20.5f, 19.5f, 0}); }},
        {"the plate moves by itself", [&] { plate.SetLocalPosition({19.5f, 18.5f, 0}); }},
        {"the plate is taken under another parent",
         [&] {
             elsewhere.SetPosition({20.5f, 20.5f, 0});
             plate.SetParent(&elsewhere);
             plate.SetLocalPosition({0, 0, 0});
         }},
    };
    for (const bool drawnBetween : {false, true}) {
        for (const Move& move : moves) {
            body.SetPosition({1, 2, 0});
            plate.SetParent(&body);
            plate.SetLocalPosition({0, 1, 0});
            const Rect before = square->WorldBounds();
            ASSERT_TRUE(meets(before)) << move.what;
            ASSERT_FALSE(meets(far)) << move.what;
            if (drawnBetween) player.Look();
            move.make();
            EXPECT_TRUE(meets(far)) << move.what << (drawnBetween ? ", a frame drawn before" : "");
            EXPECT_FALSE(meets(before)) << move.what << (drawnBetween ? ", a frame drawn before" : "");
        }
    }
}

}  // namespace

namespace {

/// The renderers switched off on shown nodes, as a walk of the whole scene finds them.
std::vector<const Renderer*> SwitchedOffAfresh(const std::vector<Node*>& tops) {
    std::vector<const Renderer*> list;
    for (const Node* top : tops) {
        if (!top->IsActiveInHierarchy()) continue;
        top->VisitInChildren<Renderer>([&](const Renderer& part) {
            if (!part.IsEnabled()) list.push_back(&part);
        });
    }
    std::ranges::sort(list);
    return list;
}

std::vector<const Renderer*> SwitchedOffListed() {
    std::vector<const Renderer*> list(SwitchedOffRenderers().begin(), SwitchedOffRenderers().end());
    std::ranges::sort(list);
    return list;
}

}  // namespace

// Each change is one a crowd's names go through: a name faded out of a crowd and back, its plate hidden with its
// owner, a part switched off in the content itself, a plate destroyed while faded.
TEST_F(KeptDrawnArea, TheSwitchedOffRenderersAreThoseOfShownNodesThatAreDisabled) {
    Node& other = Spawn("{at: [2, 0], SpriteRenderer: {sprite: white.png, enabled: false}}");
    Node& doomed = Spawn("{at: [3, 0], SpriteRenderer: {sprite: white.png}}");
    SpriteRenderer& onPlate = *plate.Get<SpriteRenderer>();
    SpriteRenderer& onMark = *mark.Get<SpriteRenderer>();
    std::vector<Node*> tops{&body, &elsewhere, &other, &doomed};
    EXPECT_EQ(SwitchedOffListed(), SwitchedOffAfresh(tops)) << "as the content has it";
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"one is switched off", [&] { onMark.SetEnabled(false); }},
        {"the last listed is switched on again", [&] { onMark.SetEnabled(true); }},
        {"it is switched off once more", [&] { onMark.SetEnabled(false); }},
        {"a second is switched off", [&] { onPlate.SetEnabled(false); }},
        {"the first listed is switched on", [&] { other.Get<SpriteRenderer>()->SetEnabled(true); }},
        {"their node is hidden", [&] { body.SetActive(false); }},
        {"a part switched on again while hidden", [&] { onPlate.SetEnabled(true); }},
        {"their node is shown again", [&] { body.SetActive(true); }},
        {"another is switched off", [&] { doomed.Get<SpriteRenderer>()->SetEnabled(false); }},
        {"it is destroyed",
         [&] {
             std::erase(tops, &doomed);
             doomed.DestroyNow();
         }},
        {"a switched-off part is destroyed alone", [&] { onMark.DestroyNow(); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(SwitchedOffListed(), SwitchedOffAfresh(tops)) << "after " << what;
    }
    EXPECT_TRUE(SwitchedOffListed().empty());
}
