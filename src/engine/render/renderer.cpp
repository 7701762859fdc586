/*
 * Keeps the enabled renderers in a list, works out their bounds only when asked, and draws those
 * in view in sorted order. A renderer holds its slot in the list, and a change of its shape or
 * place marks that slot stale until someone reads the bounds. Sorting groups take no slot: they
 * are queued in place of their members and draw them in turn. DrawnArea builds on the same slots
 * to give the box around all that is shown below a node, and uses version numbers to tell when
 * what it remembers no longer holds.
 */
#include "engine/render/renderer.h"

#include "engine/base/globals.h"
#include "engine/render/painter.h"
#include "engine/render/renderer_list.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

// Stands in for bounds not yet worked out, so that a stale renderer passes the first overlap test
// and gets its real bounds then.
const Rect kEverywhere{Vec2(-kLargestFloat), Vec2(kLargestFloat)};
/// Whatever has a lower z is behind the camera.
constexpr float kNearestDepth = -50;

// DrawnArea gathers its renderers again whenever this differs from the value it noted.
std::uint64_t shownVersion = 1;
/// The last value given to a watched node; apart from shownVersion, which the pictures shown elsewhere leave alone.
std::uint64_t underVersion = 0;

}  // namespace

std::uint64_t RendererList::ShownVersion() {
    return shownVersion;
}

void RendererList::NoteShownChange() {
    ++shownVersion;
}

// Gives the node's place in versions_, the same one for everyone who watches that node. A freed
// place is used again, but with a new number, so that a version remembered from its former node
// never matches.
int RendererList::Watch(const Node& node) {
    const auto [found, isNew] = watched_.try_emplace(&node, 0);
    if (!isNew) return found->second;
    if (freeVersions_.empty()) {
        found->second = static_cast<int>(versions_.size());
        versions_.push_back(0);
    } else {
        found->second = freeVersions_.back();
        freeVersions_.pop_back();
    }
    versions_[static_cast<std::size_t>(found->second)] = ++underVersion;
    return found->second;
}

std::uint64_t RendererList::VersionAt(int place) const {
    // Watched places hold numbers from 1 up, so 0 matches none of them.
    return place >= 0 && place < static_cast<int>(versions_.size()) ? versions_[static_cast<std::size_t>(place)] : 0;
}

// Watchers are not counted, so this ends the watch for all of them. The new number makes another
// DrawnArea on the same node gather again, which watches it anew.
void RendererList::Unwatch(const Node& node) {
    const auto found = watched_.find(&node);
    if (found == watched_.end()) return;
    versions_[static_cast<std::size_t>(found->second)] = ++underVersion;
    freeVersions_.push_back(found->second);
    watched_.erase(found);
}

void RendererList::NoteShownUnder(const Renderer& renderer) {
    if (watched_.empty()) return;
    // Each watched node from the renderer's own up to the root has the renderer below it, so each
    // gets a new number.
    for (const Node* node = &renderer.GetNode(); node; node = node->Parent()) {
        const auto found = watched_.find(node);
        if (found != watched_.end()) versions_[static_cast<std::size_t>(found->second)] = ++underVersion;
    }
}

void RendererList::Add(Renderer& renderer) {
    NoteShownUnder(renderer);
    // The slot is the index into both entries_ and bounds_, which must stay the same length and
    // order.
    renderer.slot_ = static_cast<int>(entries_.size());
    entries_.push_back({&renderer, true, 0});
    bounds_.push_back(kEverywhere);
}

void RendererList::Remove(Renderer& renderer) {
    const int slot = renderer.slot_;
    if (slot < 0) return;
    NoteShownUnder(renderer);
    // The last entry fills the gap, so that nothing else shifts: of five entries, removing slot 1
    // moves slot 4 there. Slots noted elsewhere for the moved renderer are then wrong, which is
    // why its watchers are told too.
    entries_[slot] = entries_.back();
    bounds_[slot] = bounds_.back();
    entries_[slot].renderer->slot_ = slot;
    // The last of the list has come into the freed place.
    if (entries_[slot].renderer != &renderer) NoteShownUnder(*entries_[slot].renderer);
    entries_.pop_back();
    bounds_.pop_back();
    // Comes last, as a renderer that was itself at the end has just been given its old slot again.
    renderer.slot_ = -1;
}

