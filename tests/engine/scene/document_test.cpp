/*
 * Checks how YAML documents become trees of nodes: cloning, reference lookup, template overrides,
 * fault messages, reparenting and rectangle layout. The types at the top describe their fields and
 * methods to a schema, and registering them lets a document name them. The fixture provides one
 * prefab, which some tests clone or build upon, while others spawn text of their own. A test then
 * looks nodes up by name and follows their references, so a wrong binding shows up as a wrong node
 * or value.
 */
#include "engine/scene/document.h"

#include "pack/yaml.h"
#include "support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

// Brass is 7 and not 1, so a value's number differs from its place in the list. A reader that
// stored the place would fail the comparison with Metal::Brass in the clone test.
enum class Metal { Iron, Brass = 7 };

struct Key : Record {
    static void Describe(Schema<Key>& schema) { schema.Field("hook", &Key::hook); }
    Ref<Node> hook;
};

// Door holds its keys as pointers to Key, so the `class` entry in the document decides which class
// is made.
struct MasterKey : Key {
    static void Describe(Schema<MasterKey>& schema) {
        // Without this, a document could not set `hook` on a MasterKey.
        schema.Inherit<Key>();
        schema.Field("metal", &MasterKey::metal);
    }
    Metal metal = Metal::Iron;
};

struct Door : Component {
    static void Describe(Schema<Door>& schema) {
        schema.Field("width", &Door::width);
        // The third argument names a kind of id. The fault test registers a check under that name
        // which refuses every id.
        schema.Field("sign", &Door::sign, "sign");
        schema.Field("twin", &Door::twin);
        schema.Field("keys", &Door::keys);
        schema.Field("onOpen", &Door::onOpen);
        // Documents write these names as `Door.Knock` and `Door.Admit`, so a change here must be
        // made in the YAML too.
        schema.Method("Knock", &Door::Knock);
        schema.Method("Admit", &Door::Admit);
    }
    void Knock(int times) { knocks.push_back(times); }
    void Admit(Node* node) { guest = node; }

    int width = 1;
    int sign = 0;
    Ref<Door> twin;
    std::vector<std::shared_ptr<Key>> keys;
    BoundCalls onOpen;
    // `knocks` and `guest` are left out of the schema, since they record what the bound calls did.
    std::vector<int> knocks;
    Ref<Node> guest;
};

class Documents : public EngineTest {
protected:
    Documents() {
        Registry::Shared().Add<Door, MasterKey>();
        // `twin` names a node but binds to the Door on it. Of the three calls, the first knocks on
        // Back with 2, the second has no `on` and so admits Lamp to Front's own door, and the
        // third shows Lamp, which starts hidden.
        ProvideYaml("house.prefab", R"(
children:
  Front:
    at: [1, 2]
    Door:
      width: 3
      twin: Back
      keys: [{class: MasterKey, hook: Lamp, metal: Brass}]
      onOpen: [{call: Door.Knock, on: Back, with: 2}, {call: Door.Admit, with: Lamp}, {show: Lamp}]
  Back: {Door: {}, children: {Lamp: {active: false}, Mat: {}}})");
    }
};

TEST_F(Documents, ACloneIsDeepAndItsReferencesLeadIntoItself) {
    Node& first = LoadTemplate("house.prefab")->Clone();
    Door& outsider = Node::Create("Gate").Add<Door>();
    // This reference leaves the tree that is cloned next, so the copy must keep it as it is,
    // whereas Front's twin lies inside and must lead to the copied Back.
    first.Find<Door>("Back")->twin = &outsider;

    Node& second = first.Clone();
    Door& front = *second.Find<Door>("Front");
    front.onOpen();

    EXPECT_EQ(front.twin, second.Find<Door>("Back"));
    EXPECT_EQ(front.twin->twin, &outsider);
    EXPECT_EQ(front.keys[0]->hook, second.Find("Lamp"));
    // The cast to a reference throws if the clone made a plain Key in place of a MasterKey.
    EXPECT_EQ(dynamic_cast<MasterKey&>(*front.keys[0]).metal, Metal::Brass);
    EXPECT_EQ(front.guest, second.Find("Lamp"));
    EXPECT_THAT(front.twin->knocks, ElementsAre(2));
    EXPECT_TRUE(second.Find("Lamp")->IsActiveInHierarchy());
    // The calls ran on the second clone alone, so a Lamp shared between the clones would be active
    // here.
    EXPECT_FALSE(first.Find("Lamp")->IsActiveSelf());
    EXPECT_FALSE(LoadTemplate("house.prefab")->IsActiveInHierarchy());
}

