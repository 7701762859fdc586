/*
 * Moves cameras after weighted targets and shakes them on top of that. Components enter a global
 * roster when they are created, and MoveCameras walks the rosters once a frame in a fixed order:
 * undo the last shake, follow, shake again. The follower therefore works from the resting place,
 * and the shake is an offset laid over its result. Targets blend in and out by a presence that
 * changes at a steady rate.
 */
#include "engine/render/camera_follow.h"

#include <algorithm>

#include "engine/base/globals.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/scene/registry.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

/// The living components of a class, oldest first.
template <class T>
struct Roster {
    static std::vector<Ref<T>>& List() {
        auto& members = Global<Roster>().members;
        // Each access first drops the members that have ended, so callers find living ones right
        // after it.
        std::erase(members, nullptr);
        return members;
    }

    template <class Visit>
    static void ForEachEnabled(Visit visit) {
        // Walks a copy, as a visit may create or end components and so change the roster; a member
        // can also end during the walk, hence the check for null.
        for (const Ref<T>& member : std::vector(List())) {
            if (member && member->IsActiveAndEnabled()) Guarded(member.Get(), [&] { visit(*member); });
        }
    }

    std::vector<Ref<T>> members;
};

float Approach(float from, float to, float smoothness, float seconds) {
    // The remaining distance shrinks exponentially, so the frame rate does not matter: towards a
    // fixed goal, two steps of 0.1 s end where one of 0.2 s does. After `smoothness` seconds about
    // 37% of the way is left.
    return smoothness > 0 ? to + (from - to) * std::exp(-seconds / smoothness) : to;
}

Vec2 Approach(Vec2 from, Vec2 to, Vec2 smoothness, float seconds) {
    return {Approach(from.x, to.x, smoothness.x, seconds), Approach(from.y, to.y, smoothness.y, seconds)};
}

}  // namespace

void CameraFollow::Describe(Schema<CameraFollow>& schema) {
    schema.Order(StartOrder::First);
    schema.Field("smoothness", &CameraFollow::smoothness);
}

CameraFollow* CameraFollow::Current() {
    if (!FindGlobal<Roster<CameraFollow>>()) return nullptr;
    const auto& cameras = Roster<CameraFollow>::List();
    return cameras.empty() ? nullptr : cameras.back().Get();
}

void CameraFollow::OnCreated() {
    Roster<CameraFollow>::List().push_back(this);
}

Camera* CameraFollow::GetCamera() const {
    return GetNode().Get<Camera>();
}

void CameraFollow::AddTarget(Node& target, Vec2 influence, float blendSeconds, Vec2 offset) {
    // A new target starts at presence 0, while a known one keeps what it has, so adding one that
    // is fading out turns it round without a jump: from 0.4 with a blend of 2 s the rate is 0.5,
    // and it is fully in after 1.2 s.
    auto found = std::ranges::find(targets_, Ref(&target), &Target::node);
    if (found == targets_.end()) found = targets_.insert(found, {.node = &target, .presence = 0});
    const bool blends = blendSeconds > 0;
    *found = {&target, influence, offset, blends ? found->presence : 1, blends ? 1 / blendSeconds : 0};
}

void CameraFollow::RemoveTarget(const Node& target, float blendSeconds) {
    const auto found = std::ranges::find_if(targets_, [&](const Target& held) { return held.node == &target; });
    if (found == targets_.end()) return;
    if (blendSeconds > 0) {
        // A negative rate marks it as leaving, and BlendTargets erases it once its presence is 0.
        // The rate is that of a full fade, so from presence 0.5 a blend of 2 s takes only 1 s.
        found->rate = -1 / blendSeconds;
    } else {
        targets_.erase(found);
    }
}

Node* CameraFollow::FirstTarget() const {
    const auto found = std::ranges::find_if(targets_, [](const Target& target) { return bool(target.node); });
    return found == targets_.end() ? nullptr : found->node.Get();
}

void CameraFollow::SnapTo(Vec2 position) {
    GetNode().SetPosition(ToVec3(position, GetNode().Position().z));
}

void CameraFollow::Step(float seconds) {
    // Has to come first: it also erases targets whose node has ended, and Follow reads each node
    // without a check.
    BlendTargets(seconds);
    Follow(seconds);
    Resize(seconds);
}

void CameraFollow::BlendTargets(float seconds) {
    // The clamp ends on exactly 0, which the comparison below relies on.
    for (Target& target : targets_) target.presence = Clamp01(target.presence + target.rate * seconds);
    std::erase_if(targets_,
                  [](const Target& target) { return !target.node || (target.rate < 0 && target.presence == 0); });
}

