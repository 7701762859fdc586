#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

/// Scenes are the assets "<name>.scene".
inline constexpr std::string_view kSceneEnding = ".scene";

enum class LoadMode { Single, Additive };

/// The loaded scenes. One is active: new nodes without a parent go there.
struct Scenes {
    /// A single load destroys every loaded scene and makes the new one active. All new nodes are built before the
    /// first created hook runs. An unknown name logs an error, changes nothing and gives false.
    static bool Load(std::string_view name, LoadMode mode = LoadMode::Single);
    /// Loads at the start of the next frame, then calls back, also after a failure.
    static void LoadInBackground(std::string name, LoadMode mode, Callback<> onDone = nullptr);
    /// Adds a loaded scene with no nodes, beside the others; it does not become active.
    static void CreateEmpty(std::string name);
    /// Destroys the scene at once. When it was the active one, the newest of the others takes over.
    static bool Unload(std::string_view name);
    /// By the scene's name; false for one that is not loaded.
    static bool IsLoaded(std::string_view name);

    /// The name of the scene that holds the node; empty when none does.
    static std::string NameOf(const Node& node);
    /// Where new nodes go. With no scene loaded, an empty one of no name is made to be it.
    static std::string ActiveName();
    /// False for a scene that is not loaded; the active one stays active and raises nothing.
    static bool SetActive(std::string_view name);
    /// Raised with the new name, after the created hooks and before the scene's first frame.
    static Signal<const std::string&>& OnActiveChanged();
    /// Raised with the name after every load, once the new scene's created hooks have run.
    static Signal<const std::string&>& OnLoaded();

    /// Takes the node to the top, and out of reach of loads and unloads.
    static void KeepAcrossLoads(Node& node);
    /// Takes the node to the top of the active scene, so that it goes with that scene.
    static void MoveToActiveScene(Node& node);

    /// The top nodes of every loaded scene, followed by those kept across loads.
    static std::vector<Node*> Roots();
    /// The first node of that name among `Roots()`, each searched depth first; null when none has it.
    static Node* FindNode(std::string_view name);
    template <class T>
    static T* Find(Inactive inactive = Inactive::Skip) {
        for (const Node* root : Roots()) {
            if (inactive == Inactive::Skip && !root->IsActiveSelf()) continue;
            if (T* found = root->GetInChildren<T>(inactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindAll(Inactive inactive = Inactive::Skip) {
        std::vector<T*> all;
        for (const Node* root : Roots()) {
            if (inactive == Inactive::Skip && !root->IsActiveSelf()) continue;
            for (T* found : root->GetAllInChildren<T>(inactive)) all.push_back(found);
        }
        return all;
    }
};

}  // namespace engine
