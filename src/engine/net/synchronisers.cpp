#include "engine/net/synchronisers.h"

#include "engine/animation/animator.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"

namespace engine {
namespace {

// Smaller moves and turns are not worth a report.
constexpr float kPositionTolerance = 0.001f;
constexpr float kFacingTolerance = 0.1f;

bool Differs(const NetPlacement& a, const NetPlacement& b) {
    return glm::length(a.position - b.position) > kPositionTolerance ||
           std::abs(DeltaDegrees(a.facing, b.facing)) > kFacingTolerance;
}

}  // namespace

void NetTransformSync::Describe(Schema<NetTransformSync>& schema) {
    schema.Inherit<NetComponent>();
    schema.Field("sendInterval", &NetTransformSync::sendInterval);
    schema.Field("snapDistance", &NetTransformSync::snapDistance);
    schema.Sync("placement", &NetTransformSync::placement);
    schema.Command("CmdTransform", &NetTransformSync::CmdTransform);
}

NetPlacement NetTransformSync::Here() const {
    return {GetNode().LocalPosition(), GetNode().LocalAngles().z};
}

// A spawned copy takes the server's report after this, and so sets off only if its driver has moved since.
void NetTransformSync::OnCreated() {
    placement = reported_ = followed_ = Here();
}

void NetTransformSync::OnStartServer() {
    placement = reported_ = followed_ = Here();
}

void NetTransformSync::OnLateFrame() {
    // An object that the network never took up plays on this machine alone.
    if (NetId() == 0) return;
    if (!HasAuthority()) {
        if (placement != followed_) Follow(placement);
        return Glide();
    }
    sinceReport_ += Time::UnscaledDelta();
    if (sinceReport_ >= sendInterval && Differs(Here(), reported_)) Report();
}

void NetTransformSync::Report() {
    reported_ = Here();
    sinceReport_ = 0;
    if (IsServer()) {
        placement = reported_;
    } else {
        Send(&NetTransformSync::CmdTransform, reported_);
    }
}

void NetTransformSync::CmdTransform(NetPlacement reported) {
    placement = reported;
}

void NetTransformSync::Follow(const NetPlacement& to) {
    followed_ = to;
    from_ = Here();
    glide_ = 0;
    if (glm::length(to.position - from_.position) > snapDistance || sendInterval <= 0) glide_ = 1;
    if (glide_ >= 1) {
        GetNode().SetLocalPosition(to.position);
        const Vec3 angles = GetNode().LocalAngles();
        GetNode().SetLocalAngles({angles.x, angles.y, to.facing});
    }
}

void NetTransformSync::Glide() {
    if (glide_ >= 1) return;
    // Real time, so that a copy keeps up with its driver whatever this machine's time scale.
    glide_ = std::min(1.0f, glide_ + Time::UnscaledDelta() / sendInterval);
    const Vec3 angles = GetNode().LocalAngles();
    GetNode().SetLocalPosition(Lerp(from_.position, followed_.position, glide_));
    GetNode().SetLocalAngles(
        {angles.x, angles.y, from_.facing + DeltaDegrees(from_.facing, followed_.facing) * glide_});
}

void NetAnimatorSync::Describe(Schema<NetAnimatorSync>& schema) {
    schema.Inherit<NetComponent>();
    schema.Sync("entry", &NetAnimatorSync::entry);
    schema.Command("CmdAnimatorState", &NetAnimatorSync::CmdAnimatorState);
}

Animator* NetAnimatorSync::FindAnimator() {
    if (Animator* kept = animator_.Get()) return kept;
    Animator* animator = GetNode().Get<Animator>();
    animator_ = animator ? animator : GetNode().GetInChildren<Animator>(Inactive::Include);
    return animator_.Get();
}

void NetAnimatorSync::OnLateFrame() {
    if (NetId() == 0) return;
    Animator* animator = FindAnimator();
    if (!animator || !animator->Controller()) return;
    if (!HasAuthority()) {
        animator->takesTransitions = false;
        if (entry.count != followed_) Follow(*animator);
        return;
    }
    // The first look reports too: the driver may have played a state before anyone could hear of it.
    if (std::exchange(watching_, true) && animator->StateEntries() == seenEntries_) return;
    seenEntries_ = animator->StateEntries();
    NetAnimatorEntry entered{std::string(animator->StateName()), animator->Progress()};
    if (IsServer()) {
        Take(std::move(entered));
    } else {
        Send(&NetAnimatorSync::CmdAnimatorState, entered);
    }
}

void NetAnimatorSync::CmdAnimatorState(NetAnimatorEntry entered) {
    Take(std::move(entered));
}

void NetAnimatorSync::Take(NetAnimatorEntry entered) {
    entered.count = entry.count + 1;
    entry = std::move(entered);
}

void NetAnimatorSync::Follow(Animator& animator) {
    followed_ = entry.count;
    // The name came from the other machine: only a state of this controller is played.
    if (!animator.HasState(entry.state)) {
        // Once: a peer that keeps sending such names must not fill the log.
        if (!std::exchange(warned_, true)) {
            LogWarning("{}: the other machine plays \"{}\", which its animator lacks", GetNode().Path(), entry.state);
        }
        return;
    }
    animator.PlayFrom(entry.state, entry.progress);
}

}  // namespace engine
