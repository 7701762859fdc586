/*
 * Builds a tree of nodes from a content document, and keeps the templates that are built this way.
 * MakeNodes first creates the nodes, places them and attaches their components; ReadFields then
 * fills in the components, when any node they name exists. Content faults are caught step by step
 * in Attempt, so one bad entry does not stop the rest. LoadTemplate holds on to each template it
 * has loaded, and Template::Root builds its tree on first use.
 */
#include "engine/scene/document.h"

#include <cctype>
#include <map>

#include "engine/base/globals.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

// Any one of these keys gives a node a rectangle, even below a parent that has none.
constexpr std::string_view kRectKeys[] = {"size", "anchors", "pivot", "offsets"};
constexpr std::string_view kPlainKeys[] = {"active", "layer", "at", "angle", "scale", "children"};

/// References into a template must stay good whatever becomes of its bundle.
struct TemplatesInUse {
    std::map<std::string, std::shared_ptr<Template>, std::less<>> byKey;
};

// "Image#2" gives "Image". Without a tag find returns npos, and substr keeps the whole key.
std::string WithoutTag(const std::string& key) {
    return key.substr(0, key.find('#'));
}

bool IsOneOf(std::span<const std::string_view> keys, std::string_view key) {
    return std::ranges::find(keys, key) != keys.end();
}

// The key names the class, and a `class` entry may replace it by one that inherits from it. Both
// checks throw when they fail, so info is not null at the return.
const ClassInfo& ClassOfEntry(const Value& entry) {
    const std::string written = WithoutTag(entry.key);
    const Value* subclass = entry.Find("class");
    const std::string name = subclass ? subclass->AsText() : written;
    const ClassInfo* info = Registry::Shared().FindClass(name);
    if (!info || !info->makeComponent) entry.Fail(fmt::format("there is no component \"{}\"", name));
    if (!info->IsOrInherits(written)) entry.Fail(fmt::format("{} is no kind of {}", name, written));
    return *info;
}

void PlaceRect(RectTransform& rect, const Value& data) {
    if (const Value* anchors = data.Find("anchors")) {
        // Two numbers are one point for both corners: [0.5, 1] gives min and max (0.5, 1). Four
        // numbers are read as a rectangle.
        const bool isPoint = anchors->AsList().size() == 2;
        const Rect span = isPoint ? Rect{ReadAs<Vec2>(*anchors), ReadAs<Vec2>(*anchors)} : ReadAs<Rect>(*anchors);
        rect.SetAnchors(span.min, span.max);
    }
    if (const Value* pivot = data.Find("pivot")) rect.SetPivot(ReadAs<Vec2>(*pivot));
    if (const Value* size = data.Find("size")) rect.SetSizeDelta(ReadAs<Vec2>(*size));
    if (const Value* at = data.Find("at")) rect.SetAnchoredPosition(Vec2(ReadAs<Vec3>(*at)));
    // Applied last, so the offsets prevail over whatever they share with `size` and `at`.
    if (const Value* offsets = data.Find("offsets")) {
        const Rect margins = ReadAs<Rect>(*offsets);
        rect.SetOffsets(margins.min, margins.max);
    }
}

void Place(Node& node, const Value& data) {
    const bool hasRect = (node.Parent() && node.Parent()->FindRect()) ||
                         std::ranges::any_of(kRectKeys, [&](std::string_view key) { return data.Find(key); });
    if (hasRect) {
        // A new node has no place to keep: without `at` it sits on its anchors' pivot point, whatever the parent's
        // pivot, rather than where its local origin would have put it.
        RectTransform& rect = node.GetRect();
        rect.SetAnchoredPosition({});
        PlaceRect(rect, data);
    } else if (const Value* at = data.Find("at")) {
        node.SetLocalPosition(ReadAs<Vec3>(*at));
    }
    if (const Value* angle = data.Find("angle")) {
        // A single number turns the node about z alone; a list gives all three angles.
        node.SetLocalAngles(angle->IsList() ? ReadAs<Vec3>(*angle) : Vec3(0, 0, angle->AsFloat()));
    }
    if (const Value* scale = data.Find("scale")) {
        // Starts from 1 because a list of two numbers leaves z alone: [2, 3] gives (2, 3, 1), and
        // the plain number 2 gives (2, 2, 1).
        Vec3 factors(1);
        if (scale->IsList()) ReadPlain(*scale, factors);
        node.SetLocalScale(scale->IsList() ? factors : Vec3(scale->AsFloat(), scale->AsFloat(), 1));
    }
    if (const Value* active = data.Find("active")) node.SetActive(active->AsBool());
    if (const Value* layer = data.Find("layer")) {
        const auto number = Registry::Shared().FindLayer(layer->AsText());
        if (!number) layer->Fail(fmt::format("there is no layer \"{}\"", layer->AsText()));
        node.SetLayer(*number);
    }
}

}  // namespace