// The renderer must be in the list. A mere move leaves the shape count alone, by which DrawnArea
// tells that it can shift its box instead of working it out again.
void RendererList::InvalidateBounds(const Renderer& renderer, bool reshaped) {
    Entry& entry = entries_[renderer.slot_];
    entry.stale = true;
    if (reshaped) ++entry.shape;
    bounds_[renderer.slot_] = kEverywhere;
}

Rect RendererList::KeptBounds(int slot) {
    Entry& entry = entries_[slot];
    if (std::exchange(entry.stale, false)) bounds_[slot] = entry.renderer->WorldBounds();
    return bounds_[slot];
}

void RendererList::Draw(Painter& painter) {
    const Rect view = painter.View();
    // The ground is painted a little beyond the view, for the backdrop that holds it.
    const Rect groundView = painter.GroundView();
    // Marks this round of queuing, so that Enqueue takes a group once, however many of its members
    // are in view.
    ++pass_;
    queue_.clear();
    for (std::size_t slot = 0; slot < bounds_.size(); ++slot) {
        // Looks at the bounds alone first, so that renderers far off cost no more than this. Stale
        // ones pass, have their bounds worked out, and are tested again below.
        if (!bounds_[slot].Overlaps(groundView)) continue;
        Entry& entry = entries_[slot];
        if (std::exchange(entry.stale, false)) bounds_[slot] = entry.renderer->WorldBounds();
        if (bounds_[slot].Overlaps(view) ||
            (bounds_[slot].Overlaps(groundView) && entry.renderer->sortingLayer_ == SortingLayer::Ground)) {
            Enqueue(*entry.renderer);
        }
    }
    std::sort(queue_.begin(), queue_.end(), [](const Queued& a, const Queued& b) {
        // Layer and order rise, while y falls, hence the swapped a.y and b.y: of two at y 3 and y
        // 1, the one at 3 is drawn first and the other over it. The earlier born goes first among
        // equals.
        return std::tie(a.layer, a.order, b.y, a.birth) < std::tie(b.layer, b.order, a.y, b.birth);
    });
    painter.BeginGround();
    for (const Queued& queued : queue_) {
        if (queued.layer == SortingLayer::Ground) {
            painter.GroundPart(queued.renderer);
        } else {
            // Reached for every renderer off the ground, so EndGround must bear being called
            // repeatedly.
            painter.EndGround();
        }
        Guarded(queued.renderer, [&] { queued.renderer->Draw(painter); });
        // Keeps a clip that one renderer has set from cutting the next.
        painter.SetClip(std::nullopt);
    }
    painter.EndGround();
}

// Comes in the order of the slots, which is not the order of drawing and changes as renderers are
// removed.
std::vector<Renderer*> RendererList::Meeting(const Rect& area) {
    std::vector<Renderer*> list;
    for (std::size_t slot = 0; slot < bounds_.size(); ++slot) {
        if (!bounds_[slot].Overlaps(area)) continue;
        Entry& entry = entries_[slot];
        if (std::exchange(entry.stale, false)) bounds_[slot] = entry.renderer->WorldBounds();
        if (bounds_[slot].Overlaps(area)) list.push_back(entry.renderer);
    }
    return list;
}

std::vector<Renderer*> RenderersMeeting(const Rect& area) {
    return Global<RendererList>().Meeting(area);
}

// Compares the outermost groups in place of their members, as these are what the list sorts. Two
// members of one group therefore give false either way round.
bool DrawnOver(Renderer& upper, Renderer& lower) {
    const auto sortedAs = [](Renderer& renderer) -> Renderer& {
        Renderer* sorted = &renderer;
        while (SortingGroup* group = sorted->Group()) sorted = group;
        return *sorted;
    };
    const Renderer& a = sortedAs(upper);
    const Renderer& b = sortedAs(lower);
    const float ay = a.GetNode().Position().y;
    const float by = b.GetNode().Position().y;
    // The same order as the drawing's: a lower y is nearer the viewer and drawn later.
    return std::tie(b.sortingLayer_, b.order_, ay, b.birth_) < std::tie(a.sortingLayer_, a.order_, by, a.birth_);
}

