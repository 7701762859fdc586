#include "lan/combat/fight_obj.h"

#include "engine/scene/schema.h"

namespace LAN {

// TODO(fight object): the hit points, hits, targets and camps of the networked fight object.

void CLanFightObj::Describe(engine::Schema<CLanFightObj>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
}

void CLanFightObj::Active() {}

void CLanFightObj::ShutDown() {}

float CLanFightObj::GetHPProgress() const {
    return 0;
}

float CLanFightObj::GetHPGainPercent() const {
    return 0;
}

void CLanFightObjGroup::Reset() {}

}  // namespace LAN