TEST_F(Documents, ATemplateStatesOnlyWhatDiffersAndEachInstanceFindsItsOwnParts) {
    // `each` makes one House per entry, `onOpen+` appends to the inherited calls, and `none`
    // removes the inherited Mat.
    Node& street = Spawn(R"(
children:
  House:
    from: buildings/house
    each: [[10, 0], {at: [20, 0], scale: 2}]
    children:
      Front: {Door: {onOpen+: [{call: Door.Knock, on: Back, with: 5}]}}
      Back/Mat: none)");

    // Stops the test before the second child is indexed in a list that is too short.
    ASSERT_EQ(street.Children().size(), 2u);
    Node& second = *street.Children()[1];
    Door& front = *second.Find<Door>("Front");
    front.onOpen();

    EXPECT_EQ(second.Name(), "House");
    // The second house stands at (20, 0) with scale 2 and Front at (1, 2) within it, which gives
    // 20 + 2 * 1 = 22 and 0 + 2 * 2 = 4.
    EXPECT_EQ(front.GetNode().Position(), Vec3(22, 4, 0));
    EXPECT_EQ(front.width, 3);
    // The inherited call knocks 2 and the appended one 5, both on the Back of this same house.
    EXPECT_THAT(second.Find<Door>("Back")->knocks, ElementsAre(2, 5));
    EXPECT_FALSE(street.Find("Mat"));
}

TEST_F(Documents, AListWrittenAnewReplacesTheInheritedOneWhole) {
    Node& street = Spawn(R"(
children:
  House:
    from: buildings/house
    children:
      Front: {Door: {keys: [{class: MasterKey, hook: Back}, {class: MasterKey, metal: Iron}]}})");

    const Door& front = *street.Find<Door>("Front");
    // The template lists one key, so appending would give three.
    ASSERT_EQ(front.keys.size(), 2u);
    EXPECT_EQ(front.keys[0]->hook, street.Find("Back"));
    EXPECT_EQ(dynamic_cast<MasterKey&>(*front.keys[1]).metal, Metal::Iron);
    // Replacing the list leaves the fields beside it as the template set them.
    EXPECT_EQ(front.width, 3);
}

// A path's first name is the nearest node so called, searched in the order of the tree: below the reader, itself
// included, then below its parent and outwards; each later name is a child before anything deeper.
TEST_F(Documents, AReferenceFindsTheNearestNodeOfItsNameInTheOrderOfTheTree) {
    Node& street = Spawn(R"(
children:
  Porch:
    Door:
      keys: [{class: MasterKey, hook: Lamp}, {class: MasterKey, hook: Yard/Lamp}, {class: MasterKey, hook: Porch},
             {class: MasterKey, hook: Post}, {class: MasterKey, hook: ../Porch/Mat}, {class: MasterKey, hook: Mat}]
    children: {Mat: {}}
  Yard:
    children:
      Shed: {children: {Lamp: {}}}
      Lamp: {}
  Post: {children: {Mat: {}}})");

    const Door& door = *street.Find<Door>("Porch");
    std::vector<std::string> hooks;
    // A hook that found nothing becomes "none", so a miss shows in its own place in the list.
    for (const auto& key : door.keys) hooks.push_back(key->hook ? key->hook->Path() : "none");
    // Nothing below Porch is called Lamp, so the search widens to its parent and meets
    // Yard/Shed/Lamp before Yard/Lamp. The path Yard/Lamp takes the direct child instead. Plain
    // Mat stops at Porch's own child and never reaches the one under Post.
    EXPECT_THAT(hooks, ElementsAre(street.FindChild("Yard/Shed/Lamp")->Path(), street.FindChild("Yard/Lamp")->Path(),
                                   street.FindChild("Porch")->Path(), street.FindChild("Post")->Path(),
                                   street.FindChild("Porch/Mat")->Path(), street.FindChild("Porch/Mat")->Path()));
}

