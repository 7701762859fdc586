#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/object.h"
#include "engine/base/value.h"

namespace engine {

class Component;
class Node;

/// Where each node of one tree lies in it, by name, so that the references of a document being read are found without
/// a walk of the tree for each. It holds for as long as the tree keeps its shape and names, as while its fields are
/// read, before any of it can be a scene.
class NodeIndex {
public:
    explicit NodeIndex(Node& root);

    /// What `node.Find(name)` gives: the first node so called in the order of the tree, from `node` itself through its
    /// whole subtree. Null when there is none, and none when `node` is not in the tree.
    std::optional<Node*> FindFrom(const Node& node, std::string_view name) const;

private:
    /// A node's place in the order of the tree, and the end of its subtree there.
    struct Place {
        int first = 0, end = 0;
    };

    int Add(Node& node);

    std::vector<Node*> order_;
    std::unordered_map<const Node*, Place> places_;
    std::map<std::string, std::vector<int>, std::less<>> byName_;
};

/// Resolves the names in the data of one component.
class DataReader {
public:
    using Matcher = bool (*)(const Component&);
    /// A check that needs the whole document read first, and the place that its faults are told of.
    struct LateCheck {
        SourcePlace place;
        std::function<void(std::vector<std::string>& reasons)> check;
    };

    /// Faults go to the list, or to the error log when there is none. Ids are checked only with a list, and late checks
    /// are kept only with a list of them.
    explicit DataReader(Node* node = nullptr, std::vector<std::string>* faults = nullptr,
                        std::vector<LateCheck>* lateChecks = nullptr, const NodeIndex* index = nullptr)
        : node_(node), faults_(faults), lateChecks_(lateChecks), index_(index) {}

    /// The node whose data is being read, if any.
    Node* GetNode() const { return node_; }

    /// Reads a reference, or throws. Nothing and "none" give null; "name.prefab" is the root of that template.
    /// Anything else is a path of names, "." and "..". Its first name is the nearest node so called: below this node,
    /// or else below its parent, and so on outwards. Each later name is searched below the node found so far.
    Node* ReadNode(const Value& data) const;
    /// The first fitting component of the node that a path names; "path:Class" picks one of several.
    Component* ReadComponent(const Value& data, Matcher fits, const std::type_info& wanted) const;
    /// Null for nothing and "none".
    std::shared_ptr<Asset> ReadAsset(const Value& data) const;

    void CheckIds(const Value& data, std::string_view idKind);
    void Report(const ContentError& fault);
    void CheckLater(LateCheck check);

private:
    Node* FindNearest(Node* node, std::string_view name) const;
    Node* FindBelow(Node& node, std::string_view name) const;
    Node* FollowPath(std::string_view path) const;

    Node* node_;
    std::vector<std::string>* faults_;
    std::vector<LateCheck>* lateChecks_;
    /// Of the tree being read, if there is one.
    const NodeIndex* index_;
};

/// What each node and component of a tree has become in its clone.
class CloneMap {
public:
    void Add(const Object& source, Object& clone) { clones_[&source] = &clone; }

    /// A reference into the tree moves into the clone; any other stays.
    template <class T>
    Ref<T> Remap(const Ref<T>& source) const {
        const auto found = clones_.find(detail::AsObject(source.Get()));
        return found == clones_.end() ? source : Ref<T>(dynamic_cast<T*>(found->second));
    }

private:
    std::map<const Object*, Object*> clones_;
};

}  // namespace engine
