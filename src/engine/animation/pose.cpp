/*
 * Lets clips drive the properties of a node tree and gives them back afterwards. Each channel in
 * use is resolved once to a grip, a setter together with the key value that means rest, and is
 * kept in a list. `Begin` gives the list the curves of a new clip, `Apply` evaluates, blends and
 * writes them, and channels that no curve wants are dropped once the blend is over. `Release` ends
 * the hold at once.
 */
#include "engine/animation/pose.h"

#include <algorithm>

#include "engine/base/strings.h"
#include "engine/canvas/graphic.h"
#include "engine/render/appearance.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

using Grip = Pose::Grip;

/// "." is the root, and each name is searched below the node found so far.
Node* FindAnimatedNode(Node& root, std::string_view path) {
    Node* node = &root;
    for (const std::string& name : Split(path, '/')) {
        // Once a name is not found, the node stays null through the remaining names.
        if (node && name != ".") node = node->Find(name);
    }
    return node;
}

/// A setter that does nothing once its subject is gone.
template <class T, class Set>
Grip GripOn(T& subject, float rest, Set set) {
    return {rest, [weak = Ref<T>(&subject), set](float value) {
                if (T* alive = weak.Get()) set(*alive, value);
            }};
}

// Changes one component of a copy, so a setter leaves the other axes as they are at that moment.
template <class Vector>
Vector WithAxis(Vector vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

// The position at the time of the grip is captured, and keys are offsets from it: at rest 3, a key
// of 2 gives 5. A node with a rect moves by its anchored position instead.
Grip GripOffset(Node& node, int axis) {
    if (const RectTransform* rect = node.FindRect()) {
        return GripOn(node, 0, [axis, rest = rect->AnchoredPosition()[axis]](Node& moved, float offset) {
            moved.GetRect().SetAnchoredPosition(WithAxis(moved.GetRect().AnchoredPosition(), axis, rest + offset));
        });
    }
    return GripOn(node, 0, [axis, rest = node.LocalPosition()[axis]](Node& moved, float offset) {
        moved.SetLocalPosition(WithAxis(moved.LocalPosition(), axis, rest + offset));
    });
}

Grip GripAngle(Node& node) {
    return GripOn(node, 0, [rest = node.LocalAngles().z](Node& turned, float degrees) {
        turned.SetLocalAngles(ToVec3(turned.LocalAngles(), rest + degrees));
    });
}

// The factor multiplies the captured scale, so a node mirrored with -1 stays mirrored: a factor of
// 1.2 gives -1.2.
Grip GripScale(Node& node, int axis) {
    return GripOn(node, 1, [axis, rest = node.LocalScale()[axis]](Node& scaled, float factor) {
        scaled.SetLocalScale(WithAxis(scaled.LocalScale(), axis, rest * factor));
    });
}

/// Takes the node's own colour, or without one all those below it.
Grip GripColor(Node& node, float Color::* part) {
    Tintable* own = node.Get<Tintable>();
    std::vector<std::pair<Ref<Tintable>, float>> rests;
    // Inactive nodes are included, since they may be shown while the grip is held.
    for (Tintable* subject : own ? std::vector{own} : node.GetAllInChildren<Tintable>(Inactive::Include)) {
        rests.emplace_back(subject, subject->GetColor().*part);
    }
    // What rests invisible is there to be faded in.
    const bool restsInvisible = own && part == &Color::a && own->GetColor().a == 0;
    // A rest alpha of 0 would make every product 0. Taking 1 as the full value and 0 as the rest
    // factor lets a key of 0.5 give an alpha of 0.5.
    if (restsInvisible) rests.front().second = 1;

    return {restsInvisible ? 0.0f : 1.0f, [rests = std::move(rests), part](float factor) {
                for (const auto& [subject, rest] : rests) {
                    if (!subject) continue;
                    // The colour is read afresh, so channels for other parts of it do not undo
                    // each other.
                    Color color = subject->GetColor();
                    color.*part = Clamp01(rest * factor);
                    subject->SetColor(color);
                }
            }};
}

Grip GripOpacity(Node& node) {
    CanvasGroup* group = node.Get<CanvasGroup>();
    if (!group) return GripColor(node, &Color::a);
    const bool restsInvisible = group->alpha == 0;
    return GripOn(*group, restsInvisible ? 0 : 1,
                  [full = restsInvisible ? 1 : group->alpha](CanvasGroup& faded, float factor) {
                      faded.alpha = Clamp01(full * factor);
                  });
}

Grip GripSprite(Node& node, const ChannelTable& table) {
    constexpr float kRestSprite = -1;
    SpriteHolder* holder = node.Get<SpriteHolder>();
    // A grip without a setter tells `Hold` that there is nothing to animate.
    if (!holder) return {};
    // The table is captured by reference; the pose that owns the grip also shares ownership of the
    // table.
    return GripOn(*holder, kRestSprite, [&table, rest = holder->GetSprite()](SpriteHolder& shown, float index) {
        // The cast is unchecked, so `sprites` must hold nothing but Sprite assets.
        const auto sprite = index < 0 ? rest : std::static_pointer_cast<Sprite>(table.sprites[TruncToInt(index)]);
        if (sprite != shown.GetSprite()) shown.SetSprite(sprite);
    });
}

Grip GripActive(Node& node) {
    return GripOn(node, node.IsActiveSelf() ? 1 : 0, [](Node& shown, float active) { shown.SetActive(active != 0); });
}

Grip GripField(const Node& node, const Channel& channel) {
    for (Component* component : node.Components()) {
        if (!component->GetClass().IsOrInherits(channel.className)) continue;
        // A dynamic_cast to void* gives the address of the complete object, whichever base the
        // pointer had.
        void* owner = dynamic_cast<void*>(component);
        const FieldInfo* info = component->GetClass().FindField(channel.field, owner);
        auto* field = static_cast<float*>(info->locate(owner, info->member));
        // The raw field pointer lives only as long as the component, whose weak reference `GripOn`
        // checks before each write.
        return GripOn(*component, *field, [field](Component&, float value) { *field = value; });
    }
    return {};
}

Grip TakeGrip(Node& node, const Channel& channel, const ChannelTable& table) {
    switch (channel.property) {
        case Property::X: return GripOffset(node, 0);
        case Property::Y: return GripOffset(node, 1);
        case Property::Angle: return GripAngle(node);
        case Property::ScaleX: return GripScale(node, 0);
        case Property::ScaleY: return GripScale(node, 1);
        case Property::Red: return GripColor(node, &Color::r);
        case Property::Green: return GripColor(node, &Color::g);
        case Property::Blue: return GripColor(node, &Color::b);
        case Property::Alpha: return GripOpacity(node);
        case Property::Sprite: return GripSprite(node, table);
        case Property::Active: return GripActive(node);
        case Property::Field: return GripField(node, channel);
    }
    return {};
}

}  // namespace