TEST_F(Documents, EveryFaultIsFoundWithItsLine) {
    Registry::Shared().AddIdKind("sign", [](const Value&) { return false; });
    const Value document = ParseYaml(R"(layer: Cellar
Window: {}
Door:
  width: wide
  sign: 12
  twin: Nowhere
  keys: [{class: MasterKey, metal: Tin}]
  onOpen: [Door.Slam])",
                                     "shed.yaml");

    std::vector<std::string> faults;
    // Building goes on past each fault and still returns a node, which is destroyed because the
    // test needs the messages alone.
    BuildDocument(document, "shed", &faults).DestroyNow();

    EXPECT_THAT(
        faults,
        ElementsAre("shed.yaml:1: there is no layer \"Cellar\"", "shed.yaml:2: there is no component \"Window\"",
                    "shed.yaml:4: expected a whole number, not \"wide\"", "shed.yaml:5: there is no sign \"12\"",
                    "shed.yaml:6: there is no node \"Nowhere\"", "shed.yaml:7: \"Tin\" is not one of Iron, Brass",
                    "shed.yaml:8: Door has no method \"Slam\""));
}

MATCHER_P(IsAbout, expected, "") {
    // Rotations leave small rounding errors, so the distance between the two points is compared
    // with a tolerance.
    return glm::distance(arg, expected) < 1e-4f;
}

TEST_F(Documents, ReparentingKeepsOrDropsTheWorldPlacement) {
    Node& cart = Spawn("{at: [5, 0], angle: 90, scale: [2, 2]}");
    Node& crate = Spawn("{at: [5, 4], angle: -30}");

    crate.SetParent(&cart);
    EXPECT_THAT(crate.Position(), IsAbout(Vec3(5, 4, 0)));
    // The crate lies 4 above the cart. Undoing the cart's turn of 90 degrees makes that 4 along x,
    // and its scale of 2 halves it to 2.
    EXPECT_THAT(crate.LocalPosition(), IsAbout(Vec3(2, 0, 0)));
    // Angles read back between 0 and 360, so -30 becomes 330.
    EXPECT_EQ(crate.Angles().z, 330);
    EXPECT_EQ(crate.WorldScale(), Vec3(1));

    cart.SetLocalAngles({0, 180, 0});
    // The new angles replace the old 90 about z. The half turn about y sends the offset 2 * 2 = 4
    // to -4, and 5 - 4 = 1.
    EXPECT_THAT(crate.Position(), IsAbout(Vec3(1, 0, 0)));
    crate.Face({0, 1});
    EXPECT_THAT(crate.Right(), IsAbout(Vec3(0, 1, 0)));

    crate.SetParent(nullptr, Keep::Local);
    // The local place (2, 0, 0) is now read without a parent and becomes the world place.
    EXPECT_THAT(crate.Position(), IsAbout(Vec3(2, 0, 0)));
    EXPECT_THROW(cart.SetParent(&cart), std::logic_error);
}

TEST_F(Documents, RectanglesFollowTheirAnchorsWhenTheParentGrows) {
    Node& panel = Spawn(R"(
size: [200, 100]
pivot: [0, 0]
children:
  Inset: {anchors: [0, 0, 1, 1], offsets: [10, 10, -10, -10], children: {Badge: {anchors: [1, 1], size: [8, 8]}}})");
    // Inset spans (10, 10) to (190, 90) in the panel of 200 by 100, and Badge is anchored to its
    // upper right corner.
    EXPECT_EQ(panel.Find("Badge")->Position(), Vec3(190, 90, 0));

    panel.GetRect().SetSize({400, 100});

    EXPECT_EQ(panel.Find("Inset")->GetRect().WorldRect(), (Rect{{10, 10}, {390, 90}}));
    // Badge moves although only its grandparent was resized, so the change has to pass through
    // Inset.
    EXPECT_EQ(panel.Find("Badge")->Position(), Vec3(390, 90, 0));
}

TEST_F(Documents, ANodeWithoutAPlaceSitsOnItsAnchorsWhateverThePivotOfItsParent) {
    Node& bar = Spawn(R"(
size: [200, 100]
pivot: [0, 0.5]
children:
  Middle: {size: [20, 20]}
  Corner: {anchors: [1, 1], pivot: [1, 1], size: [20, 20]}
  Placed: {size: [20, 20], at: [5, -5]})");
    // With pivot (0, 0.5) the bar covers (0, -50) to (200, 50). Its centre is (100, 0), and a
    // square of 20 around that starts at (90, -10).
    EXPECT_EQ(bar.Find("Middle")->GetRect().WorldRect(), (Rect{{90, -10}, {110, 10}}));
    EXPECT_EQ(bar.Find("Corner")->GetRect().WorldRect(), (Rect{{180, 30}, {200, 50}}));
    // `at` counts from the anchor, so the centre is (100 + 5, 0 - 5) = (105, -5).
    EXPECT_EQ(bar.Find("Placed")->GetRect().WorldRect(), (Rect{{95, -15}, {115, 5}}));
}

}  // namespace
}  // namespace engine