void CameraFollow::Follow(float seconds) {
    Vec2 sum;
    Vec2 total;
    for (const Target& target : targets_) {
        // Each axis is weighed by itself. Targets at x 0 and 10 with presence 1 and 0.5 give 5 /
        // 1.5, about 3.33. A lone target keeps its full pull while it fades, since its presence
        // cancels out.
        const Vec2 weight = target.influence * target.presence;
        sum += (Vec2(target.node->Position()) + target.offset) * weight;
        total += weight;
    }
    const Vec2 position = GetNode().Position();
    // An axis without weight keeps its present position, which also avoids dividing by zero.
    const Vec2 centre{total.x > 0 ? sum.x / total.x : position.x, total.y > 0 ? sum.y / total.y : position.y};
    SnapTo(Approach(position, centre, smoothness, seconds));
}

void CameraFollow::Resize(float seconds) {
    Camera* camera = GetCamera();
    if (!camera) return;
    // A copy again, as an override may add or remove others when asked. Each is given the size
    // that the one before it left.
    for (const Ref<SizeOverride>& sizeOverride : std::vector(sizeOverrides_)) {
        if (sizeOverride) camera->size = sizeOverride->OverrideSize(seconds, camera->size);
    }
}

void CameraFollow::AddSizeOverride(SizeOverride& sizeOverride) {
    // Prevents a second entry, and clears ended ones before the search below reads the order
    // through the held Refs.
    RemoveSizeOverride(sizeOverride);
    const auto place = std::ranges::upper_bound(sizeOverrides_, sizeOverride.SizeOrder(), {}, &SizeOverride::SizeOrder);
    sizeOverrides_.insert(place, &sizeOverride);
}

void CameraFollow::RemoveSizeOverride(const SizeOverride& sizeOverride) {
    std::erase_if(sizeOverrides_, [&](const Ref<SizeOverride>& held) { return !held || held == &sizeOverride; });
}

void CameraShake::OnCreated() {
    Roster<CameraShake>::List().push_back(this);
}

void CameraShake::Shake(const ShakeSettings& settings) {
    Stop();
    settings_ = settings;
    elapsed_ = 0;

    Random random = Random::Fresh();
    // Two swings for each to and fro, at least two in all. A vibrato of 2 gives reaches of 1,
    // 0.75, 0.5 and 0.25.
    const int count = 2 * std::max(1, settings.vibrato);
    float heading = random.Float(0, 360);
    for (int i = 0; i < count; ++i) {
        const float reach = 1 - static_cast<float>(i) / static_cast<float>(count);
        swings_.push_back(Rotated(Vec2(reach, 0), heading) * settings.strength);
        heading += 180 + settings.randomness * random.Float(-90, 90);
    }
}

void CameraShake::Stop() {
    if (!IsShaking()) return;
    // Cleared before the signal, so listeners already see the shake as over.
    swings_.clear();
    onCompleted();
}

// Undoes the last Displace only if the node still stands exactly where that put it. The exchange
// forgets the mark either way, so it is undone at most once.
void CameraShake::Settle() {
    // Whoever has placed the camera since then has the last word.
    if (std::exchange(shakenPosition_, std::nullopt) == GetNode().LocalPosition()) {
        GetNode().SetLocalPosition(restPosition_);
    }
}

void CameraShake::Displace(float seconds) {
    constexpr float kUnseenOffset = 0.001f;
    elapsed_ += seconds;
    // Stopping empties the swings but keeps the offset, which then eases back to zero below.
    if (elapsed_ >= settings_.seconds) Stop();

    Vec2 swing;
    if (IsShaking() && settings_.seconds > 0) {
        // Four swings over 0.5 s: at 0.3 s this is 0.6 * 4 = 2.4, so swing 2. The min below guards
        // against rounding up to the end.
        const std::size_t index = TruncToInt(elapsed_ / settings_.seconds * static_cast<float>(swings_.size()));
        swing = swings_[std::min(index, swings_.size() - 1)];
    }
    offset_ = Approach(offset_, swing, Vec2(settings_.smoothness), seconds);
    // The easing only nears zero, so a tiny offset is dropped and the node left at rest.
    if (!IsShaking() && glm::length(offset_) < kUnseenOffset) {
        offset_ = {};
        return;
    }
    restPosition_ = GetNode().LocalPosition();
    GetNode().SetLocalPosition(restPosition_ + ToVec3(offset_));
    shakenPosition_ = GetNode().LocalPosition();
}

void MoveCameras() {
    // Disabled shakes are settled too, so one switched off in mid-swing does not leave its camera
    // displaced.
    for (const Ref<CameraShake>& shake : Roster<CameraShake>::List()) shake->Settle();
    Roster<CameraFollow>::ForEachEnabled([](CameraFollow& follow) { follow.Step(Time::Delta()); });
    Roster<CameraShake>::ForEachEnabled([](CameraShake& shake) { shake.Displace(Time::Delta()); });
}

}  // namespace engine
