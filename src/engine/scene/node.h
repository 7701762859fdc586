#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/pooled_list.h"
#include "engine/scene/cached_cast.h"
#include "engine/scene/class_info.h"
#include "engine/scene/component.h"
#include "engine/scene/rect_transform.h"

namespace engine {

/// What stays as it is when a node gets another parent.
enum class Keep { World, Local };
/// Whether a search looks at nodes that are not active in the hierarchy.
enum class Inactive { Skip, Include };

/// A named place in a scene or template, with children and components. Play is in x-y with y up; a node faces along
/// its local +x axis. Its parent owns it: keep a Ref, and end it with Destroy.
class Node final : public Object {
public:
    /// An active node under the parent, or at the top of the active scene.
    static Node& Create(std::string name, Node* parent = nullptr);
    /// A deep copy with the same local placement, under the parent or at the top of the active scene. References
    /// inside the tree lead into the copy. If it is active there, its hooks have run when this returns.
    Node& Clone(Node* parent = nullptr) const;
    /// The same, placed in the world before any hook runs.
    Node& CloneAt(Vec3 position, Vec3 angles, Node* parent = nullptr) const;

    /// At the end of the frame, at once, or after scaled seconds.
    void Destroy();
    void DestroyNow();
    void DestroyAfter(float seconds);
    /// Destroy has been called on this very node, or it is being destroyed.
    bool IsDoomed() const { return doomed_ || dying_; }

    /// Names need not be unique: a lookup by path takes the first child of that name.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The names from the top down, joined by "/".
    std::string Path() const;
    /// 0..31; see LayerOf in registry.h.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = static_cast<std::uint8_t>(layer); }

    /// Its own flag, whatever the nodes above it are.
    bool IsActiveSelf() const { return activeSelf_; }
    /// Active itself, not asleep, below active nodes only, and in a scene. No node of a template is.
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    /// Runs the created, enabled and disabled hooks of the whole subtree before it returns.
    void SetActive(bool active);
    /// An asleep node is inactive in the hierarchy with all below it, but keeps being active itself: a layout still
    /// gives it its place. A change of activity above it stops at it, so that a long list whose rows out of view sleep
    /// shows and hides in the time of the rows in view. Not copied by a clone.
    void SetAsleep(bool asleep);
    bool IsAsleep() const { return asleep_; }
    /// Changes whenever a child comes or goes, moves among its siblings, is switched on or off, is doomed, moves,
    /// resizes, re-anchors or re-pivots its rectangle, or gains, loses, enables or disables a component: what a layout
    /// reads of its children, which it need not read again while this stays.
    std::uint64_t ChildrenVersion() const { return childrenVersion_; }
    /// The first child that has changed in any of those ways since the children were at that version, as an index
    /// into them then: the ones before it are the same, in the same state. Rows that a list adds at its end leave
    /// this at the first of them, so that a layout reads only those. It may be lower than it need be, never higher;
    /// the number of children when none has changed.
    std::size_t FirstChildChangedSince(std::uint64_t version) const;

    /// Null at the top of a scene or template.
    Node* Parent() const { return parent_ && !parent_->isScene_ ? parent_ : nullptr; }
    /// The top node of its scene or template: itself when it has no parent.
    Node& Root();
    /// True for the node itself too.
    bool IsWithin(const Node& ancestor) const;
    /// Makes it the last child; null moves it to the top of its scene.
    void SetParent(Node* parent, Keep keep = Keep::World);
    /// The live list: walk a copy where hooks may change it.
    const PooledList<Node*>& Children() const { return children_; }
    /// Its place among its parent's children, from 0; 0 at the top of a scene.
    int SiblingIndex() const;
    /// Clamped to the list.
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    /// By name: itself first, then depth first, inactive nodes included.
    Node* Find(std::string_view name);
    /// Among the direct children; "a/b" goes down one name at a time.
    Node* FindChild(std::string_view path);

