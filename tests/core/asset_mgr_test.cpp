/*
 * Checks how assets and scenes are found in bundles, counted, reloaded and released. The fixture
 * writes a small set of bundles that depend on each other into a temporary content folder, and an
 * engine runs over it. CAssetMgr looks assets up by key and Bundles holds the files behind them
 * with their reference counts. Scene loads and bundle unloads are carried out as frames pass, so
 * those tests step the engine between checks.
 */
#include "core/asset_mgr.h"

#include "support/bundle_folder.h"
#include "support/engine_test.h"

namespace {

using namespace testing;
using engine::TextAsset;

class AssetManager : public Test {
protected:
    AssetManager() {
        const std::vector<TestBundle> bundles = {
            {"notes", {{"a.txt", "shipped"}}},
            {"town", {{"town.scene", ""}}, {"houses", "notes"}},
            {"houses", {}, {"notes"}},
            {"skin.hd", {}},
            {"skin.sd", {}},
            {"../outside", {{"secret.txt", "secret"}}},
        };
        for (const auto& [name, bytes] : BundleFiles(bundles)) folder.Write("content/" + name, bytes);
    }

    static CAssetMgr& Assets() { return CAssetMgr::Instance(); }
    void Step(int frames = 1) {
        while (frames-- > 0) running.Step();
    }

