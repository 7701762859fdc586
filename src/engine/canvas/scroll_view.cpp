/*
 * Moves a content node inside its viewport by setting its anchored position. Drag and wheel move
 * it at once through MoveBy, which holds it to the ends. Once layouts are done, Settle turns the
 * drag into a speed or lets the content glide, limits it again, places the thumb and reports a
 * changed position; it has to follow the layouts, because the ends depend on the content's size. A
 * press or drag on the ScrollBar sets the position directly and ends the glide along that axis.
 */
#include "engine/canvas/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/layout.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

/// Lengths below this are rounding, not something to scroll through.
constexpr float kTolerance = 0.01f;
/// The share of its speed that a glide has left after a second, and the speed at which it ends.
constexpr float kGlideKept = 0.02f;
constexpr float kSlowestGlide = 20;
/// How much each frame of a drag counts towards the speed at its end.
constexpr float kSpeedSmoothing = 0.3f;
constexpr float kShortestThumb = 0.1f;

/// The axis along which a scroll view's thumb moves.
int BarAxis(const ScrollView& view) {
    return view.vertical ? 1 : 0;
}

}  // namespace

void ScrollView::Describe(Schema<ScrollView>& schema) {
    schema.Field("viewport", &ScrollView::viewport);
    schema.Field("content", &ScrollView::content);
    schema.Field("thumb", &ScrollView::thumb);
    schema.Field("horizontal", &ScrollView::horizontal);
    schema.Field("vertical", &ScrollView::vertical);
    schema.Field("wheelStep", &ScrollView::wheelStep);
}

// In the viewport's space, which holds because content is its direct child. Scale counts, rotation
// does not.
Rect ScrollView::ContentBounds() const {
    const Rect local = content->GetRect().LocalRect();
    const Vec2 position(content->LocalPosition()), scale(content->LocalScale());
    return {position + local.min * scale, position + local.max * scale};
}

// Zero while either node is missing, so TakesDrags says no and PositionOn reads as at rest; below
// zero for content smaller than the viewport.
Vec2 ScrollView::Excess() const {
    return viewport && content ? ContentBounds().Size() - viewport->GetRect().Size() : Vec2();
}

// With a viewport from 0 to 300 and content from -200 to 300, the excess is 200 and the position
// (0 + 200) / 200 = 1, the top. Content that fits reads as 0 across, the left, and 1 upwards, the
// top.
float ScrollView::PositionOn(int axis) const {
    const float excess = Excess()[axis];
    if (excess < kTolerance) return static_cast<float>(axis);
    return (viewport->GetRect().LocalRect().min[axis] - ContentBounds().min[axis]) / excess;
}

void ScrollView::ScrollTo(float position, int axis) {
    if (!viewport || !content) return;
    // Content changed earlier in the frame may have its new size only after this.
    UpdateLayouts();
    const Vec2 now = content->GetRect().AnchoredPosition();
    Vec2 wanted = now;
    const float excess = Excess()[axis];
    if (excess < kTolerance) {
        wanted[axis] = Limited(now)[axis];
    } else {
        // Straight from the edges rather than through the share scrolled, so that an end lands where the content's
        // edge meets the viewport's, to the last bit.
        wanted[axis] +=
            viewport->GetRect().LocalRect().min[axis] - ContentBounds().min[axis] - Clamp01(position) * excess;
    }
    content->GetRect().SetAnchoredPosition(wanted);
    velocity_[axis] = 0;
}

// Here scrolled is how far the viewport's lower edge lies above the content's at the asked
// position. With an excess of 200 and scrolled at 230, the position rises by 30. For smaller
// content the excess is negative: at -100 with a pivot of 1, allowed is -100, which brings the
// upper edges together.
Vec2 ScrollView::Limited(Vec2 position) const {
    const RectTransform& rect = content->GetRect();
    const Vec2 excess = Excess();
    const Vec2 scrolled =
        viewport->GetRect().LocalRect().min - ContentBounds().min - (position - rect.AnchoredPosition());
    for (int axis = 0; axis < 2; ++axis) {
        const float allowed =
            excess[axis] > 0 ? std::clamp(scrolled[axis], 0.0f, excess[axis]) : excess[axis] * rect.Pivot()[axis];
        if (Directions()[axis] > 0 && std::abs(scrolled[axis] - allowed) > kTolerance) {
            position[axis] += scrolled[axis] - allowed;
        }
    }
    return position;
}

void ScrollView::SetContentAnchoredPosition(Vec2 position) {
    content->GetRect().SetAnchoredPosition(position);
}

// Needs both nodes: OnDrag and Settle check for them, and OnWheel does so through TakesDrags.
void ScrollView::MoveBy(Vec2 step) {
    SetContentAnchoredPosition(Limited(content->GetRect().AnchoredPosition() + step * Directions()));
}

