/*
 * Builds bundles in memory, encodes them and checks that they decode, load, update and download as
 * the same assets. The first two tests work on bytes alone. The fixture writes one bundle into a
 * content folder, and later tests reach it through the asset lookup, the background opener or a
 * loopback server. The engine is created by Start and not by the fixture's constructor, so a test
 * calls Start before it loads.
 */
#include <nlohmann/json.hpp>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/message_pack.h"
#include "pack/yaml.h"
#include "support/bundle_folder.h"
#include "support/engine_test.h"
#include "support/loopback_server.h"

namespace {

using namespace engine;
using namespace testing;

const TestBundle kNotes{"notes", {{"a.txt", "shipped"}, {"b.txt", std::string(300, 'b')}}};

// A missing asset reads as "(none)", so a failed load shows up in the comparison. An asset of
// another type throws std::bad_cast, since the cast is to a reference.
std::string TextOf(const std::shared_ptr<Asset>& asset) {
    return asset ? dynamic_cast<TextAsset&>(*asset).text : "(none)";
}

TEST(BundleFile, KeepsValuesWithTheirOrderAndPlacesAsMessagePack) {
    engine::Value written = ParseYaml("z: [1, ~, {}]\na:\n  deep: 中文", "some.yaml");
    // Keys run from 2 to 201 letters, values and lines from 0 to 199. That crosses the MessagePack
    // limits for a short string (31 bytes), a short map (15 entries) and a one-byte integer (127).
    // With z and a the map has 202 entries.
    for (int i = 0; i < 200; ++i) written.Set(std::string(i + 2, 'k'), i).place.line = i;
    const std::string bytes = EncodeValue(written);

    const engine::Value read = DecodeValue(bytes);
    // A value that the encoder dropped would still encode to equal bytes the second time, so the
    // lines below also look at single values and places.
    EXPECT_EQ(EncodeValue(read), bytes);
    EXPECT_EQ(read.AsMap()[0].key, "z");
    EXPECT_EQ(read.At("a").At("deep").AsText(), "中文");
    EXPECT_EQ(read.At("a").At("deep").place.ToString(), "some.yaml:3");
    EXPECT_EQ(nlohmann::json::from_msgpack(bytes)[1][2].size(), 202);
    EXPECT_EQ(nlohmann::json::from_msgpack(kNotes.Encode())[2][1][0], "b.txt");
    for (std::size_t size = 0; size < 100; ++size) EXPECT_THROW(DecodeValue(bytes.substr(0, size)), std::runtime_error);
}

TEST(BundleFile, FailsToOpenWhereverItIsCutOrGarbled) {
    const std::string whole = kNotes.Encode();
    for (std::size_t at = 0; at < whole.size(); ++at) {
        std::string garbled = whole;
        // Flipping a bit makes the byte differ whatever it was.
        garbled[at] ^= 0x10;
        EXPECT_THROW(AssetBundle{garbled}, std::runtime_error) << at;
        EXPECT_THROW(AssetBundle{whole.substr(0, at)}, std::runtime_error) << at;
    }
}

class ContentBundles : public Test {
protected:
    ContentBundles() {
        for (const auto& [name, bytes] : BundleFiles({kNotes})) content.Write(name, bytes);
    }

    void Start(bool repeatable = true) {
        // The data folder is listed first: the update test counts on a bundle there winning over
        // the one in content.
        running.emplace(EngineOptions{.folders = {data.Path(), content.Path()}, .repeatable = repeatable});
    }

    // Declared before the engine, so the folders are destroyed after it.
    TempFolder data, content;
    std::optional<Engine> running;
};

TEST_F(ContentBundles, GiveOneObjectForAKeyUntilNobodyHoldsIt) {
    Start();
    const auto held = LoadAnyAsset("a.txt");
    const std::weak_ptr dropped = LoadAnyAsset("b.txt");
    EXPECT_FALSE(dropped.expired());
    UnloadUnusedAssets();

    EXPECT_TRUE(dropped.expired());
    // Compares pointers: a load through the bundle itself must give the object that the lookup
    // gave.
    EXPECT_EQ(OpenBundle(content.Path() / "notes").bundle->Load("a.txt"), held);
    EXPECT_TRUE(HasAsset("b.txt"));
    EXPECT_FALSE(HasAsset("c.txt"));
}

TEST_F(ContentBundles, AreReplacedByAnUpdateAndSayWhyWhenDamaged) {
    Start();
    EXPECT_EQ(TextOf(LoadAnyAsset("a.txt")), "shipped");

    data.Write("GameResources/notes", TestBundle{"notes", {{"a.txt", "updated"}}}.Encode());
    UnloadAllBundles();
    EXPECT_EQ(TextOf(LoadAnyAsset("a.txt")), "updated");

    // A single byte after a whole encoding counts as damage, and the load then gives nothing
    // instead of falling back to the copy in content.
    data.Write("GameResources/notes", kNotes.Encode() + "x");
    UnloadAllBundles();
    ExpectErrorLine("notes cannot be opened: it is damaged");
    EXPECT_FALSE(LoadAnyAsset("a.txt"));
}

TEST_F(ContentBundles, OpenOnTheNextFrameOfARepeatableGame) {
    Start();
    const auto request = OpenBundleInBackground(content.Path() / "notes");
    EXPECT_FALSE(request->IsDone());
    running->Step();
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Result().bundle);
}

TEST_F(ContentBundles, OpenOnAThreadOtherwise) {
    Start(false);
    const auto request = OpenBundleInBackground(content.Path() / "notes");
    const auto held = LoadAnyAsset("a.txt");

    // No Step comes before this, so Result itself has to wait for the thread; only then is IsDone
    // sure to be true.
    EXPECT_EQ(request->Result().bundle->Load("a.txt"), held);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(OpenBundleInBackground(content.Path() / "gone")->Result().error, "it cannot be read");
}

TEST_F(ContentBundles, AreDownloadedOnceForAVersionAndRefusedForAnother) {
    Start();
    const LoopbackServer server([](auto&) { return LoopbackServer::Reply{.body = kNotes.Encode()}; });
    const Hash128 version = ContentIndex()->VersionOf("notes");

    for (int round = 0; round < 2; ++round) {
        // The second round must be served from a kept copy, as the server may see one request.
        EXPECT_EQ(TextOf(DownloadBundle(server.Url(), version)->Result().bundle->Load("a.txt")), "shipped");
    }
    EXPECT_THAT(server.Requests(), SizeIs(1));
    EXPECT_THAT(DownloadBundle(server.Url(), Hash128::Of("newer"))->Result().error, HasSubstr("version"));
}

}  // namespace
