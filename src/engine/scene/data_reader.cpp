/*
 * Turns the names written in content data into nodes, components and assets. ReadNode and
 * ReadComponent take the path before the colon and let FollowPath walk it name by name, using the
 * NodeIndex where it covers the tree and Node::Find elsewhere. A name that leads nowhere fails
 * with the place of its data, while an empty one gives null.
 */
#include "engine/scene/data_reader.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/document.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

bool NamesNothing(const Value& data) {
    return data.AsText().empty() || data.AsText() == "none";
}

}  // namespace

NodeIndex::NodeIndex(Node& root) {
    Add(root);
}

// Numbers the nodes parent first, so a subtree is one unbroken range and the lists in byName_ come
// out ascending. A root with children A and C, and B below A, gives root 0 to 4, A 1 to 3, B 2 to
// 3 and C 3 to 4, ends excluded.
int NodeIndex::Add(Node& node) {
    const int first = static_cast<int>(order_.size());
    order_.push_back(&node);
    byName_[node.Name()].push_back(first);
    int end = first + 1;
    for (Node* child : node.Children()) end = Add(*child);
    places_[&node] = {first, end};
    return end;
}

std::optional<Node*> NodeIndex::FindFrom(const Node& node, std::string_view name) const {
    const auto place = places_.find(&node);
    if (place == places_.end()) return std::nullopt;
    const auto named = byName_.find(name);
    if (named == byName_.end()) return nullptr;
    // The first node of that name at or after the start of the subtree is the answer if it lies
    // before the end. With B at 2, a search from A (1 to 3) finds it, and one from C (3 to 4) does
    // not.
    const auto found = std::ranges::lower_bound(named->second, place->second.first);
    return found != named->second.end() && *found < place->second.end ? order_[*found] : nullptr;
}

Node* DataReader::FindNearest(Node* node, std::string_view name) const {
    for (; node; node = node->Parent()) {
        // A node outside the indexed tree, such as one in a template, gives no answer here and is
        // searched directly.
        const std::optional<Node*> indexed = index_ ? index_->FindFrom(*node, name) : std::nullopt;
        if (Node* found = indexed ? *indexed : node->Find(name)) return found;
    }
    return nullptr;
}

Node* DataReader::FindBelow(Node& node, std::string_view name) const {
    // A direct child wins over a deeper node of the same name that comes earlier in the tree.
    if (Node* child = node.FindChild(name)) return child;
    for (Node* child : node.Children()) {
        const std::optional<Node*> indexed = index_ ? index_->FindFrom(*child, name) : std::nullopt;
        if (Node* found = indexed ? *indexed : child->Find(name)) return found;
    }
    return nullptr;
}

// A template name restarts the walk at that template's root. Otherwise a null node stays null to
// the end. In "../Panel" the ".." uses up the first step, so Panel is searched below the parent
// and no further out.
Node* DataReader::FollowPath(std::string_view path) const {
    Node* node = node_;
    bool first = true;
    for (const std::string& name : Split(path, '/')) {
        if (name.ends_with(".prefab")) {
            node = LoadTemplate(name);
        } else if (node && name == "..") {
            node = node->Parent();
        } else if (node && name != ".") {
            node = first ? FindNearest(node, name) : FindBelow(*node, name);
        }
        first = false;
    }
    return node;
}

Node* DataReader::ReadNode(const Value& data) const {
    if (NamesNothing(data)) return nullptr;
    const std::string path = Split(data.AsText(), ':').front();
    if (Node* node = FollowPath(path)) return node;
    data.Fail(fmt::format("there is no {} \"{}\"", path.ends_with(".prefab") ? "template" : "node", path));
}

Component* DataReader::ReadComponent(const Value& data, Matcher fits, const std::type_info& wanted) const {
    const Node* node = ReadNode(data);
    if (!node) return nullptr;
    const std::vector<std::string> parts = Split(data.AsText(), ':');
    const bool named = parts.size() > 1;
    for (Component* component : node->Components()) {
        if (fits(*component) && (!named || component->GetClass().IsOrInherits(parts[1]))) return component;
    }
    data.Fail(fmt::format("\"{}\" has no {}", node->Name(), named ? parts[1] : TypeName(wanted)));
}

std::shared_ptr<Asset> DataReader::ReadAsset(const Value& data) const {
    if (NamesNothing(data)) return nullptr;
    if (auto asset = LoadAnyAsset(data.AsText())) return asset;
    data.Fail(fmt::format("there is no asset \"{}\"", data.AsText()));
}

void DataReader::CheckIds(const Value& data, std::string_view idKind) {
    if (!faults_) return;
    if (data.IsList()) {
        for (const Value& item : data.AsList()) CheckIds(item, idKind);
    } else if (!data.AsText().empty() && data.AsText() != "0" && !Registry::Shared().IdExists(idKind, data)) {
        Report({data.place, fmt::format("there is no {} \"{}\"", idKind, data.AsText())});
    }
}

void DataReader::CheckLater(LateCheck check) {
    if (faults_ && lateChecks_) lateChecks_->push_back(std::move(check));
}

void DataReader::Report(const ContentError& fault) {
    if (!faults_) return LogError("{}", fault.what());
    faults_->emplace_back(fault.what());
}

}  // namespace engine