    /// Needs schema.h. On an active node, the component's created and enabled hooks run at once: after `setUp`, if
    /// there is one.
    template <class T>
    T& Add() {
        return Add<T>([](T&) {});
    }
    template <class T, class SetUp>
    T& Add(SetUp setUp) {
        T& component = static_cast<T&>(Attach(ClassOf<T>()));
        setUp(component);
        Start(component);
        return component;
    }
    template <class T>
    T& GetOrAdd() {
        T* component = Get<T>();
        return component ? *component : Add<T>();
    }
    const PooledList<Component*>& Components() const { return components_; }

    /// Searches by class, base class or interface. They start at this node and give null when there is none.
    template <class T>
    T* Get() const {
        return static_cast<T*>(First(&Cast<T>));
    }
    template <class T>
    T* GetInParents() const {
        return static_cast<T*>(FirstAbove(&Cast<T>));
    }
    template <class T>
    T* GetInChildren(Inactive inactive = Inactive::Skip) const {
        return static_cast<T*>(FirstBelow(&Cast<T>, inactive));
    }
    template <class T>
    std::vector<T*> GetAll() const {
        return Filter<T>(components_);
    }
    template <class T>
    std::vector<T*> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        return Filter<T>(ComponentsBelow(inactive));
    }
    /// Visits what GetAllInChildren would give, in its order, without gathering it first: for what runs in every
    /// frame. The visit may not add or remove nodes or components.
    template <class T, class Visit>
    void VisitInChildren(Visit&& visit, Inactive inactive = Inactive::Skip) const {
        for (Component* component : components_) {
            if (T* match = CachedCast<T>(component)) visit(*match);
        }
        for (const Node* child : children_) {
            if (inactive == Inactive::Include || child->activeInHierarchy_) child->VisitInChildren<T>(visit, inactive);
        }
    }
    /// The component of the node that Find gives.
    template <class T>
    T* Find(std::string_view name) {
        const Node* found = Find(name);
        return found ? found->Get<T>() : nullptr;
    }

    // Angles are Euler degrees and read back in 0..360; positive turns about z are counter-clockwise.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);
    Vec3 LocalAngles() const { return localAngles_; }
    void SetLocalAngles(Vec3 degrees);
    /// A negative scale mirrors.
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale);

    // In the world's frame; a level node's position still follows its parent's (see SetLevel).
    Vec3 Position() const { return LocalToWorld().origin; }
    void SetPosition(Vec3 position);
    Vec3 Angles() const;
    void SetAngles(Vec3 degrees);
    /// The product of the local scales from the top down.
    Vec3 WorldScale() const;
    /// A level node takes its parent's place and the size of its scale, but none of its turn or mirroring: its local
    /// position is an offset along the world's axes and its local angles are its world angles, so that a display over
    /// a body that turns keeps its place above it at no cost in each frame. What is local stays as it is.
    void SetLevel(bool level);
    bool IsLevel() const { return level_; }
    /// Changes whenever its own place, turn, scale, rectangle or parent changes, though not when only a node above it
    /// moves: what is worked out from its place relative to its parent stays good while this does.
    std::uint32_t OwnPlaceVersion() const { return ownPlaceVersion_; }
    /// From now on a change of its own place also changes the WatchedPlaceVersion of the top node above it.
    void WatchOwnPlace() const { placeWatched_ = true; }
    /// Of a top node: changes whenever a node below it that is watched changes its own place, so that what follows
    /// several nodes under it need not read each of them to learn that none has.
    std::uint32_t WatchedPlaceVersion() const { return watchedPlaceVersion_; }
    /// The world directions of the local +x (the facing) and +y axes, by the angles alone.
    Vec3 Right() const;
    Vec3 Up() const;
    /// Turns about z so that Right() points this way; zero changes nothing.
    void Face(Vec2 direction);
    /// Worked out again only after it or a node above it has moved; good until the next move.
    const Affine& LocalToWorld() const;
    Vec3 ToWorld(Vec3 local) const { return LocalToWorld().Point(local); }
    Vec3 ToLocal(Vec3 world) const { return LocalToWorld().Inverse().Point(world); }

    /// The rectangle of a canvas node. The first form gives a plain node one, of size zero.
    RectTransform& GetRect();
    /// The second gives null to a node without one.
    const RectTransform* FindRect() const { return rect_.get(); }

