#pragma once

#include <string>
#include <vector>

#include "engine/scene/scenes.h"

namespace engine {

/// The state behind Scenes. A scene is a hidden node above its top nodes. Internal to the scene graph.
class SceneList {
public:
    SceneList();
    ~SceneList();

    Node& Active();
    Node& Kept() const { return *kept_; }
    Node* Find(std::string_view name) const;
    Node* Holding(const Node& node) const;
    std::vector<Node*> Roots() const;

    bool Load(std::string_view name, LoadMode mode);
    Node& AddEmpty(std::string name);
    void Unload(Node& scene);
    void Activate(Node& scene);
    void RunBackgroundLoads();
    void DestroyEverything();

    struct Request {
        std::string name;
        LoadMode mode;
        Callback<> onDone;
    };
    std::vector<Request> requests;
    Signal<const std::string&> onActiveChanged;
    Signal<const std::string&> onLoaded;

private:
    static Node& Open(Node& top);
    void UnloadAll();

    std::vector<Node*> loaded_;
    Node* kept_;
    Ref<Node> active_;
};

}  // namespace engine
