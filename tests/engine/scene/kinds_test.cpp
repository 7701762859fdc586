/*
 * Checks the lists of enabled components by class or interface, as they follow showing, hiding,
 * enabling, destruction and scene loads. Listed() turns such a list into a line of names, so one
 * comparison covers both membership and order. The probe classes overlap in kind: a Signpost is in
 * the lists of Probe, Marked and Signpost, a Lamp only in that of Probe.
 */
#include "engine/scene/kinds.h"
#include "probe.h"

namespace engine {
namespace {

/// An interface that lies after the component in the object, so that it is found at another address.
struct Marked {
    virtual ~Marked() = default;
    int mark = 7;
};

class Lamp : public Probe {};
class Signpost : public Probe, public Marked {};

class Kinds : public ProbeTest {
protected:
    Kinds() { Registry::Shared().Add<Lamp, Signpost>(); }

    template <class T>
    static std::string Listed() {
        std::vector<std::string> names;
        for (const T* member : EnabledOfKind<T>())
            names.push_back(dynamic_cast<const Component&>(*member).GetNode().Name());
        return fmt::format("{}", fmt::join(names, ", "));
    }
};

TEST_F(Kinds, AKindListsTheEnabledComponentsOfEveryClassThatIsOneAndFollowsEachChangeFromItsFirstCall) {
    Node& top = Spawn(R"(
children:
  A: {Lamp: {}}
  B: {Signpost: {}}
  Off: {Lamp: {enabled: false}}
  Hidden: {active: false, children: {C: {Signpost: {}}}})");
    Scenes::KeepAcrossLoads(*Spawn("children: {Kept: {Lamp: {}}}").Find("Kept"));

    // The components were enabled before this first call, so the list has to gather those already
    // there. Off is disabled and C lies under a hidden node.
    EXPECT_EQ(Listed<Probe>(), "A, B, Kept");
    EXPECT_EQ(Listed<Marked>(), "B");
    // Reading 7 shows that the pointer leads to the Marked part and not to the start of the
    // object.
    EXPECT_EQ(EnabledOfKind<Marked>().front()->mark, 7);
    EXPECT_EQ(Listed<Signpost>(), "B");

    // Newcomers come last, whichever kinds they are of.
    top.Find("Hidden")->SetActive(true);
    top.Find<Lamp>("Off")->SetEnabled(true);
    EXPECT_EQ(Listed<Probe>(), "A, B, Kept, C, Off");
    EXPECT_EQ(Listed<Marked>(), "B, C");

    top.Find("A")->SetActive(false);
    top.Find<Signpost>("B")->DestroyNow();
    top.Find<Lamp>("Off")->SetEnabled(false);
    // A was hidden, B destroyed and Off disabled, and each of these takes a component from the
    // list without disturbing the order of the rest.
    EXPECT_EQ(Listed<Probe>(), "Kept, C");
    EXPECT_EQ(Listed<Marked>(), "C");
    EXPECT_EQ(Listed<Signpost>(), "C");

    Spawn("children: {D: {Signpost: {}}}");
    top.DestroyNow();
    EXPECT_EQ(Listed<Probe>(), "Kept, D");
    EXPECT_EQ(Listed<Marked>(), "D");
}

TEST_F(Kinds, ASingleLoadEmptiesTheListsOfAllButWhatIsKept) {
    ProvideYaml("square.scene", "children: {Well: {Signpost: {}}, Bench: {Lamp: {}}}");
    ProvideYaml("field.scene", "children: {Scarecrow: {Signpost: {}}}");
    Scenes::Load("square");
    Scenes::KeepAcrossLoads(*Scenes::FindNode("Bench"));
    // Asking before the second load makes the list exist, so it has to be kept up to date through
    // that load.
    EXPECT_EQ(Listed<Probe>(), "Well, Bench");

    Scenes::Load("field");
    // Bench keeps its place and the newcomer follows it. Well is gone with its scene.
    EXPECT_EQ(Listed<Probe>(), "Bench, Scarecrow");
    EXPECT_EQ(Listed<Marked>(), "Scarecrow");
}

}  // namespace
}  // namespace engine
