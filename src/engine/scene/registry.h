#pragma once

#include <functional>
#include <map>
#include <string>
#include <typeindex>

#include "engine/assets/asset.h"
#include "engine/scene/schema.h"

namespace engine {

/// The moments at which the engine's services work. Those of a frame are in the order in which they come.
enum class Phase {
    Start,        ///< Once, when everything is registered.
    Input,        ///< Also for polling background work. Followed by the first-frame hooks.
    PhysicsStep,  ///< After the physics hooks of each step. The frame hooks, delayed calls and routines follow.
    Tweens,
    Animators,
    Timelines,  ///< Followed by the late hooks.
    Cameras,
    Layout,
    Draw,  ///< Followed by the end-of-frame routines and deferred destruction.
    Stop,  ///< Once, after the last node is gone.
};

/// Everything that content data can name, and the services' steps. Each folder has one function that fills in its own.
class Registry {
public:
    /// That of the running engine.
    static Registry& Shared();

    /// Components, and records for `class:`, under the names that they have in the source.
    template <class... Classes>
    void Add() {
        (AddClass(ClassOf<Classes>()), ...);
    }
    /// The decoder of the assets whose keys end in `ending` (".png"); a second one for the same ending replaces it.
    void AddAssetKind(std::string ending, AssetDecoder decoder);
    /// A name for a layer, 0..31, as content writes it; a second one for the same name replaces it.
    void AddLayer(std::string name, int layer);
    /// Tells the content check whether a value of a field with this id kind names something. 0 and "" always pass.
    void AddIdKind(std::string kind, std::function<bool(const Value&)> exists);
    /// Steps of one phase run in the order in which they were added.
    void AddStep(Phase phase, std::function<void()> step);

    /// Null for a name or a type that was never added. Two classes of one name are refused by `Add`, which throws.
    const ClassInfo* FindClass(std::string_view name) const;
    /// Every class added, in the order of their names.
    std::vector<const ClassInfo*> Classes() const;
    const ClassInfo* FindClass(const std::type_info& type) const;
    /// By the key's ending from its last dot; null when no kind has that ending, or the key has no dot.
    AssetDecoder FindDecoder(std::string_view key) const;
    /// Empty for a name that no one added.
    std::optional<int> FindLayer(std::string_view name) const;
    /// True also for a kind that nobody has added.
    bool IdExists(std::string_view kind, const Value& id) const;
    /// Runs the steps of that phase now, in the order they were added; one that throws is logged and the next runs.
    void RunSteps(Phase phase) const;

private:
    void AddClass(const ClassInfo& info);

    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    ByName<const ClassInfo*> classes_;
    ByName<AssetDecoder> decoders_;
    ByName<int> layers_{{"Default", 0}, {"NoRays", 2}, {"UI", 5}};
    ByName<std::function<bool(const Value&)>> idKinds_;
    std::map<Phase, std::vector<std::function<void()>>> steps_;
};

/// The number of a registered layer; an unknown name throws.
int LayerOf(std::string_view name);

}  // namespace engine
