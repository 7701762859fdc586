/*
 * Builds a behaviour by using its kind as an index into a table of maker functions, then
 * initialises it with the configuration record, owner and name. The caller gets either a behaviour
 * whose own Create succeeded or null; one that fails is released first.
 */
#include "combat/behaviours/attack_behaviors.h"
#include "combat/behaviours/behavior.h"
#include "combat/behaviours/close_attacks.h"
#include "combat/behaviours/move_behavior.h"
#include "combat/behaviours/play_animation_behavior.h"
#include "combat/behaviours/ranged_attacks.h"

namespace {

using Maker = engine::Owned<CBehavior> (*)();

template <class T>
engine::Owned<CBehavior> Make() {
    return CBehaviorFactory::Make<T>();
}

/// Indexed by kind; the kinds of the two-player mode lie beyond its end.
constexpr Maker kBehaviorMakers[] = {
    nullptr,
    &Make<CBehavior_Move>,
    &Make<CBehavior_Attack_FlyFront>,
    &Make<CBehavior_Attack_NearSector>,
    &Make<CBehavior_Attack_NearBox>,
    &Make<CBehavior_Attack_Far>,
    &Make<CBehavior_PlayAnimation>,
    &Make<CBehavior_Attack_Ammo>,
    &Make<CBehavior_Attack_Jump>,
    &Make<CBehavior_Attack_Flash>,
    &Make<CBehavior_Attack_FlashAttackNearSector>,
    &Make<CBehavior_Attack_FarMore>,
    &Make<CBehavior_Attack_TurretShell>,
    &Make<CBehavior_Attack_Circle>,
};

}  // namespace

engine::Owned<CBehavior> CBehaviorFactory::Create(eBehaviorEnum eBehavior, std::shared_ptr<CBehaviorConfig> pConfig,
                                                  CEntity* pOwner, const std::string& szBehaviorName) {
    const auto nKind = static_cast<std::size_t>(eBehavior);
    // The table has 14 entries, 0 to 13, so Special_Attack_Dazui (14) stops at the bound and Null
    // (0) at the empty entry. A negative value would wrap to a huge index and be refused too.
    if (nKind >= std::size(kBehaviorMakers) || !kBehaviorMakers[nKind]) return nullptr;
    engine::Owned<CBehavior> pBehavior = kBehaviorMakers[nKind]();
    if (pBehavior->Create(eBehavior, std::move(pConfig), pOwner, szBehaviorName)) return pBehavior;
    pBehavior->Release();
    return nullptr;
}
