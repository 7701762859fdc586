#pragma once

#include <cstdint>
#include <string>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/net/net_component.h"

namespace engine {

class Animator;

/// Where a networked object stands and which way it faces (its turn about z, in degrees), in its parent's space.
struct NetPlacement {
    Vec3 position;
    float facing = 0;

    template <class Visit>
    void WireFields(Visit& visit) {
        visit(position);
        visit(facing);
    }
    bool operator==(const NetPlacement&) const = default;
};

/// Keeps a networked object's position and facing the same on every machine. The machine that has authority over it
/// drives: the owner's for a player's own character, the host's for everything else. It reports only when something
/// has changed, at most once per `sendInterval`; the other machines glide to each new place over that interval, and
/// jump to it when it lies more than `snapDistance` away. A client that becomes ready later starts from the last
/// report. Nothing else carries position or facing.
class NetTransformSync : public NetComponent {
public:
    static void Describe(Schema<NetTransformSync>& schema);

    /// The owner's copy reports its placement to the server's.
    void CmdTransform(NetPlacement reported);

    /// Real seconds between two reports.
    float sendInterval = 0.1f;
    /// World units beyond which a copy jumps rather than glides.
    float snapDistance = 3;
    /// The last report, as the server holds it and sends it on.
    NetPlacement placement;

private:
    void OnCreated() override;
    void OnStartServer() override;
    void OnLateFrame() override;

    NetPlacement Here() const;
    void Report();
    void Follow(const NetPlacement& to);
    void Glide();

    /// What this machine last reported as the driver, or set off towards as a follower.
    NetPlacement reported_;
    NetPlacement followed_;
    float sinceReport_ = 0;
    NetPlacement from_;
    /// 0..1 along the glide; 1 when there is none.
    float glide_ = 1;
};

/// The state that an animator has last entered, how far into it, and how many entries came before.
struct NetAnimatorEntry {
    std::string state;
    float progress = 0;
    std::uint32_t count = 0;

    template <class Visit>
    void WireFields(Visit& visit) {
        visit(state);
        visit(progress);
        visit(count);
    }
};

/// Keeps the state of a networked object's animator the same on every machine: the machine with authority plays, and
/// each entry into a state, restarts included, reaches the others, whose animators take no transitions of their own.
/// The animator is the one on this node, else the first below it. Nothing else carries animator state.
class NetAnimatorSync : public NetComponent {
public:
    static void Describe(Schema<NetAnimatorSync>& schema);

    /// The owner's copy reports a state that it has entered.
    void CmdAnimatorState(NetAnimatorEntry entered);

    /// The last entry, as the server holds it and sends it on.
    NetAnimatorEntry entry;

private:
    void OnLateFrame() override;

    Animator* FindAnimator();
    void Take(NetAnimatorEntry entered);
    void Follow(Animator& animator);

    /// Found once and kept while it lives: looking through the children each frame costs a crowd dearly.
    Ref<Animator> animator_;
    bool watching_ = false;
    bool warned_ = false;
    unsigned seenEntries_ = 0;
    std::uint32_t followed_ = 0;
};

}  // namespace engine
