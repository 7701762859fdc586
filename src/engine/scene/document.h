#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/base/object.h"

namespace engine {

class Node;

// A document describes a node. A template's document is its root; a scene's has only `children`.
//
//     from: ui/button             the template to build on, or a list of them, by path under templates/
//     active: false
//     layer: Unit
//     at: [3, 4]                  local position, with an optional z; the anchored position of a rectangle
//     angle: 90                   or [x, y, z]
//     scale: 2                    or [x, y] or [x, y, z]
//     size: [200, 80]             These four give the node a rectangle, as does a parent that has one.
//     anchors: [0, 0, 1, 1]       or one point, [0.5, 1]; `size` is added to their span
//     pivot: [0, 1]
//     offsets: [8, 8, -8, -8]     left, bottom, right, top, from the anchors; in place of `at` and `size`
//     CDoor: {nKey: 12}           a key with a capital letter is a component, with its fields and `enabled`
//     CDoor#2: {}                 "#…" tells two components or children of one name apart
//     children:
//       Hinge: {at: [1, 0]}
//       Frame/Label: {at: [0, 2]}                         reaches into an inherited child
//       Sign: none                                        drops an inherited child; likewise a component
//       Pine: {from: scenery/pine, each: [[1, 2], {at: [5, 6], scale: 1.2}]}      one child for each entry
//
// Maps merge with what is inherited, and anything else replaces it; a key ending in "+" appends to an inherited list.
// A child with a `from` of its own replaces the inherited child of that name.

/// Gives the flattened template that a `from` entry names, or throws a ContentError at that entry.
using TemplateLookup = std::function<Value(const Value& from)>;

/// Resolves `from`, `each`, "none", "+" and child paths. The result stands alone, and keeps every value's place.
Value FlattenDocument(const Value& document, const TemplateLookup& lookup);

/// Builds a flattened document outside every scene, so that no hook runs. The caller destroys the tree.
/// What is faulty is left out and logged. With a list, the faults go there as "file:line: reason", and ids and each
/// component's own FindFaults are checked too.
Node& BuildDocument(const Value& document, std::string name, std::vector<std::string>* faults = nullptr);

/// The asset "<name>.prefab": a tree outside every scene, for cloning.
class Template : public Asset {
public:
    explicit Template(Value document) : document_(std::move(document)) {}
    ~Template() override;

    /// Built from the document on the first call, and the same tree after; the template owns it.
    Node& Root();
    /// The document as it was read.
    const Value& Document() const { return document_; }

private:
    Value document_;
    Ref<Node> root_;
};

/// The root of a template, which lasts until the game ends; null when there is no such key.
Node* LoadTemplate(std::string_view key);

}  // namespace engine