void RendererList::Enqueue(Renderer& renderer) {
    // The mark is set before the checks below, so that a renderer they turn away is not tried
    // again in this pass.
    if (std::exchange(renderer.queuedInPass_, pass_) == pass_) return;
    if (SortingGroup* group = renderer.Group()) return Enqueue(*group);
    const Vec3 place = renderer.GetNode().Position();
    // A y that is not a number would leave the sort without a consistent order.
    if (std::isnan(place.y) || place.z < kNearestDepth) return;
    queue_.push_back({renderer.sortingLayer_, renderer.order_, place.y, renderer.birth_, &renderer});
}

void Renderer::Describe(Schema<Renderer>& schema) {
    schema.Field("sortingLayer", &Renderer::sortingLayer_);
    schema.Field("order", &Renderer::order_);
}

void Renderer::SetSortingLayer(SortingLayer layer) {
    sortingLayer_ = layer;
    // A renderer joins only groups of its own layer, so the groups found before may no longer
    // hold, for members as well as for a group itself.
    Global<RendererList>().InvalidateGroups();
}

Rect Renderer::WorldBounds() const {
    return kEverywhere;
}

// Each renderer remembers its index here, so that it is taken out without a search, the last one
// filling its place.
class SwitchedOffList {
public:
    void Add(Renderer& renderer) {
        renderer.switchedOffAt_ = static_cast<int>(list_.size());
        list_.push_back(&renderer);
    }
    void Remove(Renderer& renderer) {
        // A renderer that was in no list has -1, which becomes a huge number here and fails the
        // range check.
        const auto at = static_cast<std::size_t>(std::exchange(renderer.switchedOffAt_, -1));
        // One left over from a list since reset has no place in this one.
        if (at >= list_.size() || list_[at] != &renderer) return;
        Renderer* last = list_.back();
        list_.pop_back();
        if (last == &renderer) return;
        list_[at] = last;
        last->switchedOffAt_ = static_cast<int>(at);
    }
    const std::vector<Renderer*>& List() const { return list_; }

private:
    std::vector<Renderer*> list_;
};

const std::vector<Renderer*>& SwitchedOffRenderers() {
    return Global<SwitchedOffList>().List();
}

Renderer::~Renderer() {
    if (SwitchedOffList* list = FindGlobal<SwitchedOffList>(); list && switchedOffAt_ >= 0) list->Remove(*this);
}

void Renderer::OnSwitchedOffChanged() {
    // Does nothing when the list already agrees, so that no renderer is added twice.
    if (IsSwitchedOff() == (switchedOffAt_ >= 0)) return;
    SwitchedOffList& list = Global<SwitchedOffList>();
    if (IsSwitchedOff()) {
        list.Add(*this);
    } else {
        list.Remove(*this);
    }
}

Rect Renderer::KeptWorldBounds() const {
    return slot_ >= 0 ? Global<RendererList>().KeptBounds(slot_) : WorldBounds();
}

void Renderer::InvalidateBounds() {
    if (slot_ >= 0) Global<RendererList>().InvalidateBounds(*this, true);
}

Rect Renderer::BoundsOf(const Rect& local) const {
    return UprightBounds(local, GetNode().LocalToWorld());
}

Rect Renderer::UprightBounds(const Rect& local, const Affine& toFrame) {
    const Vec2 half = glm::abs(local.Size()) * 0.5f;
    // Adds up how far each half side reaches along the frame's axes. A rectangle of 2 by 1 turned
    // a quarter has halves 1 and 0.5 and reaches 0.5 across and 1 up.
    const Vec2 reach = glm::abs(Vec2(toFrame.x)) * half.x + glm::abs(Vec2(toFrame.y)) * half.y;
    const Vec2 center = toFrame.Point(local.Center());
    return {center - reach, center + reach};
}

