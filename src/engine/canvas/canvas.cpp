#include "engine/canvas/canvas.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/base/globals.h"
#include "engine/canvas/scroll_view.h"
#include "engine/platform/screen.h"
#include "engine/render/painter.h"
#include "engine/scene/cached_cast.h"
#include "engine/scene/kinds.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

/// The enabled canvases that have none above them, the oldest first.
struct OutermostCanvases {
    std::vector<Canvas*> list;
};

bool IsOutermost(const Canvas& canvas) {
    const Node* parent = canvas.GetNode().Parent();
    return !parent || (!parent->GetInParents<Canvas>() && !parent->GetInParents<WorldCanvas>());
}

template <class T>
T* FirstOf(const Node& node) {
    for (Component* component : node.Components()) {
        if (T* found = CachedCast<T>(component)) return found;
    }
    return nullptr;
}

/// The graphics from `first` up to `end` in the order of drawing, which a StillView shows within its area.
struct StillSpan {
    const StillView* view;
    std::size_t first, end;
    Rect area;
};

/// Walks trees into sheets: the graphics that share a canvas with an order of its own.
class Collector {
public:
    void AddTree(const Node& top, int order) {
        sheets_.push_back({order, {}, {}});
        Visit(top, Look(), sheets_.size() - 1);
    }

    std::vector<ShownGraphic> BackToFront() { return BackToFront(nullptr); }

    /// With the still views' spans among them, in the order of their first graphics.
    std::vector<ShownGraphic> BackToFront(std::vector<StillSpan>* stills) {
        std::ranges::stable_sort(sheets_, {}, &Sheet::order);
        std::vector<ShownGraphic> all;
        for (const Sheet& sheet : sheets_) {
            if (stills) {
                for (StillSpan span : sheet.stills) {
                    span.first += all.size();
                    span.end += all.size();
                    stills->push_back(span);
                }
            }
            all.insert(all.end(), sheet.graphics.begin(), sheet.graphics.end());
        }
        return all;
    }

private:
    struct Sheet {
        int order;
        std::vector<ShownGraphic> graphics;
        std::vector<StillSpan> stills;
    };

    void Visit(const Node& node, Look look, std::size_t sheet) {
        if (const Canvas* canvas = FirstOf<const Canvas>(node)) {
            if (!canvas->IsEnabled()) return;
            if (canvas->order) {
                sheet = sheets_.size();
                sheets_.push_back({*canvas->order, {}});
                look.clip.reset();
            }
        }
        for (const Component* component : node.Components()) {
            const auto* element = CachedCast<const CanvasElement>(component);
            if (element && element->IsEnabled()) element->Restyle(look);
        }
        // A still view within another is shown as a part of it.
        const StillView* still = inStill_ ? nullptr : FirstOf<const StillView>(node);
        if (still && !still->IsEnabled()) still = nullptr;
        const std::size_t first = sheets_[sheet].graphics.size();
        if (still) inStill_ = true;
        for (Component* component : node.Components()) {
            auto* graphic = CachedCast<Graphic>(component);
            if (graphic && graphic->IsEnabled()) sheets_[sheet].graphics.push_back({graphic, look});
        }
        look.glow = 0;
        look.standIn = nullptr;
        const bool rowsMayBeClippedOut = look.clip && IsScrolledContent(node);
        for (const Node* child : node.Children()) {
            if (!child->IsActiveSelf() || child->IsAsleep() ||
                (rowsMayBeClippedOut && IsClippedOut(*child, *look.clip)))
                continue;
            Visit(*child, look, sheet);
        }
        if (!still) return;
        inStill_ = false;
        const RectTransform* rect = node.FindRect();
        if (!rect) return;
        Rect area = rect->WorldRect();
        if (look.clip) area = {glm::max(area.min, look.clip->min), glm::min(area.max, look.clip->max)};
        const std::size_t end = sheets_[sheet].graphics.size();
        if (end > first && area.min.x < area.max.x && area.min.y < area.max.y)
            sheets_[sheet].stills.push_back({still, first, end, area});
    }

    bool IsScrolledContent(const Node& node) {
        if (!scrollViews_) scrollViews_ = EnabledOfKind<ScrollView>();
        return std::ranges::any_of(*scrollViews_, [&](const ScrollView* view) { return view->content == &node; });
    }

    /// A row of a scrolled list that lies wholly outside the mask shows nothing: what a row draws keeps to its
    /// rectangle. Only a canvas with an order of its own, which leaves the mask, could show part of it.
    bool IsClippedOut(const Node& row, const Rect& clip) {
        const RectTransform* rect = row.FindRect();
        if (!rect) return false;
        const Rect bounds = rect->WorldRect();
        if (bounds.Size().x <= 0 || bounds.Size().y <= 0 || clip.Overlaps(bounds)) return false;
        if (!ownOrders_) {
            ownOrders_.emplace();
            for (const Canvas* canvas : EnabledOfKind<Canvas>()) {
                if (canvas->order && !IsOutermost(*canvas)) ownOrders_->push_back(&canvas->GetNode());
            }
        }
        return std::ranges::none_of(*ownOrders_, [&](const Node* canvas) { return canvas->IsWithin(row); });
    }

    std::vector<Sheet> sheets_;
    bool inStill_ = false;
    /// Looked up once a walk needs them.
    std::optional<std::vector<ScrollView*>> scrollViews_;
    /// The nodes of the nested canvases that have an order of their own.
    std::optional<std::vector<const Node*>> ownOrders_;
};

bool IsMaskedAway(const ShownGraphic& shown) {
    const std::optional<Rect>& clip = shown.look.clip;
    if (!clip) return false;
    if (clip->min.x >= clip->max.x || clip->min.y >= clip->max.y) return true;
    // A polygon, or a text without a size, reaches beyond its rectangle.
    const Rect bounds = shown.graphic->GetNode().GetRect().WorldRect();
    return bounds.Size().x > 0 && bounds.Size().y > 0 && !clip->Overlaps(bounds);
}

