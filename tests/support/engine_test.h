#pragma once

#include <gmock/gmock.h>

#include <optional>

#include "engine/scene/engine.h"
#include "engine/scene/registry.h"
#include "engine/scene/scenes.h"
#include "support/log_watch.h"
#include "support/temp_folder.h"

/// Makes the asset of this key from YAML text, for the rest of the running game. In a template or scene, `from`
/// names a template by its file name, provided here or packed. The bytes are those that the bundle would store with
/// it, such as a sprite's picture.
void ProvideYaml(const std::string& key, std::string_view yaml, std::string bytes = {});
/// Builds one node from YAML text, under the parent or in the active scene, and runs its hooks.
engine::Node& Spawn(std::string_view yaml, engine::Node* parent = nullptr);
/// The folder that the build has packed the content into.
std::filesystem::path PackedContent();

/// A running engine with an empty scene, a fixed seed and a data folder of its own, but no game.
/// A fixture adds its own components with `engine::Registry::Shared().Add<…>()`.
class EngineTest : public testing::Test {
protected:
    EngineTest() { Restart(); }

    /// Ends the engine and starts another on the same data folder.
    void Restart();
    void Step(int frames = 1);
    void Pass(float seconds);

    TempFolder dataFolder;
    std::optional<engine::Engine> running;
};