/// Builds in two passes, so that a field can refer to anything in the document.
class DocumentBuilder {
public:
    explicit DocumentBuilder(std::vector<std::string>* faults) : faults_(faults) {}

    // The document must outlive the builder, which keeps pointers to its entries for the second
    // pass. A fault in Place skips the rest of the placement, but the node stays and its entries
    // are still taken.
    Node& MakeNodes(const Value& data, std::string name, Node* parent = nullptr) {
        Node& node = *new Node(std::move(name), parent);
        Attempt([&] { Place(node, data); });
        Attempt([&] {
            // The inner Attempt confines a fault to one entry; the outer one catches data that is
            // not a map.
            for (const Value& entry : data.AsMap()) Attempt([&] { TakeEntry(node, entry); });
        });
        return node;
    }

    /// The references are found through one index of the tree, which reading the fields does not change.
    void ReadFields(Node& root) {
        const NodeIndex index(root);
        for (const auto& [component, data] : components_) {
            DataReader reader(&component->GetNode(), faults_, &lateChecks_, &index);
            // The cast to void* gives the start of the whole object, whatever its class, rather
            // than that of its Component part.
            Attempt([&] { component->GetClass().ReadFields(*data, dynamic_cast<void*>(component), reader); });
        }
    }

    // Needs a fault list, so BuildDocument calls it only when it has one. It comes after
    // ReadFields, which fills both the components and lateChecks_.
    void AskForFaults() {
        for (const auto& [component, data] : components_) {
            std::vector<std::string> reasons;
            Attempt([&] { component->FindFaults(reasons); });
            for (const std::string& reason : reasons) faults_->emplace_back(ContentError(data->place, reason).what());
        }
        for (const auto& [place, check] : lateChecks_) {
            std::vector<std::string> reasons;
            Attempt([&] { check(reasons); });
            for (const std::string& reason : reasons) faults_->emplace_back(ContentError(place, reason).what());
        }
    }

private:
    void TakeEntry(Node& node, const Value& entry) {
        if (entry.key == "children") {
            // Children are built in full, components included, before the next entry of this node
            // is taken.
            for (const Value& child : entry.AsMap()) MakeNodes(child, WithoutTag(child.key), &node);
        } else if (std::isupper(static_cast<unsigned char>(entry.key[0]))) {
            // A capital first letter marks a component. It is attached with its fields unread, and
            // its entry is kept for ReadFields.
            components_.emplace_back(&node.Attach(ClassOfEntry(entry)), &entry);
        } else if (!IsOneOf(kPlainKeys, entry.key) && !IsOneOf(kRectKeys, entry.key)) {
            // Place has already used the known keys, so they pass here without a word, and any
            // other key is a fault.
            entry.Fail(fmt::format("a node has no \"{}\"", entry.key));
        }
    }

    void Attempt(const std::function<void()>& step) {
        try {
            step();
        } catch (const ContentError& fault) {
            DataReader(nullptr, faults_).Report(fault);
        }
    }

    std::vector<std::string>* faults_;
    std::vector<std::pair<Component*, const Value*>> components_;
    std::vector<DataReader::LateCheck> lateChecks_;
};

Node& BuildDocument(const Value& document, std::string name, std::vector<std::string>* faults) {
    DocumentBuilder builder(faults);
    Node& root = builder.MakeNodes(document, std::move(name));
    builder.ReadFields(root);
    if (faults) builder.AskForFaults();
    return root;
}

Template::~Template() {
    if (root_) root_->DestroyNow();
}

Node& Template::Root() {
    if (root_) return *root_;
    // The root is known before the fields are read, so templates may refer to each other in a ring.
    DocumentBuilder builder(nullptr);
    // The key up to its last dot names the root, so "Door.prefab" gives "Door".
    root_ = &builder.MakeNodes(document_, key.substr(0, key.rfind('.')));
    builder.ReadFields(*root_);
    return *root_;
}

Node* LoadTemplate(std::string_view key) {
    auto& inUse = Global<TemplatesInUse>().byKey;
    auto found = inUse.find(key);
    if (found == inUse.end()) {
        auto asset = LoadAsset<Template>(key);
        if (!asset) return nullptr;
        // Stored before Root is called, so a template that leads back to this one finds the same
        // object. A failed load stores nothing, and the next request tries again.
        found = inUse.emplace(key, std::move(asset)).first;
    }
    return &found->second->Root();
}

}  // namespace engine