void Renderer::OnCreated() {
    birth_ = Global<RendererList>().NextBirth();
    WatchTransform();
}

void Renderer::OnEnabled() {
    Global<RendererList>().Add(*this);
    // Makes the next Group() search the parents again.
    groupVersion_ = 0;
}

void Renderer::OnDisabled() {
    Global<RendererList>().Remove(*this);
}

void Renderer::OnParentChanged() {
    groupVersion_ = 0;
    RendererList::NoteShownChange();
}

void Renderer::OnTransformChanged() {
    if (slot_ >= 0) Global<RendererList>().InvalidateBounds(*this, false);
}

SortingGroup* Renderer::Group() {
    const int version = Global<RendererList>().GroupVersion();
    // The answer is kept until the version changes. A group found missing is remembered as well.
    if (std::exchange(groupVersion_, version) == version) return group_;
    // A group starts above its own node, as it would otherwise find itself.
    const Node* first = dynamic_cast<SortingGroup*>(this) ? GetNode().Parent() : &GetNode();
    for (const Node* node = first; node; node = node->Parent()) {
        group_ = node->Get<SortingGroup>();
        if (group_ && group_->IsActiveAndEnabled() && group_->sortingLayer_ == sortingLayer_) return group_;
    }
    return group_ = nullptr;
}

namespace {

bool IsShown(const Renderer& renderer) {
    return renderer.GetNode().IsActiveInHierarchy() && renderer.IsEnabled();
}

void Join(std::optional<Rect>& box, const Rect& rect) {
    box = box ? Rect{glm::min(box->min, rect.min), glm::max(box->max, rect.max)} : rect;
}

}  // namespace

DrawnArea::~DrawnArea() {
    if (RendererList* list = FindGlobal<RendererList>(); list && node_) list->Unwatch(*node_);
}

// The bounds kept in the list are good whenever they are not stale, as a move of a node reaches every renderer whose
// bounds were worked out since its last move. A renderer whose area was only moved keeps stale bounds, and so do the
// nodes on its way, so that the next move of the top node stops above them.
std::optional<Rect> DrawnArea::Of(const Node& node) {
    RendererList& list = Global<RendererList>();
    // Another node, a change in what is shown, or a renderer added or removed below the node makes
    // the slots noted earlier useless.
    if (&node != node_ || shown_ != RendererList::ShownVersion() || under_ != list.VersionAt(watched_)) {
        Gather(node, list);
    }
    std::optional<Rect> box;
    // With too many parts, or one without a slot, nothing is remembered and every call works out
    // all bounds.
    if (!kept_) {
        node.VisitInChildren<Renderer>([&](const Renderer& part) {
            if (IsShown(part)) Join(box, part.WorldBounds());
        });
        return box;
    }
    bool stale = false;
    for (int i = 0; i < count_ && !stale; ++i) stale = list.IsStale(slots_[i]);
    const Affine* topToWorld = stale && top_ ? &top_->LocalToWorld() : nullptr;
    if (topToWorld && OnlyMoved(*topToWorld)) {
        // Moved from where it was worked out, not step by step, so that a long walk gathers no rounding.
        if (!box_ || topToWorld->origin == at_.origin) return box_;
        // If the box was worked out with the top at x 10 and the top is now at 13, the box moves
        // by 3. The slots stay stale, and at_ stays as it was.
        const Vec2 by = Vec2(topToWorld->origin) - Vec2(at_.origin);
        return Rect{box_->min + by, box_->max + by};
    }
    for (int i = 0; i < count_; ++i) Join(box, list.KeptBounds(slots_[i]));
    // Only after something was stale, and only when the parts' bounds follow their nodes;
    // otherwise there is no top to measure from.
    if (topToWorld) Keep(box, *topToWorld);
    return box;
}

