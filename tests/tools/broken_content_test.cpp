/*
 * Packs a small content folder with something broken in it and checks that the faults point at the
 * right file and line for the right reason. FaultsOf stops at the faults of the packer if there
 * are some; a folder that packs without them is loaded into an engine that knows Sign and goes
 * through the asset check. The tests therefore expect the same form of message from both stages.
 */
#include <gmock/gmock.h>

#include "check/asset_check.h"
#include "engine/scene/registry.h"
#include "tools/content_folder.h"

namespace {

using namespace testing;

// Gives the broken files a component to go wrong in: an id that is looked up, a reference to a
// node, a list of calls, and a rule of its own in FindFaults.
class Sign : public engine::Component {
public:
    static void Describe(engine::Schema<Sign>& schema) {
        // The third argument names the id kind that FaultsOf registers; the two strings must stay
        // equal for the id to be looked up.
        schema.Field("text", &Sign::text, "sign text");
        schema.Field("post", &Sign::post);
        schema.Field("onRead", &Sign::onRead);
    }

    void FindFaults(std::vector<std::string>& faults) const override {
        // Reached by "post: .", which refers to the very node that holds the sign.
        if (post == &GetNode()) faults.emplace_back("a sign cannot hang on itself");
    }

    int text = 0;
    engine::Ref<engine::Node> post;
    engine::BoundCalls onRead;
};

check::Faults FaultsOf(const ContentFolder::Files& files) {
    // Declared before the engine, so that the folder is still there until the engine has shut
    // down.
    const ContentFolder content;
    if (auto faults = content.Pack(files).faults; !faults.empty()) return faults;
    const engine::Engine running(content.Options(), [](engine::Registry& registry) {
        registry.Add<Sign>();
        // Accepts 7 alone, the id that text/a.yaml defines in kGoodFiles, so "text: 8" is a fault
        // though it is a whole number.
        registry.AddIdKind("sign text", [](const engine::Value& id) { return id.AsInt() == 7; });
    });
    return check::CheckAssets();
}

/// Good files for the broken ones to refer to, or clash with.
const ContentFolder::Files kGoodFiles = {
    {"templates/post.yaml", "children: {Top: {}}"},
    {"text/a.yaml", "7: {cn: 七, hk: 七, en: Seven}"},
    {"animations/door.yaml", "states: {Open: {}, Closed: {}}"},
};

struct BrokenFile {
    std::string name;
    std::string text;
    // Counted from 1 in the source file, also for faults found only after packing.
    int line;
    std::string reason;
};

const BrokenFile kBrokenFiles[] = {
    {"templates/x.yaml", "scale: 1\nscale: 2", 2, "scale"},
    {"templates/x.yaml", "scale: 1\nat: [1, 2}", 2, "flow"},
    {"templates/x.yaml", "children:\n  A: {from: pole}", 2, "unknown template \"pole\""},
    {"templates/x.yaml", "children:\n  A: {from: x}", 2, "builds on itself"},
    {"templates/x.yaml", "from: post\nchildren: {Tip/Flag: {}}", 2, "Tip"},
    {"templates/town/post.yaml", "scale: 1", 1, "also made by content/templates/post.yaml:1"},
    {"templates/x.yml", "scale: 1", 1, "end in .yaml"},
    {"templates/x.yaml", "\nSing: {}", 2, "no component \"Sing\""},
    {"templates/x.yaml", "Sign:\n  txet: 7", 2, "txet"},
    {"templates/x.yaml", "Sign:\n  text: seven", 2, "whole number"},
    {"templates/x.yaml", "Sign:\n  text: 8", 2, "sign text"},
    {"templates/x.yaml", "Sign:\n  post: Nowhere", 2, "Nowhere"},
    {"templates/x.yaml", "Sign:\n  post: pole.prefab", 2, "pole.prefab"},
    {"templates/x.yaml", "\nSign: {post: .}", 2, "hang on itself"},
    {"templates/x.yaml", "AudioSource: {}\nSign:\n  onRead: [AudioSource.Plya]", 3, "Plya"},
    {"templates/x.yaml",
     "Animator: {controller: door.controller}\nSign:\n  onRead: [{call: Animator.Play, with: Shut}]", 3,
     "no animation state \"Shut\""},
    {"scenes/x.yaml", "children:\n  A:\n    AudioSource: {clip: gone.mp3}", 3, "gone.mp3"},
    {"scenes/x.yaml", "children:\n  A: {layer: Sky}", 2, "Sky"},
    {"text/b.yaml", "\n7: {cn: a, hk: b, en: c}", 2, "already in content/text/a.yaml:1"},
    {"text/b.yaml", "\n8: {cn: a, en: c}", 2, "\"hk\" is missing"},
    {"text/b.yaml", "\n8: {cn: a, hk: b, en: Well, then}", 2, "unknown key \"then\""},
    {"tables/X.csv", "ID,Name\n,\n,\n1,a\n2,b,c", 5, "3 cells for 2 columns"},
    {"tables/X.csv", "ID,ID\n,\n,", 1, "named twice"},
    {"tables/X.csv", "ID,Name", 1, "three header lines"},
    {"art/x.svg", Svg("viewBox='0 0 4 4'", "<g></a>"), 2, "mismatch"},
    {"art/x.svg", Svg("", "<symbol id='a'/>"), 2, "viewBox"},
    {"art/x.svg", Svg("", "<symbol id='a' viewBox='0 0 9 9' data-border='1 2'/>"), 2, "4 numbers"},
    {"art/x.svg", Svg("", "<symbol id='a' viewBox='0 0 900 9' data-scale='3'/>"), 2, "2700 x 27"},
    {"art/x.svg", Svg("viewBox='0 0 4 4'", "<rect fill='url(#moss)'/>"), 2, "\"moss\""},
    {"sound/x.yaml", "a: synth 0.1 sine 400\nb: synth 0.1 sine 400 fade loud", 2, "sox failed"},
    {"sound/x.yaml", "a:\n  layers: [{voice: synth 0.1 sine $pitch, notes: C4 H4}]", 2, "\"H4\" is not a note"},
    {"video/x.yaml", "{width: 16, height: 16, fps: 1,\n frames: [{svg: gone}]}", 2, "gone.svg"},
};

TEST(BrokenContent, GivesItsFileLineAndReason) {
    for (const BrokenFile& broken : kBrokenFiles) {
        // A fresh copy for each row, so that one broken file does not add its fault to the next.
        auto files = kGoodFiles;
        files.emplace_back(broken.name, broken.text);
        // For example "content/templates/x.yaml:2: ", which must open the message.
        const std::string place = fmt::format("content/{}:{}: ", broken.name, broken.line);
        EXPECT_THAT(FaultsOf(files), ElementsAre(AllOf(StartsWith(place), HasSubstr(broken.reason)))) << broken.text;
    }
}

// The scene uses b, which builds on a, so the two faults of a could turn up three times over. They
// are expected once, at the lines of a where they are written, and sorted by place: the scene
// comes first though it is given last.
TEST(BrokenContent, HasAllItsFaultsListedAndAnInheritedOneOnce) {
    EXPECT_THAT(FaultsOf({{"templates/a.yaml", "Sing: {}\nSign: {text: 8}"},
                          {"templates/b.yaml", "from: a"},
                          {"scenes/c.yaml", "children: {A: {from: b, colour: red}}"}}),
                ElementsAre(StartsWith("content/scenes/c.yaml:1"), StartsWith("content/templates/a.yaml:1"),
                            StartsWith("content/templates/a.yaml:2")));
}

}  // namespace
