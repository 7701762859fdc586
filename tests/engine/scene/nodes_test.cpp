/*
 * Checks the node tree itself: world placement, change notices, sibling order, searches by name
 * and class, and the removal of components, with cached casts and random generators beside them.
 * Several tests depend on what has been read before. A world transform, once read, must be renewed
 * after a move, and a watcher is told again only after a new reading. The tests of long lists work
 * in the same way with a version number, taken before a change and handed back to ask where the
 * first difference lies.
 */
#include <functional>

#include "engine/base/random.h"
#include "engine/scene/cached_cast.h"
#include "probe.h"

namespace engine {
namespace {

using testing::ElementsAre;

MATCHER_P(IsAbout, expected, "") {
    return glm::distance(arg, expected) < 1e-4f;
}

/// Something that several kinds of component can be.
struct Burnable {
    virtual ~Burnable() = default;
};

// Burnable is the second base, so a pointer to it differs from a pointer to the component. The
// cached cast test relies on that.
struct Log : Component, Burnable {};
struct Plank : Log {};
struct Stone : Component {};

/// Counts the changes of its node's world transform that it is told of.
struct Vane : Component {
    int changes = 0;

private:
    // Watching begins at creation, so changes made before that are not counted.
    void OnCreated() override { WatchTransform(); }
    void OnTransformChanged() override { ++changes; }
};

class Nodes : public ProbeTest {
protected:
    Nodes() {
        Registry::Shared().Add<Log, Plank, Stone, Vane>();
        Noted();
    }
};

TEST_F(Nodes, TurnCounterClockwiseFaceAlongXAndMirrorWithANegativeScale) {
    Node& cart = Spawn("{at: [3, 0], angle: 90}");
    EXPECT_THAT(cart.Right(), IsAbout(Vec3(0, 1, 0)));
    EXPECT_THAT(cart.ToWorld({1, 0, 0}), IsAbout(Vec3(3, 1, 0)));

    cart.SetLocalAngles({0, 0, -90});
    EXPECT_EQ(cart.LocalAngles().z, 270);
    cart.SetLocalAngles({0, 0, 720 + 45});
    // 720 + 45 is two full turns and 45 degrees, and the full turns drop out.
    EXPECT_EQ(cart.Angles().z, 45);

    Node& mirror = Spawn("{scale: [-1, 1]}");
    EXPECT_THAT(mirror.ToWorld({2, 1, 0}), IsAbout(Vec3(-2, 1, 0)));
    Node& wheel = Spawn("{at: [1, 0]}", &mirror);
    // The parent mirrors along x, so the local place (1, 0) lies at -1 in the world, and the wheel
    // takes on the negative scale.
    EXPECT_THAT(wheel.Position(), IsAbout(Vec3(-1, 0, 0)));
    EXPECT_EQ(wheel.WorldScale(), Vec3(-1, 1, 1));
}

// A move passes only the children whose world transform has been read since, so these read some and not others.
TEST_F(Nodes, FollowEveryMoveOfTheirAncestorsWhicheverOfThemWereReadBefore) {
    Node& cart = Spawn(R"(
children:
  Seat: {at: [0, 1]}
  Axle: {at: [1, 0], children: {Wheel: {at: [0, -1]}}}
  Lamp: {at: [-1, 0], children: {Bulb: {at: [0, 2]}}}
)");
    Node& wheel = *cart.Find("Wheel");
    Node& lamp = *cart.Find("Lamp");
    // Reading Wheel and Lamp here leaves Seat and Bulb unread, so the next move meets both sorts.
    EXPECT_THAT(wheel.Position(), IsAbout(Vec3(1, -1, 0)));
    EXPECT_THAT(lamp.Position(), IsAbout(Vec3(-1, 0, 0)));

    cart.SetPosition({10, 0, 0});
    EXPECT_THAT(wheel.Position(), IsAbout(Vec3(11, -1, 0)));
    EXPECT_THAT(lamp.Position(), IsAbout(Vec3(9, 0, 0)));

    // A child read under one parent and then moved under another follows only the new one, beside those read there.
    Node& seat = *cart.Find("Seat");
    Node& bulb = *cart.Find("Bulb");
    EXPECT_THAT(seat.Position(), IsAbout(Vec3(10, 1, 0)));
    EXPECT_THAT(bulb.Position(), IsAbout(Vec3(9, 2, 0)));
    // Seat keeps its local place (0, 1), so under Lamp it will stand 1 above wherever Lamp goes.
    seat.SetParent(&lamp, Keep::Local);
    lamp.SetLocalPosition({-2, 0, 0});
    // Lamp is now at 10 - 2 = 8. Seat would still be at 10 if it followed its old parent.
    EXPECT_THAT(seat.Position(), IsAbout(Vec3(8, 1, 0)));
    EXPECT_THAT(bulb.Position(), IsAbout(Vec3(8, 2, 0)));

    // Losing a child that was read leaves its siblings following.
    cart.Find("Axle")->DestroyNow();
    cart.SetPosition({20, 0, 0});
    EXPECT_THAT(lamp.Position(), IsAbout(Vec3(18, 0, 0)));
    EXPECT_THAT(seat.Position(), IsAbout(Vec3(18, 1, 0)));
    EXPECT_THAT(bulb.Position(), IsAbout(Vec3(18, 2, 0)));
}

// A level node goes with its parent's place and the size of its scale, and keeps the world's axes however the parent
// turns or mirrors; what lies below it turns with it alone.
TEST_F(Nodes, StayLevelAboveAParentThatTurnsMirrorsAndGrowsWhenLevel) {
    Node& cart = Spawn(R"(
at: [3, 1]
angle: 90
scale: [2, 2]
children: {Flag: {at: [0, 1], children: {Tip: {at: [1, 0]}}}}
)");
    Node& flag = *cart.Find("Flag");
    Node& tip = *cart.Find("Tip");
    // Not yet level, the flag's offset (0, 1) is doubled and turned by 90 degrees to (-2, 0), and
    // 3 - 2 = 1.
    EXPECT_THAT(flag.Position(), IsAbout(Vec3(1, 1, 0)));

    flag.SetLevel(true);
    // Level, the offset is doubled but not turned: (3, 1 + 2). Tip stands 2 further along x for
    // the same reason.
    EXPECT_THAT(flag.Position(), IsAbout(Vec3(3, 3, 0)));
    EXPECT_EQ(flag.Angles().z, 0);
    EXPECT_THAT(tip.Position(), IsAbout(Vec3(5, 3, 0)));
    EXPECT_EQ(flag.LocalPosition(), Vec3(0, 1, 0));

    cart.SetAngles({0, 0, 200});
    cart.SetLocalScale({-1, 1, 1});
    cart.SetPosition({10, 0, 0});
    // The parent's scale is now 1 in size, and neither its turn of 200 degrees nor its mirroring
    // reaches the flag, so the offset is simply added.
    EXPECT_THAT(flag.Position(), IsAbout(Vec3(10, 1, 0)));
    EXPECT_EQ(flag.Angles().z, 0);
    EXPECT_THAT(tip.Position(), IsAbout(Vec3(11, 1, 0)));

    // Placing it in the world sets its offset and its angles as they are read.
    flag.SetPosition({12, 4, 0});
    flag.SetAngles({0, 0, 90});
    // The offset is (12 - 10, 4 - 0), with no turning back through the parent.
    EXPECT_THAT(flag.LocalPosition(), IsAbout(Vec3(2, 4, 0)));
    EXPECT_EQ(flag.LocalAngles().z, 90);
    // The flag's own turn does carry its child along, from beside it to 1 above it.
    EXPECT_THAT(tip.Position(), IsAbout(Vec3(12, 5, 0)));
    // The point lies 2 above the flag, which is 2 along the flag's own x axis once its 90 degrees
    // are undone.
    EXPECT_THAT(flag.ToLocal({12, 6, 0}), IsAbout(Vec3(2, 0, 0)));

    // Level no longer, it reads the same local place in its turned and mirrored parent.
    flag.SetLevel(false);
    flag.SetLocalPosition({0, 1, 0});
    EXPECT_THAT(flag.Position(), IsAbout(cart.ToWorld({0, 1, 0})));
    EXPECT_FALSE(flag.IsLevel());
}

TEST_F(Nodes, TellEachWatcherOfAChangeOnceUntilTheTransformIsReadAgain) {
    Node& mast = Spawn("{Vane: {}, children: {Flag: {Vane: {}, Stone: {}}}}");
    Node& flag = *mast.Find("Flag");
    Vane& top = *mast.Get<Vane>();
    Vane& first = *flag.Get<Vane>();
    Vane& second = flag.Add<Vane>();
    const auto changes = [&] { return std::vector{top.changes, first.changes, second.changes}; };
    // Reading the lower node brings the whole chain up to date, so the watchers on both nodes are
    // ready to be told.
    flag.Position();

    mast.SetPosition({1, 0, 0});
    mast.SetPosition({2, 0, 0});
    // Two moves with no reading between them count as one change.
    EXPECT_THAT(changes(), ElementsAre(1, 1, 1));

    flag.Position();
    mast.SetPosition({3, 0, 0});
    EXPECT_THAT(changes(), ElementsAre(2, 2, 2));

    first.DestroyNow();
    flag.Position();
    mast.SetPosition({4, 0, 0});
    EXPECT_THAT(changes(), ElementsAre(3, 2, 3)) << "the watcher that is left is still told";
}

TEST_F(Nodes, TakeTheSiblingIndexTheyAreGivenWithinTheList) {
    Node& row = Spawn("children: {A: {}, B: {}, C: {}}");
    Node& c = *row.Find("C");
    c.SetSiblingIndex(0);
    EXPECT_EQ(c.SiblingIndex(), 0);
    // An index past the end is brought back to the last place.
    row.Find("A")->SetSiblingIndex(99);
    std::vector<std::string> names;
    for (const Node* child : row.Children()) names.push_back(child->Name());
    EXPECT_THAT(names, ElementsAre("C", "B", "A"));
}

// A reader of a long list looks again only from the first child that changed since it last looked: never later than
// that, and at the end when what changed is new.
TEST_F(Nodes, TellAReaderOfALongListWhichChildIsTheFirstToHaveChanged) {
    Node& list = Node::Create("List");
    for (int i = 0; i < 40; ++i) Node::Create("Row", &list);
    const auto seen = [&] { return list.ChildrenVersion(); };
    // Looks the row up at the moment of the call, so a case that has just added or moved rows gets
    // the current one.
    const auto child = [&](int i) { return list.Children()[static_cast<std::size_t>(i)]; };
    const struct {
        const char* change;
        std::function<void()> make;
        std::size_t first;
    } cases[] = {
        {"nothing", [] {}, 40},
        {"a row added at the end", [&] { Node::Create("Row", &list); }, 40},
        {"a new row switched off", [&] { Node::Create("Row", &list).SetActive(false); }, 40},
        {"an earlier row switched off", [&] { child(7)->SetActive(false); }, 7},
        {"an earlier row resized", [&] { child(12)->GetRect().SetSizeDelta({3, 3}); }, 12},
        {"an earlier row given a component", [&] { child(30)->Add<Stone>(); }, 30},
        {"an earlier row destroyed", [&] { child(5)->DestroyNow(); }, 5},
        {"a row moved forward", [&] { child(35)->SetSiblingIndex(2); }, 2},
        {"a row moved back", [&] { child(3)->SetAsLastSibling(); }, 3},
        {"a row taken elsewhere", [&] { child(20)->SetParent(nullptr); }, 20},
        {"rows added, then an earlier one changed",
         [&] {
             Node::Create("Row", &list);
             child(9)->SetActive(false);
             Node::Create("Row", &list);
         },
         9},
    };
    for (const auto& [change, make, first] : cases) {
        // Brings the list back to 40 active rows, as earlier cases hide, add and remove some. The
        // version is taken after this, so the repairs do not count as changes.
        for (Node* row : list.Children()) row->SetActive(true);
        while (list.Children().size() > 40) list.Children().back()->DestroyNow();
        while (list.Children().size() < 40) Node::Create("Row", &list);
        const std::uint64_t version = seen();
        make();
        EXPECT_EQ(list.FirstChildChangedSince(version), first) << change;
        // Asked with the newest version, the list has nothing to report and answers with its own
        // size.
        EXPECT_EQ(list.FirstChildChangedSince(seen()), list.Children().size()) << change << ", once read";
    }

    // Many changes, each later in the list than the one before, are more than the list keeps in mind.
    const std::uint64_t before = seen();
    for (int i = 10; i < 40; ++i) child(i)->SetActive(false);
    // Row 10 is the first that changed. A smaller answer merely costs extra reading, but a larger
    // one would make the reader miss a row.
    EXPECT_LE(list.FirstChildChangedSince(before), 10u) << "a reader that looked long ago may read more, never less";
    const std::uint64_t recent = seen();
    child(39)->SetActive(true);
    EXPECT_EQ(list.FirstChildChangedSince(recent), 39u) << "one that looks each time is told where to begin";
}

// Each row remembers where it was found, which rows that come, go or move before it make wrong.
TEST_F(Nodes, KnowTheirPlaceInALongListAfterRowsBeforeThemCameWentOrMoved) {
    Node& list = Node::Create("List");
    for (int i = 0; i < 40; ++i) Node::Create("Row", &list);
    Node& row = *list.Children()[25];
    // Measures one change alone. The rows that shift this one are moved outside of it, so the
    // answer is the row's own place.
    const auto changedAt = [&](const std::function<void()>& change) {
        const std::uint64_t version = list.ChildrenVersion();
        change();
        return list.FirstChildChangedSince(version);
    };
    EXPECT_EQ(changedAt([&] { row.SetActive(false); }), 25u);
    list.Children()[3]->DestroyNow();
    // Row 3 is gone, so row 25 has moved up to 24. An index remembered from before would still say
    // 25.
    EXPECT_EQ(changedAt([&] { row.SetActive(true); }), 24u);
    list.Children()[0]->SetAsLastSibling();
    EXPECT_EQ(changedAt([&] { row.GetRect().SetSizeDelta({2, 2}); }), 23u);
    Node::Create("Row", &list).SetSiblingIndex(0);
    // The row put in front moves this one from 23 back to 24. A change of local position counts as
    // a change of the child, like the others.
    EXPECT_EQ(changedAt([&] { row.SetLocalPosition({1, 0, 0}); }), 24u);
    EXPECT_EQ(row.SiblingIndex(), 24);
    Node& other = Node::Create("Other");
    Node::Create("Row", &other);
    row.SetParent(&other);
    // The other list already holds one row, so this one becomes its second.
    EXPECT_EQ(row.SiblingIndex(), 1);
}

TEST_F(Nodes, AreFoundByNameItselfFirstThenDepthFirstHiddenOnesToo) {
    Node& camp = Spawn(R"(
children:
  Tent: {active: false, children: {Fire: {}}}
  Fire: {}
)");
    camp.SetName("Fire");
    // The search begins with the node itself, before its children.
    EXPECT_EQ(camp.Find("Fire"), &camp);
    camp.SetName("Camp");
    // The Fire inside Tent comes before the direct child because Tent is searched to its depth
    // first, even though it is hidden.
    EXPECT_EQ(camp.Find("Fire"), camp.FindChild("Tent/Fire"));
    EXPECT_EQ(camp.Find("Nowhere"), nullptr);
}

TEST_F(Nodes, ACachedCastAnswersAsADynamicCastDoesForEachObjectOfEachClass) {
    Node& yard = Spawn("{Log: {}, Stone: {}, children: {Shed: {Plank: {}}, Heap: {Log: {}}}}");
    std::vector<Component*> all = yard.Components();
    // Adds a Plank, derived from Log, and a second Log, so that a class met before turns up again
    // with another object.
    for (const char* name : {"Shed", "Heap"}) all.push_back(yard.Find(name)->Components().front());
    // Twice, so that the second time answers from what the first learnt.
    for (int round = 0; round < 2; ++round) {
        for (Component* component : all) {
            EXPECT_EQ(CachedCast<Burnable>(component), dynamic_cast<Burnable*>(component));
            EXPECT_EQ(CachedCast<const Log>(static_cast<const Component*>(component)), dynamic_cast<Log*>(component));
            EXPECT_EQ(CachedCast<Plank>(component), dynamic_cast<Plank*>(component));
        }
    }
    // The cast cannot just hand back the pointer it was given; it has to move it to the second
    // base.
    EXPECT_NE(static_cast<void*>(CachedCast<Burnable>(all[0])), static_cast<void*>(all[0]))
        << "a second base lies apart";
    EXPECT_EQ(CachedCast<Stone>(static_cast<Component*>(nullptr)), nullptr);
}

TEST_F(Nodes, FindComponentsByClassBaseOrInterfaceAboveBelowAndInTheWholeScene) {
    Node& yard = Spawn(R"(
Stone: {}
children:
  Shed:
    active: false
    children: {Board: {Plank: {}}}
  Pile: {Log: {}, children: {Pebble: {Stone: {}}}}
)");
    Node& pebble = *yard.Find("Pebble");
    // The search upwards starts at the node itself, so Pebble's own Stone is found before the one
    // on the top node.
    EXPECT_EQ(pebble.GetInParents<Stone>(), pebble.Get<Stone>());
    EXPECT_EQ(pebble.GetInParents<Log>(), yard.Find<Log>("Pile"));
    EXPECT_EQ(yard.Find("Pile")->GetInParents<Stone>(), yard.Get<Stone>());

    // Pile's Log is the one found; the Plank is also a Log but lies in the hidden Shed, so it
    // takes Inactive::Include to make two.
    EXPECT_EQ(yard.GetAllInChildren<Log>().size(), 1u);
    EXPECT_EQ(yard.GetAllInChildren<Log>(Inactive::Include).size(), 2u);
    EXPECT_EQ(yard.GetInChildren<Plank>(), nullptr);
    EXPECT_EQ(yard.GetInChildren<Plank>(Inactive::Include), yard.Find<Plank>("Board"));
    EXPECT_EQ(yard.GetAllInChildren<Burnable>(Inactive::Include).size(), 2u);
    for (const Inactive inactive : {Inactive::Skip, Inactive::Include}) {
        std::vector<Burnable*> visited;
        yard.VisitInChildren<Burnable>([&](Burnable& burnable) { visited.push_back(&burnable); }, inactive);
        // Visiting must meet the same components in the same order as the list.
        EXPECT_EQ(visited, yard.GetAllInChildren<Burnable>(inactive));
    }

    EXPECT_EQ(Scenes::Find<Burnable>(), yard.Find<Log>("Pile"));
    // One Stone is on the top node and one on Pebble.
    EXPECT_EQ(Scenes::FindAll<Stone>().size(), 2u);
    EXPECT_EQ(Scenes::Find<Plank>(), nullptr);
    EXPECT_EQ(Scenes::Find<Plank>(Inactive::Include), yard.Find<Plank>("Board"));
}

TEST_F(Nodes, LoseOneComponentAtTheEndOfTheFrameAtOnceOrLater) {
    Node& node = Spawn("{Probe: {}, Log: {}, Stone: {}}");
    Noted();
    Ref<Probe> probe = node.Get<Probe>();

    probe->Destroy();
    // The component stays usable until the frame ends.
    EXPECT_TRUE(probe);
    Step();
    EXPECT_EQ(Noted(), "Spawned off, Spawned destroyed");
    EXPECT_FALSE(probe);

    node.Get<Log>()->DestroyAfter(0.5f);
    Pass(0.4f);
    EXPECT_TRUE(node.Get<Log>());
    // 0.4 and 0.2 together pass the half second, while 0.4 alone does not.
    Pass(0.2f);
    EXPECT_FALSE(node.Get<Log>());

    node.Get<Stone>()->DestroyNow();
    EXPECT_FALSE(node.Get<Stone>());
    // Losing its last component does not end or hide the node.
    EXPECT_TRUE(node.IsActiveInHierarchy());
}

TEST_F(Nodes, DrawTheSameDiceForTheSameSeedAndFreshGeneratorsReplay) {
    // The generator is taken by value, so drawing from it leaves the caller's untouched.
    const auto draws = [](Random random) {
        std::vector<float> drawn;
        for (int i = 0; i < 4; ++i) drawn.push_back(random.Float(-2, 2));
        return drawn;
    };
    EXPECT_EQ(draws(Random(11)), draws(Random(11)));
    EXPECT_NE(draws(Random(11)), draws(Random(12)));
    // An empty range gives its one value.
    EXPECT_EQ(Random(5).Float(3, 3), 3);

    const std::vector<float> first = draws(Random::Fresh());
    const std::vector<float> second = draws(Random::Fresh());
    EXPECT_NE(first, second);
    // Fresh generators differ within a game, but a new game hands out the same ones in the same
    // order, so a run can be repeated.
    Restart();
    EXPECT_EQ(draws(Random::Fresh()), first);
    EXPECT_EQ(draws(Random::Fresh()), second);
}

}  // namespace
}  // namespace engine