bool DrawnArea::OnlyMoved(const Affine& topToWorld) const {
    if (!known_) return false;
    const bool turned = topToWorld.x != at_.x || topToWorld.y != at_.y || topToWorld.z != at_.z;
    // A change in the top's axes is let pass only if the child below it was level and the top's
    // own scale is the same.
    if (turned && (!levelUnderTop_ || top_->LocalScale() != topScale_)) return false;
    const RendererList& list = Global<RendererList>();
    for (int i = 0; i < count_; ++i) {
        if (list.ShapeVersion(slots_[i]) != shapeVersions_[i]) return false;
    }
    return top_->WatchedPlaceVersion() == placeVersion_;
}

// Notes all that OnlyMoved compares, so the two must change together. When the node is itself the
// top there is no child below it, and any turn has the box worked out again.
void DrawnArea::Keep(const std::optional<Rect>& box, const Affine& topToWorld) {
    const RendererList& list = Global<RendererList>();
    for (int i = 0; i < count_; ++i) shapeVersions_[i] = list.ShapeVersion(slots_[i]);
    placeVersion_ = top_->WatchedPlaceVersion();
    levelUnderTop_ = underTop_ && underTop_->IsLevel();
    topScale_ = top_->LocalScale();
    box_ = box;
    at_ = topToWorld;
    known_ = true;
}

// A shown renderer is listed unless it draws through others, as a group does.
void DrawnArea::Gather(const Node& node, RendererList& list) {
    if (node_ && node_ != &node) list.Unwatch(*node_);
    node_ = &node;
    shown_ = RendererList::ShownVersion();
    // Watched before the version is read, as Watch may give the place a new number.
    watched_ = list.Watch(node);
    under_ = list.VersionAt(watched_);
    count_ = 0;
    kept_ = true;
    known_ = false;
    bool follows = true;
    node.VisitInChildren<Renderer>([&](const Renderer& part) {
        if (!IsShown(part)) return;
        // The limit also keeps count_ within the arrays of slots and shape versions.
        if (part.slot_ < 0 || count_ == kMostKept) {
            kept_ = false;
            return;
        }
        if (!part.BoundsMoveWithNode()) follows = false;
        slots_[count_++] = part.slot_;
    });
    top_ = nullptr;
    underTop_ = nullptr;
    // Without a top, Of never shifts the box, but joins the bounds kept in the list.
    if (!follows || !kept_) return;
    // Every node on the way from a renderer to the top, which is itself only moved, the renderer's own included.
    node.VisitInChildren<Renderer>([&](const Renderer& part) {
        if (!IsShown(part)) return;
        for (const Node* place = &part.GetNode(); place->Parent(); place = place->Parent()) place->WatchOwnPlace();
    });
    // Each way goes through the node, and so through the child of the top above it, unless the node is the top.
    for (top_ = &node; top_->Parent(); top_ = top_->Parent()) underTop_ = top_;
}

void SortingGroup::Draw(Painter& painter) {
    std::vector<Renderer*> members = GetNode().GetAllInChildren<Renderer>();
    // A renderer inside a nested group belongs to that one and is left to it, while the nested
    // group itself may be a member here.
    std::erase_if(members, [this](Renderer* part) { return !part->IsActiveAndEnabled() || part->Group() != this; });
    // Only the order counts within a group, not y; equal ones keep the order in which the tree
    // gives them.
    std::ranges::stable_sort(members, {}, &Renderer::SortingOrder);
    for (Renderer* member : members) member->Draw(painter);
}

void SortingGroup::OnCreated() {
    // Does not watch the transform, as a group keeps no bounds in the list; it is queued through
    // its members.
    birth_ = Global<RendererList>().NextBirth();
}

void SortingGroup::OnEnabled() {
    // Any renderer below may now belong to another group, so the groups found so far are all
    // dropped.
    Global<RendererList>().InvalidateGroups();
}

void SortingGroup::OnDisabled() {
    Global<RendererList>().InvalidateGroups();
}

void TintedRenderer::Describe(Schema<TintedRenderer>& schema) {
    schema.Inherit<Renderer>();
    schema.Field("color", &TintedRenderer::color_);
    schema.Field("blend", &TintedRenderer::blend);
}

}  // namespace engine
