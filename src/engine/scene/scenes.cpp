/*
 * Keeps the loaded scenes as hidden nodes, each with its scene's top nodes as children, and
 * carries out loads, unloads and lookups on them. The static calls of Scenes go to one global
 * SceneList, which holds the scenes in the order they were opened. A load finds its asset before
 * it destroys anything, then builds the nodes, refreshes their activity and raises the signals.
 * Destroyed and created hooks may call back in here, so the lists and the active scene are put in
 * order before hooks run.
 */
#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/scene/clock.h"
#include "engine/scene/document.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_list.h"

namespace engine {

// The kept node is not in loaded_, so unloads and lookups by name pass it by, and NameOf gives an
// empty name for what lies below it.
SceneList::SceneList() : kept_(&Open(*new Node("Kept", nullptr))) {}

Node& SceneList::Open(Node& top) {
    top.isScene_ = true;
    // A scene built with nodes starts inactive until Load refreshes it. An empty one is active at
    // once, since AddEmpty does no refresh.
    top.activeInHierarchy_ = top.children_.empty();
    return top;
}

Node& SceneList::Active() {
    // A scene leaves loaded_ before it is destroyed, so a hook that asks during an unload gets
    // another scene or a new nameless one. This choice raises no signal.
    if (!active_ || active_->dying_) active_ = loaded_.empty() ? &AddEmpty("") : loaded_.back();
    return *active_;
}

Node* SceneList::Find(std::string_view name) const {
    // Names may repeat after additive loads; the scene opened first is the one found.
    const auto found = std::ranges::find(loaded_, name, &Node::Name);
    return found == loaded_.end() ? nullptr : *found;
}

Node* SceneList::Holding(const Node& node) const {
    const auto found = std::ranges::find_if(loaded_, [&](const Node* scene) { return node.IsWithin(*scene); });
    return found == loaded_.end() ? nullptr : *found;
}

std::vector<Node*> SceneList::Roots() const {
    std::vector<Node*> roots;
    for (const Node* scene : loaded_) roots.insert(roots.end(), scene->children_.begin(), scene->children_.end());
    roots.insert(roots.end(), kept_->children_.begin(), kept_->children_.end());
    return roots;
}

bool SceneList::Load(std::string_view name, LoadMode mode) {
    std::string sceneName(name);  // The caller's text may belong to the scene that is about to go.
    const auto document = LoadAsset<DataAsset>(sceneName + std::string(kSceneEnding));
    if (!document) {
        // In place of every scene there would be nothing at all, and no way on.
        if (mode == LoadMode::Single) {
            Engine::Fail(fmt::format("there is no scene \"{}\" in the game content, or it is damaged", sceneName));
        } else {
            LogError("there is no scene \"{}\"", sceneName);
        }
        return false;
    }
    if (mode == LoadMode::Single) UnloadAll();

    // The Ref shows below whether the scene outlived its own hooks, which may unload it.
    const Ref<Node> scene = loaded_.emplace_back(&Open(BuildDocument(document->data, sceneName)));
    if (mode == LoadMode::Single) {
        // Set before the hooks run, so that nodes they make without a parent land in the new scene
        // and SinceSceneLoad counts from it. The signal waits for Activate below.
        active_ = scene;
        Global<Clock>().sceneLoadedAt = Global<Clock>().scaled;
    }
    scene->RefreshActivity();
    if (mode == LoadMode::Single && scene) Activate(*scene);
    // Uses the copied name, as the scene itself may be gone by now.
    Guarded(nullptr, [&] { onLoaded(sceneName); });
    return true;
}

Node& SceneList::AddEmpty(std::string name) {
    return *loaded_.emplace_back(&Open(*new Node(std::move(name), nullptr)));
}

void SceneList::Unload(Node& scene) {
    // Asked before the scene is destroyed, since hooks may change active_ meanwhile.
    const bool wasActive = active_ == &scene;
    std::erase(loaded_, &scene);
    scene.DestroyNow();
    if (wasActive && !loaded_.empty()) Activate(*loaded_.back());
}

void SceneList::UnloadAll() {
    // A destroyed hook that makes a node opens a nameless scene, which must go too.
    while (!loaded_.empty()) {
        // The list is taken away whole, so hooks can add to loaded_ without upsetting this walk;
        // the outer loop picks up what they added.
        for (Node* scene : std::exchange(loaded_, {})) scene->DestroyNow();
    }
}

void SceneList::Activate(Node& scene) {
    active_ = &scene;
    Guarded(nullptr, [&] { onActiveChanged(scene.Name()); });
}

void SceneList::RunBackgroundLoads() {
    // A request made by a hook or callback during this walk goes to the emptied list and waits for
    // the next run.
    for (const Request& request : std::exchange(requests, {})) {
        Load(request.name, request.mode);
        Guarded(nullptr, request.onDone);
    }
}

// Scenes go before the first kept node and again after each one, because a kept node's hook may
// open a scene too.
void SceneList::DestroyEverything() {
    // Newest first, and one at a time: what was made early serves the rest to the end.
    for (UnloadAll(); !kept_->children_.empty(); UnloadAll()) kept_->children_.back()->DestroyNow();
}

SceneList::~SceneList() {
    DestroyEverything();
    kept_->DestroyNow();
}

bool Scenes::Load(std::string_view name, LoadMode mode) {
    return Global<SceneList>().Load(name, mode);
}

void Scenes::LoadInBackground(std::string name, LoadMode mode, Callback<> onDone) {
    Global<SceneList>().requests.push_back({std::move(name), mode, std::move(onDone)});
}

void Scenes::CreateEmpty(std::string name) {
    Global<SceneList>().AddEmpty(std::move(name));
}

bool Scenes::Unload(std::string_view name) {
    Node* scene = Global<SceneList>().Find(name);
    if (scene) Global<SceneList>().Unload(*scene);
    return scene != nullptr;
}

bool Scenes::IsLoaded(std::string_view name) {
    return Global<SceneList>().Find(name) != nullptr;
}

std::string Scenes::NameOf(const Node& node) {
    const Node* scene = Global<SceneList>().Holding(node);
    return scene ? scene->Name() : "";
}

std::string Scenes::ActiveName() {
    return Global<SceneList>().Active().Name();
}

bool Scenes::SetActive(std::string_view name) {
    SceneList& scenes = Global<SceneList>();
    Node* scene = scenes.Find(name);
    if (scene && scene != &scenes.Active()) scenes.Activate(*scene);
    return scene != nullptr;
}

Signal<const std::string&>& Scenes::OnActiveChanged() {
    return Global<SceneList>().onActiveChanged;
}

Signal<const std::string&>& Scenes::OnLoaded() {
    return Global<SceneList>().onLoaded;
}

void Scenes::KeepAcrossLoads(Node& node) {
    node.SetParent(&Global<SceneList>().Kept());
}

void Scenes::MoveToActiveScene(Node& node) {
    node.SetParent(&Global<SceneList>().Active());
}

std::vector<Node*> Scenes::Roots() {
    return Global<SceneList>().Roots();
}

Node* Scenes::FindNode(std::string_view name) {
    for (Node* root : Roots()) {
        if (Node* found = root->Find(name)) return found;
    }
    return nullptr;
}

}  // namespace engine
