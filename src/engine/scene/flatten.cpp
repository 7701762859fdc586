/*
 * Turns a document that builds on templates into one plain map, by laying layers over each other.
 * A node first takes what its `from` names, then its own entries are merged on top, so the later
 * layer wins. Children go through the same merge recursively, and `each` multiplies a child once
 * it is complete. Faults such as dropping something that was never inherited are raised at the
 * value that asked for it, which is why new maps carry the place of their source.
 */
#include <cctype>

#include "engine/scene/document.h"

namespace engine {
namespace {

bool IsNone(const Value& value) {
    return value.IsScalar() && value.AsText() == "none";
}

Value EmptyMapAt(const Value& source) {
    Value map(Value::Kind::Map);
    map.place = source.place;
    return map;
}

// Gives the map under this key to merge into. A missing entry, or one that is not a map, is
// replaced by an empty map first.
Value& MapEntry(Value& map, const std::string& key, const Value& source) {
    Value* entry = map.Find(key);
    return entry && entry->IsMap() ? *entry : map.Set(key, EmptyMapAt(source));
}

// Maps merge key by key to any depth: {a: {x: 1, y: 2}} overlaid with {a: {y: 3}} gives {a: {x: 1,
// y: 3}}.
void MergeEntry(Value& into, const Value& entry) {
    if (entry.key.ends_with('+')) {
        const std::string key = entry.key.substr(0, entry.key.size() - 1);
        Value* list = into.Find(key);
        // With nothing to append to, the list is stored under the key without its plus: "tags+:
        // [a]" becomes "tags: [a]".
        if (!list) return void(into.Set(key, entry));
        list->AsList();
        for (const Value& item : entry.AsList()) list->Append(item);
    } else if (entry.IsMap()) {
        Value& map = MapEntry(into, entry.key, entry);
        for (const Value& inner : entry.AsMap()) MergeEntry(map, inner);
    } else {
        into.Set(entry.key, entry);
    }
}

/// A rectangle that is placed anew leaves behind whatever of its inherited place would spoil that.
void YieldPlacement(Value& node, const Value& document) {
    if (document.Find("size")) node.Erase("offsets");
    const Value* anchors = document.Find("anchors");
    Value* size = node.Find("size");
    // Only four anchors can span an axis; with a single point the inherited size stays.
    if (!anchors || anchors->AsList().size() != 4 || !size || size->AsList().size() != 2) return;
    Value kept;
    kept.place = size->place;
    for (std::size_t axis = 0; axis < 2; ++axis) {
        // Size is added to the span of the anchors, so an inherited size on a stretched axis would
        // make the rectangle too big. Anchors [0, 0, 1, 0] over an inherited size [200, 80] give
        // [0, 80].
        const bool stretches = anchors->AsList()[axis].AsFloat() != anchors->AsList()[axis + 2].AsFloat();
        kept.Append(stretches ? Value(0) : size->AsList()[axis]);
    }
    node.Set("size", kept);
}

// Keeps only a reference to the lookup, so it must not outlive the lookup it was given.
class Flattener {
public:
    explicit Flattener(const TemplateLookup& lookup) : lookup_(lookup) {}

    /// Lays a node's document over what the node has inherited so far.
    void MergeNode(Value& node, const Value& document) const {
        if (const Value* from = document.Find("from")) Inherit(node, *from);
        // Between inheriting and merging: it must see the inherited size and offsets, yet leave
        // alone those that this document sets itself.
        YieldPlacement(node, document);
        for (const Value& entry : document.AsMap()) {
            if (entry.key == "from" || entry.key == "each") continue;
            // The cast keeps bytes above 127 within what isupper accepts.
            if (entry.key == "children") {
                for (const Value& child : entry.AsMap()) MergeChild(node, child.key, child);
            } else if (std::isupper(static_cast<unsigned char>(entry.key[0]))) {
                MergeComponent(node, entry);
            } else {
                MergeEntry(node, entry);
            }
        }
    }

private:
    // In a list the first template fills the empty node and the others are merged over it, so the
    // last one wins where they disagree.
    void Inherit(Value& node, const Value& from) const {
        if (from.IsList()) {
            for (const Value& one : from.AsList()) Inherit(node, one);
        } else if (node.AsMap().empty()) {
            Value base = lookup_(from);
            // The node keeps its own key and place, because the template's root would otherwise
            // bring its own along.
            base.key = node.key;
            base.place = node.place;
            node = std::move(base);
        } else {
            MergeNode(node, lookup_(from));
        }
    }

    static void MergeComponent(Value& node, const Value& entry) {
        if (IsNone(entry)) return Drop(node, entry.key, entry);
        Value& component = MapEntry(node, entry.key, entry);
        for (const Value& field : entry.AsMap()) MergeEntry(component, field);
    }

    // A path is followed one name at a time: "Frame/Label" finds Frame among these children, then
    // merges Label into Frame's. The names before the last must exist already, while the last may
    // be new.
    void MergeChild(Value& node, const std::string& path, const Value& document) const {
        Value& children = MapEntry(node, "children", document);
        if (const auto slash = path.find('/'); slash != path.npos) {
            Value* through = children.Find(path.substr(0, slash));
            if (!through) document.Fail(fmt::format("there is no inherited child \"{}\"", path.substr(0, slash)));
            return MergeChild(*through, path.substr(slash + 1), document);
        }
        if (IsNone(document)) return Drop(children, path, document);
        // Emptied first, so that nothing of an inherited child with this name shows through the
        // template.
        if (document.Find("from")) children.Set(path, EmptyMapAt(document));
        MergeNode(MapEntry(children, path, document), document);
        if (const Value* each = document.Find("each")) Multiply(children, path, *each);
    }

    // Replaces the child with numbered copies: Pine with each: [[1, 2], {at: [5, 6]}] becomes
    // Pine#1 at [1, 2] and Pine#2 at [5, 6]. An empty list leaves no child at all.
    void Multiply(Value& children, const std::string& key, const Value& each) const {
        // Taken by value, since the entry it comes from is erased next.
        const Value model = children.At(key);
        children.Erase(key);
        for (int number = 1; const Value& entry : each.AsList()) {
            Value& copy = children.Set(fmt::format("{}#{}", key, number++), model);
            if (entry.IsList()) {
                copy.Set("at", entry);
            } else {
                MergeNode(copy, entry);
            }
        }
    }

    // Dropping what is not there fails, so a misspelt name is reported instead of passing
    // unnoticed.
    static void Drop(Value& map, const std::string& key, const Value& source) {
        if (!map.Find(key)) source.Fail(fmt::format("there is no inherited \"{}\" to drop", key));
        map.Erase(key);
    }

    const TemplateLookup& lookup_;
};

}  // namespace

Value FlattenDocument(const Value& document, const TemplateLookup& lookup) {
    Value flat = EmptyMapAt(document);
    Flattener(lookup).MergeNode(flat, document);
    return flat;
}

}  // namespace engine
