/*
 * Turns YAML text into assets and live nodes, and runs the engine that they live in. Text for
 * templates, scenes and spawned nodes is first flattened, with the templates it names looked up
 * among the loaded assets.
 */
#include "support/engine_test.h"

#include "engine/scene/document.h"
#include "pack/yaml.h"

namespace {

// Only the file name counts: "props/chest" and "chest" both look up "chest.prefab".
engine::Value FindTemplate(const engine::Value& from) {
    const std::string key = std::filesystem::path(from.AsText()).filename().string() + ".prefab";
    const auto found = engine::LoadAsset<engine::Template>(key);
    if (!found) from.Fail("there is no template \"" + from.AsText() + "\"");
    return found->Document();
}

}  // namespace

void ProvideYaml(const std::string& key, std::string_view yaml, std::string bytes) {
    engine::Value data = ParseYaml(yaml, key);
    if (key.ends_with(".prefab") || key.ends_with(".scene")) data = engine::FlattenDocument(data, FindTemplate);
    // When decoding gives no asset, nothing is provided.
    if (auto asset = engine::DecodeAsset({.key = key, .info = std::move(data), .bytes = std::move(bytes)})) {
        engine::ProvideAsset(std::move(asset));
    }
}

engine::Node& Spawn(std::string_view yaml, engine::Node* parent) {
    engine::Node& node =
        engine::BuildDocument(engine::FlattenDocument(ParseYaml(yaml, "test"), FindTemplate), "Spawned");
    node.SetParent(parent, engine::Keep::Local);
    return node;
}

std::filesystem::path PackedContent() {
    // Goes from the running program up two levels: /build/tests/run gives /build/content.
    return std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content";
}

void EngineTest::Restart() {
    // Ends the old engine before the next one's options are made, so two never overlap.
    running.reset();
    running.emplace(engine::EngineOptions{.folders = {dataFolder.Path(), PackedContent()}});
}

void EngineTest::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) running->Step();
}

void EngineTest::Pass(float seconds) {
    Step(engine::RoundToInt(seconds * engine::kFramesPerSecond));
}
