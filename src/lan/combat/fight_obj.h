#pragma once

#include "engine/base/signal.h"
#include "lan/entities/lan_entity.h"

namespace LAN {

/// The fight object of a networked entity: hit points (property 1 the maximum, 2 the current), hits, targets and
/// camps. Hit points change only where the entity's logic runs.
class CLanFightObj : public CLanEntityPartNetBase {
public:
    static void Describe(engine::Schema<CLanFightObj>& schema);

    /// Brought up and down with its character; each applies the authority rule itself.
    virtual void Active();
    virtual void ShutDown();

    /// Current hit points over the maximum, 0..1.
    virtual float GetHPProgress() const;
    /// The gain on maximum hit points, in percent.
    virtual float GetHPGainPercent() const;

    engine::Signal<> onDead;
    engine::Signal<> onHitSucc;
};

/// The camps and groups of the fight objects of a scene.
struct CLanFightObjGroup {
    /// Forgets the camps and groups of the last scene.
    static void Reset();
};

}  // namespace LAN