void DrawAll(const std::vector<ShownGraphic>& graphics, Painter& painter, std::span<const StillSpan> stills = {}) {
    auto still = stills.begin();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
        if (still != stills.end() && still->first == i) painter.BeginStill(still->view, still->area);
        const ShownGraphic& shown = graphics[i];
        if (shown.look.tint.a > 0 && !IsMaskedAway(shown)) {
            painter.SetClip(shown.look.clip);
            shown.graphic->Draw(painter, shown.look);
        }
        if (still != stills.end() && still->end == i + 1) {
            painter.EndStill();
            ++still;
        }
    }
    painter.SetClip(std::nullopt);
}

}  // namespace

void Graphic::Describe(Schema<Graphic>& schema) {
    schema.Field("color", &Graphic::color_);
    schema.Field("catches", &Graphic::catchesPointer);
    schema.Field("blend", &Graphic::blend);
    schema.Method("SetColor", &Graphic::SetColor);
}

Affine Graphic::Placement(const Look& look) const {
    Affine placement = GetNode().LocalToWorld();
    placement.origin += ToVec3(look.nudge);
    return placement;
}

void CanvasGroup::Describe(Schema<CanvasGroup>& schema) {
    schema.Field("alpha", &CanvasGroup::alpha);
    schema.Field("catches", &CanvasGroup::catchesPointer);
}

void CanvasGroup::Restyle(Look& look) const {
    look.tint.a *= Clamp01(alpha);
    look.catchesPointer &= catchesPointer;
}

void Mask::Restyle(Look& look) const {
    const Rect own = GetNode().GetRect().WorldRect();
    look.clip = look.clip ? Rect{glm::max(own.min, look.clip->min), glm::min(own.max, look.clip->max)} : own;
}

void Canvas::Describe(Schema<Canvas>& schema) {
    schema.Field("order", &Canvas::order);
}

// A nested canvas that is drawn smaller or larger than the one around it, such as one that a HeightFitter shrinks, has
// as many more or fewer pixels to its unit.
float Canvas::ScaleFactor() const {
    const Node* parent = GetNode().Parent();
    if (const Canvas* outer = parent ? parent->GetInParents<Canvas>() : nullptr) {
        const float outerScale = std::abs(outer->GetNode().WorldScale().x);
        const float ownScale = std::abs(GetNode().WorldScale().x);
        return outerScale > 0 ? outer->ScaleFactor() * ownScale / outerScale : outer->ScaleFactor();
    }
    const auto* scaler = GetNode().Get<CanvasScaler>();
    return scaler ? scaler->FactorFor(Screen::Size()) : 1;
}

void Canvas::Fit() {
    if (!IsOutermost(*this)) return;
    const float factor = ScaleFactor();
    Node& node = GetNode();
    node.GetRect().SetPivot({0.5f, 0.5f});
    node.GetRect().SetSize(Screen::Size() / factor);
    node.SetLocalScale({factor, factor, 1});
    node.SetPosition(ToVec3(Screen::Size() * 0.5f));
}

void Canvas::OnEnabled() {
    if (!IsOutermost(*this)) return;
    Global<OutermostCanvases>().list.push_back(this);
    Fit();
}

void Canvas::OnDisabled() {
    std::erase(Global<OutermostCanvases>().list, this);
}

void Canvas::OnParentChanged() {
    OnDisabled();
    if (IsActiveAndEnabled()) OnEnabled();
}

void CanvasScaler::Describe(Schema<CanvasScaler>& schema) {
    schema.Field("reference", &CanvasScaler::reference_);
    schema.Field("match", &CanvasScaler::match_);
}

void CanvasScaler::Set(Vec2 reference, float match) {
    reference_ = reference;
    match_ = match;
    if (auto* canvas = GetNode().Get<Canvas>()) canvas->Fit();
}

float CanvasScaler::FactorFor(Vec2 screenSize) const {
    const Vec2 ratio = glm::max(screenSize, Vec2(1)) / reference_;
    const float weight = Clamp01(match_);
    return std::pow(ratio.x, 1 - weight) * std::pow(ratio.y, weight);
}

WorldCanvas::WorldCanvas() {
    SetSortingLayer(SortingLayer::UI);
}

void WorldCanvas::Draw(Painter& painter) {
    Collector collector;
    collector.AddTree(GetNode(), 0);
    DrawAll(collector.BackToFront(), painter);
}

std::vector<ShownGraphic> ShownGraphics() {
    Collector collector;
    for (const Canvas* canvas : Global<OutermostCanvases>().list) collector.AddTree(canvas->GetNode(), 0);
    return collector.BackToFront();
}

void FitCanvases() {
    for (Canvas* canvas : Global<OutermostCanvases>().list) canvas->Fit();
}

void PaintAsShown(const Node& top, Painter& painter) {
    Collector collector;
    collector.AddTree(top, 0);
    std::vector<ShownGraphic> graphics = collector.BackToFront();
    // A window that fades in is clear until it begins to: it is painted as it will be seen.
    for (ShownGraphic& shown : graphics) {
        if (shown.look.tint.a <= 0) shown.look.tint.a = 1;
    }
    DrawAll(graphics, painter);
}

void DrawCanvases(Painter& painter) {
    Collector collector;
    for (const Canvas* canvas : Global<OutermostCanvases>().list) collector.AddTree(canvas->GetNode(), 0);
    std::vector<StillSpan> stills;
    const std::vector<ShownGraphic> graphics = collector.BackToFront(&stills);
    DrawAll(graphics, painter, stills);
}

}  // namespace engine
