#include "engine/canvas/layout.h"

#include <algorithm>
#include <bit>
#include <unordered_set>

#include "engine/base/globals.h"
#include "engine/scene/cached_cast.h"
#include "engine/scene/schema.h"

namespace engine {

template <>
struct Codec<Padding> {
    static void Read(const Value& data, Padding& out, DataReader&) {
        if (data.IsList() && data.AsList().size() == 4) {
            const Rect sides = ReadAs<Rect>(data);
            out = {sides.min.x, sides.min.y, sides.max.x, sides.max.y};
            return;
        }
        const Vec2 pair = data.IsList() ? ReadAs<Vec2>(data) : Vec2(data.AsFloat());
        out = {pair.x, pair.y, pair.x, pair.y};
    }
};

namespace {

/// Layouts that keep upsetting each other are left for the next frame.
constexpr int kMostPasses = 4;
/// Rounding in the anchors must not cost a grid a column.
constexpr float kTolerance = 0.01f;

/// The items of each layout met while a tree is laid out: placing them changes none of them, and a grid of a thousand
/// items is asked for them by each axis, by its fitter and by its settling.
using ItemsMemo = std::unordered_map<const Layout*, std::vector<Node*>>;

struct LayoutState {
    std::vector<LayoutController*> controllers;
    std::vector<Ref<Node>> invalid;
    Signal<> onLaidOut;
    ItemsMemo* itemsMemo = nullptr;
    /// A tree is being laid out afresh, every item placed again.
    bool whole = false;
};

std::size_t Mix(std::size_t hash, std::size_t value) {
    constexpr std::size_t kPrime = 1'099'511'628'211;
    return (hash ^ value) * kPrime + (hash >> 29);
}

std::size_t Mix(std::size_t hash, Vec2 value) {
    return Mix(Mix(hash, std::bit_cast<std::uint32_t>(value.x)), std::bit_cast<std::uint32_t>(value.y));
}

template <class T>
T* Enabled(const Node& node) {
    for (Component* component : node.Components()) {
        if (T* found = CachedCast<T>(component); found && component->IsEnabled()) return found;
    }
    return nullptr;
}

bool IsIgnored(const Node& node) {
    const auto* item = Enabled<LayoutItem>(node);
    return item && item->IsIgnored();
}

bool IsPlacedByParent(const Node& node) {
    return node.Parent() && Enabled<Layout>(*node.Parent()) && !IsIgnored(node);
}

std::optional<float> FittedSize(const Node& node, LayoutAxis axis) {
    const auto* fitter = Enabled<SizeFitter>(node);
    if (!fitter || !fitter->Fits(axis)) return std::nullopt;
    const auto* content = Enabled<Measurable>(node);
    if (!content) return std::nullopt;
    const float size = std::max(content->PreferredSize(axis), fitter->min[axis]);
    return fitter->max[axis] > 0 ? std::min(size, fitter->max[axis]) : size;
}

float FlexOf(const Node& node) {
    const auto* item = Enabled<LayoutItem>(node);
    return item ? item->Flex() : 0;
}

/// What a child asks of its row or column. The own size of a flexible child is only what it was last given.
float WantedSize(Node& node, LayoutAxis axis, bool flexible) {
    const auto* item = Enabled<LayoutItem>(node);
    const float least = item ? item->MinSize()[axis] : 0;
    if (const auto fitted = FittedSize(node, axis)) return std::max(*fitted, least);
    return least > 0 || flexible ? least : node.GetRect().Size()[axis];
}

void Resize(RectTransform& rect, LayoutAxis axis, float length) {
    Vec2 size = rect.Size();
    if (std::abs(size[axis] - length) < kTolerance) return;
    size[axis] = length;
    rect.SetSize(size);
}

void Place(Node& item, LayoutAxis axis, float start, float length) {
    RectTransform& rect = item.GetRect();
    Vec2 size = rect.Size();
    Vec2 position = rect.AnchoredPosition();
    size[axis] = length;
    position[axis] = axis == kAcross ? start + length * rect.Pivot().x : -start - length * (1 - rect.Pivot().y);
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

/// The nodes that have changed since the layouts last settled, each with every node above it up to its top. None
/// where a whole tree is laid out afresh.
using Changed = std::unordered_set<const Node*>;

/// Walks a layout's children beside the items that it had when the layouts last settled, in their order.
class SettledItems {
public:
    SettledItems(const Layout* layout, const Changed* changed)
        : items_(layout && changed ? &layout->settledItems : nullptr), changed_(changed) {}

    /// The child is an item that has kept its size since then, with nothing inside it changed: what lies within it
    /// is laid out as it was.
    bool Keeps(Node& child) {
        if (!items_ || changed_->contains(&child)) return false;
        const ObjectId id = child.Identity();
        for (std::size_t at = next_; at < items_->size(); ++at) {
            if ((*items_)[at].id != id) continue;
            next_ = at + 1;
            return (*items_)[at].size == child.GetRect().Size();
        }
        return false;
    }

private:
    const std::vector<Layout::SettledItem>* items_;
    const Changed* changed_;
    std::size_t next_ = 0;
};

/// Shorter lists of children are looked through whole.
constexpr std::size_t kLongList = 32;

/// The children before this index are as they were when the layouts last settled, in the same state and size, with
/// nothing inside them changed: a long list that has rows added at its end need not look at its other rows. Its
/// items are anchored at a point, and so keep their size when it grows; any other child of a node that has changed
/// its size may have changed with it.
std::size_t KeptChildren(Node& node, const Layout* layout, const Changed* changed) {
    if (!layout || !changed || node.Children().size() < kLongList || !layout->settledSize) return 0;
    std::size_t kept = node.FirstChildChangedSince(layout->settledVersion);
    if (kept < kLongList) return 0;
    if (layout->settledSize != node.GetRect().Size() && layout->ItemsAmong(kept) != kept) return 0;
    for (const Node* at : *changed) {
        if (at != &node && at->Parent() == &node) kept = std::min(kept, static_cast<std::size_t>(at->SiblingIndex()));
    }
    return kept;
}

void ArrangeTree(Node& node, LayoutAxis axis, const Changed* changed) {
    Layout* layout = nullptr;
    if (!node.Components().empty()) {
        if (Enabled<SizeFitter>(node) && !IsPlacedByParent(node)) {
            if (const auto fitted = FittedSize(node, axis)) Resize(node.GetRect(), axis, *fitted);
        }
        layout = Enabled<Layout>(node);
        if (layout) layout->Arrange(axis);
    }
    SettledItems settled(layout, changed);
    const auto& children = node.Children();
    for (std::size_t i = KeptChildren(node, layout, changed); i < children.size(); ++i) {
        Node* child = children[i];
        if (child->IsActiveSelf() && !settled.Keeps(*child)) ArrangeTree(*child, axis, changed);
    }
}

void MarkSettled(Node& node, const Changed* changed) {
    for (Component* component : node.Components()) {
        if (auto* controller = CachedCast<LayoutController>(component)) {
            controller->settledFingerprint = controller->Fingerprint();
        }
    }
    Layout* layout = node.Components().empty() ? nullptr : Enabled<Layout>(node);
    const std::size_t kept = KeptChildren(node, layout, changed);
    SettledItems settled(layout, changed);
    const auto& children = node.Children();
    for (std::size_t i = kept; i < children.size(); ++i) {
        Node* child = children[i];
        if (child->IsActiveSelf() && !settled.Keeps(*child)) MarkSettled(*child, changed);
    }
    if (layout) layout->Settle(kept);
}

/// The highest node whose layout depends on this one's.
Node& LayoutTop(Node& node) {
    return node.IsActiveSelf() && IsPlacedByParent(node) ? LayoutTop(*node.Parent()) : node;
}

/// The tops of whatever has changed, in the order found, and every node from each change up to its top.
struct Unsettled {
    std::vector<Node*> tops;
    Changed changed;
};

Unsettled TakeUnsettled() {
    LayoutState& state = Global<LayoutState>();
    Unsettled unsettled;
    const auto add = [&unsettled](Node& node) {
        Node* at = &node;
        while (unsettled.changed.insert(at).second && at->IsActiveSelf() && IsPlacedByParent(*at)) at = at->Parent();
        Node* top = &LayoutTop(node);
        if (std::ranges::find(unsettled.tops, top) == unsettled.tops.end()) unsettled.tops.push_back(top);
    };
    for (const Ref<Node>& node : state.invalid) {
        if (node && node->IsActiveInHierarchy()) add(*node);
    }
    state.invalid.clear();
    // A crowd's layouts lie all over memory, and each poll reads a controller, then its node, then its rectangle:
    // each is asked for some steps before its turn, the later ones once the earlier have come.
    constexpr std::size_t kAhead = 8;
    const std::vector<LayoutController*>& controllers = state.controllers;
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        if (i + kAhead < controllers.size()) __builtin_prefetch(controllers[i + kAhead]);
        if (i + kAhead / 2 < controllers.size()) {
            const Node& ahead = controllers[i + kAhead / 2]->GetNode();
            __builtin_prefetch(&ahead);
        }
        if (i + 2 < controllers.size()) __builtin_prefetch(controllers[i + 2]->GetNode().FindRect());
        const LayoutController* controller = controllers[i];
        if (controller->Fingerprint() != controller->settledFingerprint) add(controller->GetNode());
    }
    return unsettled;
}

void Rebuild(Node& top, const Changed* changed) {
    ItemsMemo memo;
    ItemsMemo*& current = Global<LayoutState>().itemsMemo;
    ItemsMemo* const outer = std::exchange(current, &memo);
    struct Restore {
        ItemsMemo*& current;
        ItemsMemo* outer;
        ~Restore() { current = outer; }
    } restore{current, outer};
    bool& whole = Global<LayoutState>().whole;
    const bool wasWhole = std::exchange(whole, changed == nullptr);
    struct RestoreWhole {
        bool& whole;
        bool was;
        ~RestoreWhole() { whole = was; }
    } restoreWhole{whole, wasWhole};
    ArrangeTree(top, kAcross, changed);
    ArrangeTree(top, kDown, changed);
    MarkSettled(top, changed);
}

}  // namespace

void RebuildLayout(Node& node) {
    Rebuild(LayoutTop(node), nullptr);
}

// Only what has changed is looked into: an item of a layout that keeps its size keeps what lies within it.
void UpdateLayouts() {
    for (int pass = 0; pass < kMostPasses; ++pass) {
        const Unsettled unsettled = TakeUnsettled();
        if (unsettled.tops.empty()) return;
        for (Node* top : unsettled.tops) Rebuild(*top, &unsettled.changed);
    }
}

void InvalidateLayout(Node& node) {
    if (node.IsActiveInHierarchy()) Global<LayoutState>().invalid.push_back(&node);
}

Signal<>& OnLaidOut() {
    return Global<LayoutState>().onLaidOut;
}

void LayoutController::OnEnabled() {
    Global<LayoutState>().controllers.push_back(this);
    InvalidateLayout(GetNode());
}

void LayoutController::OnDisabled() {
    std::erase(Global<LayoutState>().controllers, this);
}

void SizeFitter::Describe(Schema<SizeFitter>& schema) {
    schema.Field("width", &SizeFitter::width);
    schema.Field("height", &SizeFitter::height);
    schema.Field("min", &SizeFitter::min);
    schema.Field("max", &SizeFitter::max);
}

std::size_t SizeFitter::Fingerprint() const {
    return Mix(Mix(Mix(width * 2 + height, min), max), GetNode().GetRect().Size());
}

void ScreenFitter::Describe(Schema<ScreenFitter>& schema) {
    schema.Field("margin", &ScreenFitter::margin);
    schema.Field("above", &ScreenFitter::above);
}

void ScreenFitter::Fit() {
    Node& node = GetNode();
    const Node* parent = node.Parent();
    const RectTransform* room = parent ? parent->FindRect() : nullptr;
    const RectTransform* own = node.FindRect();
    if (!room || !own) return;
    const Vec2 roomSize = room->Size();
    const Vec2 ownSize = own->Size();
    if (ownSize.x <= 0 || ownSize.y <= 0) return;
    // Each half of the node has half the room.
    const float across = (roomSize.x / 2 - margin) / (ownSize.x / 2);
    const float down = (roomSize.y / 2 - margin) / (ownSize.y / 2 + above);
    const float scale = std::clamp(std::min(across, down), 0.1f, 1.0f);
    if (node.LocalScale().x != scale) node.SetLocalScale({scale, scale, 1});
}

void HeightFitter::Describe(Schema<HeightFitter>& schema) {
    schema.Field("height", &HeightFitter::height);
}

void HeightFitter::Fit() {
    Node& node = GetNode();
    const Node* parent = node.Parent();
    const RectTransform* room = parent ? parent->FindRect() : nullptr;
    if (!room || height <= 0) return;
    const Vec2 roomSize = room->Size();
    if (roomSize.y <= 0) return;
    const float scale = std::clamp(roomSize.y / height, 0.1f, 1.0f);
    RectTransform& rect = node.GetRect();
    const Vec2 middle{0.5f, 0.5f};
    if (rect.AnchorMin() != middle || rect.AnchorMax() != middle) rect.SetAnchors(middle, middle);
    if (rect.Pivot() != middle) rect.SetPivot(middle);
    if (rect.AnchoredPosition() != Vec2{}) rect.SetAnchoredPosition({});
    if (rect.SizeDelta() != roomSize / scale) rect.SetSizeDelta(roomSize / scale);
    if (node.LocalScale().x != scale || node.LocalScale().y != scale) node.SetLocalScale({scale, scale, 1});
}

namespace {

/// The enabled height fitters, the oldest first.
struct HeightFitters {
    std::vector<HeightFitter*> list;
};

}  // namespace

void HeightFitter::OnEnabled() {
    Global<HeightFitters>().list.push_back(this);
    Fit();
}

void HeightFitter::OnDisabled() {
    std::erase(Global<HeightFitters>().list, this);
}

void FitHeights() {
    for (HeightFitter* fitter : Global<HeightFitters>().list) fitter->Fit();
}

void LayoutItem::Describe(Schema<LayoutItem>& schema) {
    schema.Field("min", &LayoutItem::min_);
    schema.Field("flex", &LayoutItem::flex_);
    schema.Field("ignore", &LayoutItem::ignore_);
}

void LayoutItem::SetMinSize(Vec2 size) {
    if (size != std::exchange(min_, size)) InvalidateLayout(GetNode());
}

void LayoutItem::OnEnabled() {
    InvalidateLayout(GetNode());
}

void LayoutItem::OnDisabled() {
    InvalidateLayout(GetNode());
}

void Layout::Describe(Schema<Layout>& schema) {
    schema.Field("padding", &Layout::padding);
    schema.Field("align", &Layout::align);
}

std::size_t Layout::Fingerprint() const {
    std::size_t hash = Mix(static_cast<std::size_t>(align), GetNode().GetRect().Size());
    hash = Mix(Mix(hash, {padding.left, padding.bottom}), {padding.right, padding.top});
    return Mix(hash, ChildrenFingerprint());
}

std::size_t Layout::ChildrenFingerprint() const {
    const Node& node = GetNode();
    if (!childrenRead_ || childrenVersion_ != node.ChildrenVersion()) {
        const std::size_t from =
            childrenRead_ ? std::min(node.FirstChildChangedSince(childrenVersion_), childrenHashes_.size()) : 0;
        childrenVersion_ = node.ChildrenVersion();
        childrenRead_ = true;
        childrenHashes_.resize(from);
        std::size_t hash = from > 0 ? childrenHashes_.back() : 0;
        const auto& children = node.Children();
        for (std::size_t i = from; i < children.size(); ++i) {
            Node* child = children[i];
            if (child->IsActiveSelf() && !child->IsDoomed()) {
                const ObjectId id = child->Identity();
                hash = Mix(Mix(Mix(hash, id.slot), id.generation), child->GetRect().SizeDelta());
            }
            childrenHashes_.push_back(hash);
        }
        childrenHash_ = childrenHashes_.empty() ? 0 : childrenHashes_.back();
    }
    return childrenHash_;
}

std::vector<Node*> Layout::Items() const {
    ItemsMemo* memo = Global<LayoutState>().itemsMemo;
    if (memo) {
        if (const auto found = memo->find(this); found != memo->end()) return found->second;
    }
    ReadItems();
    if (memo) memo->emplace(this, items_);
    return items_;
}

void Layout::ReadItems() const {
    const Node& node = GetNode();
    if (!itemsRead_ || itemsVersion_ != node.ChildrenVersion()) {
        const std::size_t from = itemsRead_ ? std::min(node.FirstChildChangedSince(itemsVersion_), itemsLookedAt_) : 0;
        itemsVersion_ = node.ChildrenVersion();
        itemsRead_ = true;
        const auto kept = std::ranges::lower_bound(itemChildren_, from) - itemChildren_.begin();
        items_.resize(static_cast<std::size_t>(kept));
        itemChildren_.resize(static_cast<std::size_t>(kept));
        const auto& children = node.Children();
        for (std::size_t i = from; i < children.size(); ++i) {
            Node* child = children[i];
            if (!child->IsActiveSelf() || child->IsDoomed() || IsIgnored(*child)) continue;
            items_.push_back(child);
            itemChildren_.push_back(i);
        }
        itemsLookedAt_ = children.size();
    }
}

std::size_t Layout::ItemsAmong(std::size_t children) const {
    ReadItems();
    return static_cast<std::size_t>(std::ranges::lower_bound(itemChildren_, children) - itemChildren_.begin());
}

void Layout::Settle(std::size_t keptChildren) {
    ReadItems();
    const auto kept = std::ranges::lower_bound(itemChildren_, keptChildren) - itemChildren_.begin();
    settledItems.resize(std::min(settledItems.size(), static_cast<std::size_t>(kept)));
    for (std::size_t i = settledItems.size(); i < items_.size(); ++i)
        settledItems.push_back({items_[i]->Identity(), items_[i]->GetRect().Size()});
    settledVersion = GetNode().ChildrenVersion();
    settledSize = GetNode().GetRect().Size();
}

float Layout::Room(LayoutAxis axis) const {
    return GetNode().GetRect().Size()[axis] - padding.Sum(axis);
}

float Layout::StartOf(float length, LayoutAxis axis) const {
    return padding.Before(axis) + (Room(axis) - length) * SpareShare(align)[axis];
}

void LineLayout::Describe(Schema<LineLayout>& schema) {
    schema.Inherit<Layout>();
    schema.Field("spacing", &LineLayout::spacing);
    schema.Field("stretch", &LineLayout::stretch);
}

std::size_t LineLayout::Fingerprint() const {
    return Mix(Layout::Fingerprint(), Vec2(spacing, stretch));
}

float LineLayout::PreferredSize(LayoutAxis axis) const {
    const std::vector<Node*> items = Items();
    const bool along = axis == along_;
    float length = along && !items.empty() ? spacing * static_cast<float>(items.size() - 1) : 0;
    for (Node* item : items) {
        const float wanted = WantedSize(*item, axis, along && FlexOf(*item) > 0);
        length = along ? length + wanted : std::max(length, wanted);
    }
    return length + padding.Sum(axis);
}

void LineLayout::Arrange(LayoutAxis axis) {
    axis == along_ ? ArrangeAlong() : ArrangeAcross(axis);
}

void LineLayout::ArrangeAlong() {
    const std::vector<Node*> items = Items();
    float totalFlex = 0;
    for (const Node* item : items) totalFlex += FlexOf(*item);
    const float wanted = PreferredSize(along_) - padding.Sum(along_);
    const float spare = totalFlex > 0 ? std::max(Room(along_) - wanted, 0.0f) : 0;

    float start = StartOf(wanted + spare, along_);
    for (Node* item : items) {
        const float flex = FlexOf(*item);
        const float length = WantedSize(*item, along_, flex > 0) + (flex > 0 ? spare * flex / totalFlex : 0);
        Place(*item, along_, start, length);
        start += length + spacing;
    }
}

void LineLayout::ArrangeAcross(LayoutAxis axis) {
    for (Node* item : Items()) {
        const float length = stretch ? Room(axis) : WantedSize(*item, axis, false);
        Place(*item, axis, StartOf(length, axis), length);
    }
}

void GridLayout::Describe(Schema<GridLayout>& schema) {
    schema.Inherit<Layout>();
    schema.Field("cell", &GridLayout::cell);
    schema.Field("spacing", &GridLayout::spacing);
    schema.Field("columns", &GridLayout::columns);
}

std::size_t GridLayout::Fingerprint() const {
    return Mix(Mix(Mix(Layout::Fingerprint(), cell), spacing), columns);
}

int GridLayout::ColumnCount() const {
    if (columns > 0) return columns;
    return std::max(1, FloorToInt((Room(kAcross) + spacing.x + kTolerance) / (cell.x + spacing.x)));
}

float GridLayout::LengthOf(int cells, LayoutAxis axis) const {
    return cells > 0 ? static_cast<float>(cells) * (cell[axis] + spacing[axis]) - spacing[axis] : 0;
}

float GridLayout::PreferredSize(LayoutAxis axis) const {
    return PreferredSizeOf(static_cast<int>(Items().size()), axis);
}

float GridLayout::PreferredSizeOf(int count, LayoutAxis axis) const {
    if (axis == kAcross) return LengthOf(columns > 0 ? std::min(columns, count) : count, axis) + padding.Sum(axis);
    return LengthOf(count > 0 ? (count - 1) / ColumnCount() + 1 : 0, axis) + padding.Sum(axis);
}

// Columns that follow from the width stay where they are however few cells there are.
void GridLayout::Arrange(LayoutAxis axis) {
    const std::vector<Node*> items = Items();
    const int perRow = ColumnCount();
    const bool fullWidth = axis == kAcross && columns <= 0;
    const float wanted = PreferredSizeOf(static_cast<int>(items.size()), axis) - padding.Sum(axis);
    const float start = StartOf(fullWidth ? LengthOf(perRow, axis) : wanted, axis);
    // The cells before the first child that has changed since the layouts last settled are where they were put then,
    // and stay there while the grid places as it did, as when a list adds cells at its end.
    const Placing placing{perRow, start, cell[axis], spacing[axis]};
    std::size_t from = 0;
    if (!Global<LayoutState>().whole && settledSize && placing_[axis] == placing)
        from = ItemsAmong(GetNode().FirstChildChangedSince(settledVersion));
    placing_[axis] = placing;
    for (std::size_t index = from; index < items.size(); ++index) {
        const int at = static_cast<int>(index);
        const int step = axis == kAcross ? at % perRow : at / perRow;
        Place(*items[index], axis, start + static_cast<float>(step) * (cell[axis] + spacing[axis]), cell[axis]);
    }
}

}  // namespace engine