bool ScrollView::TakesDrags() const {
    const Vec2 range = Excess() * Directions();
    return range.x > kTolerance || range.y > kTolerance;
}

void ScrollView::OnDragStart(const PointerEvent& event) {
    if (!event.IsPrimary()) return;
    dragging_ = true;
    // Counts from where the press began, so the first drag makes up for the pixels spent on
    // reaching the threshold.
    lastPointer_ = event.pressPosition;
    velocity_ = {};
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!dragging_ || !event.IsPrimary() || !viewport || !content) return;
    const Vec2 pixels = event.position - std::exchange(lastPointer_, event.position);
    const Vec2 step(viewport->LocalToWorld().Inverse().Vector(ToVec3(pixels)));
    draggedThisFrame_ += step;
    MoveBy(step);
}

void ScrollView::OnDragEnd(const PointerEvent& event) {
    if (event.IsPrimary()) dragging_ = false;
}

bool ScrollView::OnWheel(float notches) {
    // A view with something to scroll uses the turn up even at its end, so a view around it stays
    // put.
    if (wheelStep == 0 || !TakesDrags()) return false;
    velocity_ = {};
    MoveBy((vertical ? Vec2(0, -notches) : Vec2(notches, 0)) * wheelStep);
    return true;
}

void ScrollView::OnEnabled() {
    laidOut_.Add(OnLaidOut, this, &ScrollView::Settle);
}

void ScrollView::OnDisabled() {
    laidOut_.Clear();
    dragging_ = false;
    velocity_ = {};
}

void ScrollView::Settle() {
    if (!viewport || !content) return;
    const float seconds = Time::UnscaledDelta();
    const Vec2 dragged = std::exchange(draggedThisFrame_, {});
    if (dragging_) {
        // From rest, two frames of 10 units in 0.02 seconds, 500 a second, bring the speed to 150
        // and then 255. Frames without a move pull it down, so a pointer held still before the
        // release leaves little glide.
        if (seconds > 0) velocity_ = Lerp(velocity_, dragged / seconds, kSpeedSmoothing);
    } else if (glm::length(velocity_) > kSlowestGlide) {
        MoveBy(velocity_ * seconds);
        // The power keeps the loss independent of the frame rate: two steps of half a second also
        // leave 0.02 of the speed.
        velocity_ *= std::pow(kGlideKept, seconds);
    }
    content->GetRect().SetAnchoredPosition(Limited(content->GetRect().AnchoredPosition()));
    if (thumb) ShowThumb();

    const Vec2 position{HorizontalPosition(), VerticalPosition()};
    if (position != std::exchange(reported_, position)) onScrolled(position);
}

void ScrollView::ShowThumb() {
    const int axis = BarAxis(*this);
    const bool scrolls = Excess()[axis] > kTolerance;
    thumb->Parent()->SetActive(scrolls);
    if (!scrolls) return;
    // With 300 of 500 in view the share is 0.6; at position 1 the thumb spans 0.4 to 1 of its
    // parent.
    const float share = std::max(viewport->GetRect().Size()[axis] / ContentBounds().Size()[axis], kShortestThumb);
    Vec2 min(0), max(1);
    min[axis] = Clamp01(PositionOn(axis)) * (1 - share);
    max[axis] = min[axis] + share;
    thumb->GetRect().SetAnchors(min, max);
}

void ScrollBar::OnPointerDown(const PointerEvent& event) {
    const auto* view = GetNode().GetInParents<ScrollView>();
    if (!view || !view->thumb) return;
    const Rect thumb = view->thumb->GetRect().WorldRect();
    const int axis = BarAxis(*view);
    const bool onThumb = event.position[axis] >= thumb.min[axis] && event.position[axis] <= thumb.max[axis];
    // For a press beside the thumb the grip is zero, and OnDrag brings the thumb's middle to the
    // pointer.
    grip_ = onThumb ? event.position - thumb.Center() : Vec2();
    OnDrag(event);
}

void ScrollBar::OnDrag(const PointerEvent& event) {
    auto* view = GetNode().GetInParents<ScrollView>();
    if (!view || !view->thumb || !event.IsPrimary()) return;
    const int axis = BarAxis(*view);
    const Rect track = GetNode().GetRect().WorldRect();
    const float length = view->thumb->GetRect().WorldRect().Size()[axis];
    const float travel = track.Size()[axis] - length;
    if (travel <= 0) return;
    // On a track of 200 with a thumb of 60, a pointer 100 along and no grip gives (100 - 30) / 140
    // = 0.5. ScrollTo clamps what goes beyond the ends.
    const float position = ((event.position - grip_ - track.min)[axis] - length / 2) / travel;
    view->vertical ? view->SetVerticalPosition(position) : view->SetHorizontalPosition(position);
}

}  // namespace engine