private:
    friend class Component;
    friend class DocumentBuilder;
    friend class RectTransform;
    friend class SceneList;
    using Caster = void* (*)(Component*);

    template <class T>
    static void* Cast(Component* component) {
        return CachedCast<T>(component);
    }
    template <class T, class List>
    static std::vector<T*> Filter(const List& components) {
        std::vector<T*> found;
        for (Component* component : components) {
            if (T* match = CachedCast<T>(component)) found.push_back(match);
        }
        return found;
    }

    Node(std::string name, Node* parent);
    ~Node() override;

    void* First(Caster cast) const;
    void* FirstAbove(Caster cast) const;
    void* FirstBelow(Caster cast, Inactive inactive) const;
    std::vector<Component*> ComponentsBelow(Inactive inactive) const;
    void CollectComponents(Inactive inactive, std::vector<Component*>& found) const;

    Component& Attach(const ClassInfo& info);
    static void Start(Component& component);
    Node& CloneSilently(Node* parent) const;
    Node& CloneStructure(Node* parent, CloneMap& clones) const;
    void MoveUnder(Node* parent);
    void RefreshActivity();
    void ChildChanged() const;
    /// Its place among its parent's children; their number while it is not among them yet.
    std::size_t IndexAmongSiblings() const;
    void SpreadActivity(std::vector<Component*>& touched);
    void MarkDying();
    void RetireTree();
    void Moved();
    /// Its own place has changed, not only one above it.
    void OwnPlaceChanged() {
        ++ownPlaceVersion_;
        if (placeWatched_) NoteWatchedPlaceChange();
        Moved();
    }
    void NoteWatchedPlaceChange();
    Vec3 LevelScale() const;
    void AddWatcher(Component& watcher);
    void RemoveWatcher(const Component& watcher);

    // A crowd's nodes do not all stay in the processor's caches from one frame to the next, so each line read costs.
    // A node takes 256 bytes, so that the pool lays every node on whole lines: what a move reads of each node that it
    // reaches fills the first line, a change of its own place adds the second, working out its place in the world
    // reads those two of it and of its parent and writes the third, and the rest comes last.
    Node* parent_ = nullptr;
    PooledList<Node*> children_;
    /// How many children hold a world transform that is not stale, so that a move stops once it has reached them all.
    /// It may count too many, never too few.
    mutable std::uint32_t freshChildren_ = 0;
    std::uint16_t watcherCount_ = 0;
    mutable bool worldIsStale_ = true;
    bool isScene_ = false;
    /// The component that watches the transform, when only one does; with more, they are found among the components.
    Component* watcher_ = nullptr;

    /// Read by each change of the local position, beside which it lies.
    std::unique_ptr<RectTransform> rect_;
    Vec3 localPosition_;
    Vec3 localAngles_;
    Vec3 localScale_{1, 1, 1};
    std::uint32_t ownPlaceVersion_ = 0;
    std::uint32_t watchedPlaceVersion_ = 0;
    bool level_ : 1 = false;
    bool activeSelf_ : 1 = true;
    bool activeInHierarchy_ : 1 = false;
    bool asleep_ : 1 = false;
    bool doomed_ : 1 = false;
    bool dying_ : 1 = false;
    mutable bool placeWatched_ : 1 = false;
    /// 0..31, as the registry numbers its layers.
    std::uint8_t layer_ = 0;
    mutable std::uint64_t childrenVersion_ = 0;

    mutable Vec3 worldAngles_;
    mutable Affine localToWorld_;
    /// Where it was last found among its parent's children, which a change of the rectangle reads.
    mutable std::uint32_t siblingHint_ = 0;

    PooledList<Component*> components_;
    /// Where the changes of the children began, for a few of the latest versions; made by the first change.
    struct ChildChanges;
    mutable std::unique_ptr<ChildChanges> childChanges_;
    std::string name_;
};

/// Destroys the node that the reference still leads to, at the end of the frame, and empties the reference.
inline void DestroyAndClear(Ref<Node>& node) {
    if (Node* pointer = node.Get()) pointer->Destroy();
    node = nullptr;
}

}  // namespace engine