    // Declared before the engine, so the folder exists when the engine starts and is removed only
    // after it has shut down.
    TempFolder folder;
    engine::Engine running{{.folders = {folder.Path(), folder.Path() / "content"}}};
};

TEST_F(AssetManager, SharesOneCountedHandleForAKey) {
    const auto first = Assets().Load<TextAsset>("a.txt");
    Assets().Unload(first);
    // The kind asked for is not part of the key: the same handle comes back and can still be read
    // as text.
    EXPECT_EQ(Assets().Load<engine::DataAsset>("a.txt"), first);
    EXPECT_EQ(first->As<TextAsset>()->text, "shipped");
    EXPECT_EQ(first->references, 2);
    EXPECT_EQ(Bundles::Load("notes")->references, 3);

    // Keys are case sensitive, and a miss still gives a handle, only without an asset.
    EXPECT_FALSE(Assets().Load<TextAsset>("A.txt")->asset);
    const auto wrongKind = Assets().Load<TextAsset>("town.scene");
    EXPECT_FALSE(wrongKind->asset);
    // Even a failed load holds one reference. The first Release brings it to 0 without complaint,
    // the second to -1 with an error line.
    wrongKind->Release();
    ExpectErrorLine("refCount < 0");
    wrongKind->Release();
    EXPECT_EQ(wrongKind->references, -1);
}

TEST_F(AssetManager, ReloadsFromAnInstalledUpdate) {
    const auto old = Assets().Load<TextAsset>("a.txt");
    // An update in GameResources wins over the shipped bundle of the same name, but only once
    // Reload has dropped what was loaded. Handles from before are emptied, so they have to be
    // fetched again.
    folder.Write("GameResources/notes", TestBundle{"notes", {{"a.txt", "updated"}}}.Encode());

    Assets().Reload();

    EXPECT_FALSE(old->asset);
    EXPECT_EQ(old->references, 0);
    EXPECT_EQ(Assets().Get<TextAsset>("a.txt")->text, "updated");
    EXPECT_EQ(Assets().Get<TextAsset>("a.txt"), engine::LoadAsset<TextAsset>("a.txt"));
}

TEST_F(AssetManager, LoadsOnlyTheSceneAskedForLastOnALaterFrame) {
    Assets().LoadScene("desert", engine::LoadMode::Single);
    // The second request replaces the first before a frame has run. The name works with or without
    // its extension.
    Assets().LoadScene("town.scene", engine::LoadMode::Single);
    EXPECT_FALSE(engine::Scenes::IsLoaded("town"));
    Step();
    EXPECT_EQ(engine::Scenes::ActiveName(), "town");

    ExpectErrorLine("desert");
    Assets().LoadScene("desert", engine::LoadMode::Single);
    // A scene that cannot be found leaves the active one in place.
    Step(2);
    EXPECT_EQ(engine::Scenes::ActiveName(), "town");
}

TEST_F(AssetManager, CallsBackAfterABackgroundSceneLoad) {
    std::vector<bool> loadedAtCall;
    Assets().LoadSceneAsync("town", engine::LoadMode::Additive,
                            [&] { loadedAtCall.push_back(engine::Scenes::IsLoaded("town")); });
    Step(4);
    EXPECT_THAT(loadedAtCall, ElementsAre(true));
}

TEST_F(AssetManager, UnloadsAChainOfBundlesOneLevelAtATime) {
    // Brings the manager up first, as the next line goes to Bundles directly.
    Assets();
    const engine::Ref town = Bundles::LoadAsync("town");
    const auto houses = town->dependencies.at(0), notes = town->dependencies.at(1);
    // One reference comes from "town" and one from "houses".
    EXPECT_EQ(notes->references, 2);
    town->Release();
    // A bundle without references is kept while its file is still opening. After that each frame
    // frees one level, and only then do its dependencies lose their last reference.
    Bundles::Update();
    EXPECT_TRUE(town) << "it is still opening";
    EXPECT_EQ(notes->LoadAsset<TextAsset>("a.txt")->text, "shipped") << "which a load waits for";

    Step();
    EXPECT_TRUE(!town && houses && notes);
    Step();
    EXPECT_TRUE(!houses && notes);
    Step();
    EXPECT_FALSE(notes);
}

TEST_F(AssetManager, GivesNothingFromABundleThatIsDamagedOrOutsideItsFolder) {
    // Spoils the file before the manager is first used in this test, so no good copy has been
    // loaded.
    folder.Write("content/notes", "rubbish");
    ExpectErrorLine("content/notes LoadFromFile failed. (it is not a bundle");
    ExpectErrorLine("outside LoadFromFile failed.");
    EXPECT_FALSE(Assets().Get<TextAsset>("a.txt"));
    EXPECT_FALSE(Assets().Get<TextAsset>("secret.txt"));

    ExpectErrorLine("LoadFromFileAsync falied.");
    const engine::Ref missing = Bundles::LoadAsync("missing");
    Step();
    // A failed background load still finishes, so whoever waits for isDone is not left hanging;
    // the error tells the outcome.
    EXPECT_TRUE(missing->isDone() && missing->error);

    ExpectErrorLine("AssetBundles LoadFromFile failed.");
    ExpectErrorLine("Bundles.Initialize()");
    EXPECT_FALSE(Bundles::Initialize("/nowhere/"));
    EXPECT_FALSE(Bundles::Load("notes"));
}

TEST_F(AssetManager, PicksVariantsAndDownloadsFromAnAddress) {
    ASSERT_TRUE(Bundles::Initialize("file://" + (folder.Path() / "content/").string()));
    EXPECT_EQ(Bundles::Load("notes")->LoadAsset<TextAsset>("a.txt")->text, "shipped");

    // With no preference set, "skin" falls to skin.hd. Once "sd" stands first, even a request that
    // names skin.hd gets skin.sd. The ambiguity is logged once over both loads.
    EXPECT_EQ(Bundles::Load("skin")->name, "skin.hd");
    Bundles::activeVariants() = {"sd", "hd"};
    EXPECT_EQ(Bundles::Load("skin.hd")->name, "skin.sd");
    EXPECT_EQ(CountLogLines("Ambigious asset bundle variant"), 1);
}

TEST(AssetManifest, MapsEachKeyToItsLastListingAndRefusesMalformedText) {
    Manifest manifest;
    // A lone carriage return ends a line too. Leading tabs are dropped but a leading space stays
    // part of the key, so " b.png" is found and "b.png" is not. Text after the colon is ignored,
    // and the later listing of a.png under "two" wins.
    manifest.Load("one: ignored\r\n\t\ta.png\r b.png\n\ntwo:\na.png");
    EXPECT_EQ(manifest.GetBundleName("a.png"), "two");
    EXPECT_EQ(manifest.GetBundleName(" b.png"), "one");
    EXPECT_EQ(manifest.GetBundleName("b.png"), "");

    // The first text lists an asset before any bundle, the second names a bundle twice. A refused
    // text leaves nothing behind, neither the earlier entries nor those read before the error.
    for (const char* text : {"a.png\none:", "one:\na.png\none:"}) {
        EXPECT_THROW(manifest.Load(text), std::runtime_error);
        EXPECT_EQ(manifest.GetBundleName("a.png"), "");
    }
}

}  // namespace