Pose::Pose(Node& root, std::shared_ptr<const ChannelTable> table) : root_(&root), table_(std::move(table)) {}

void Pose::Begin(std::span<const ChannelCurve> curves, float blendSeconds) {
    blendLeft_ = blendSeconds_ = blendSeconds;
    for (Held& held : held_) {
        held.curve = nullptr;
        // Starts from the value last shown, even in the middle of an earlier blend, so that the
        // change does not jump.
        held.blendFrom = held.value;
    }
    for (const auto& [channel, curve] : curves) {
        // The pointer is used at once, because the next `Hold` may move the list.
        if (Held* held = Hold(channel)) held->curve = &curve;
    }
}

Pose::Held* Pose::Hold(std::size_t channel) {
    const auto found = std::ranges::find(held_, channel, &Held::channel);
    // A held channel must keep its grip: a new one would record the animated value as the rest
    // value.
    if (found != held_.end()) return &*found;

    const Channel& wanted = table_->channels[channel];
    Node* node = root_ ? FindAnimatedNode(*root_, wanted.path) : nullptr;
    Grip grip = node ? TakeGrip(*node, wanted, *table_) : Grip();
    if (!grip.set) return nullptr;
    const float rest = grip.rest;
    // Value and blend start are both at rest, so a newly held channel blends in from there.
    return &held_.emplace_back(Held{channel, std::move(grip), nullptr, rest, rest});
}

void Pose::Apply(float time, float seconds) {
    blendLeft_ = std::max(0.0f, blendLeft_ - seconds);
    // Showing or hiding a node runs hooks, which may change the list.
    for (std::size_t i = 0; i < held_.size(); ++i) {
        Held& held = held_[i];
        const float target = held.curve ? held.curve->At(time) : held.grip.rest;
        held.value = IsBlending() ? Blended(held, target) : target;
        held.grip.set(held.value);
    }
    // Those without a curve have just been set to their rest value in the loop, so they can be let
    // go.
    if (!IsBlending()) std::erase_if(held_, [](const Held& held) { return !held.curve; });
}

// Called only while blending, so `blendSeconds_` is above 0. The old share falls from 1 to 0: with
// 0.1 of 0.4 seconds left it is 0.15625.
float Pose::Blended(const Held& held, float target) const {
    const float oldShare = glm::smoothstep(0.0f, blendSeconds_, blendLeft_);
    switch (table_->channels[held.channel].property) {
        // A sprite index or an on/off value has nothing in between, so it switches at once.
        case Property::Sprite:
        case Property::Active: return target;
        case Property::Angle: return target + DeltaDegrees(target, held.blendFrom) * oldShare;
        default: return Lerp(target, held.blendFrom, oldShare);
    }
}

void Pose::Release() {
    blendLeft_ = 0;
    // The list is emptied before the setters run, so a hook that reaches this pose does not change
    // the list being walked.
    for (const Held& held : std::exchange(held_, {})) held.grip.set(held.grip.rest);
}

}  // namespace engine
