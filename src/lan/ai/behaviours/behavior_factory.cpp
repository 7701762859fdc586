/*
 * Turns a behaviour kind into a ready networked behaviour in two steps. A switch first makes the
 * bare object of the matching class, then that object's own Create call is given the kind,
 * configuration, owner and name. Either step can fail, and the caller then gets null, so a pointer
 * that is not null has been through a successful Create.
 */
#include "lan/ai/behaviours/ammo_flight.h"
#include "lan/ai/behaviours/behavior.h"
#include "lan/ai/behaviours/move_behavior.h"
#include "lan/ai/behaviours/play_animation_behavior.h"
#include "lan/ai/behaviours/quill_attacks.h"
#include "lan/ai/behaviours/ranged_attacks.h"
#include "lan/ai/behaviours/special_attacks.h"
#include "lan/ai/behaviours/strike_attacks.h"

namespace LAN {

namespace {

/// The networked kinds; the rest build nothing.
engine::Owned<CLanBehavior> MakeBehavior(eBehaviorEnum eBehavior) {
    // Each case hands back a bare object that has no configuration or owner yet, so nothing but
    // the factory's Create should use the result. A new networked kind needs its case here and its
    // class's header above.
    switch (eBehavior) {
        case eBehaviorEnum::Move: return engine::MakeOwned<CLanBehavior_Move>();
        case eBehaviorEnum::PlayAnimation: return engine::MakeOwned<CLanBehavior_PlayAnimation>();
        case eBehaviorEnum::Attack_NearSector: return engine::MakeOwned<CLanBehavior_Attack_NearSector>();
        case eBehaviorEnum::Attack_NearBox: return engine::MakeOwned<CLanBehavior_Attack_NearBox>();
        case eBehaviorEnum::Attack_Circle: return engine::MakeOwned<CLanBehavior_Attack_Circle>();
        case eBehaviorEnum::Attack_Flash: return engine::MakeOwned<CLanBehavior_Attack_Flash>();
        case eBehaviorEnum::Attack_FlashAttackNearSector:
            return engine::MakeOwned<CLanBehavior_Attack_FlashAttackNearSector>();
        case eBehaviorEnum::Attack_Jump: return engine::MakeOwned<CLanBehavior_Attack_Jump>();
        case eBehaviorEnum::Attack_FlyFront: return engine::MakeOwned<CLanBehavior_Attack_FlyFront>();
        case eBehaviorEnum::Attack_Ammo: return engine::MakeOwned<CLanBehavior_Attack_Ammo>();
        case eBehaviorEnum::Attack_Far: return engine::MakeOwned<CLanBehavior_Attack_Far>();
        // The kind and the class differ in name here: Attack_Far_Multi is served by the FarMore
        // class.
        case eBehaviorEnum::Attack_Far_Multi: return engine::MakeOwned<CLanBehavior_Attack_FarMore>();
        case eBehaviorEnum::Attack_Throw: return engine::MakeOwned<CLanBehavior_Attack_Throw>();
        case eBehaviorEnum::Special_Attack_DaZhiZhu: return engine::MakeOwned<CLanBehavior_Special_Attack_DaZhiZhu>();
        case eBehaviorEnum::Special_Attack_Huoyan: return engine::MakeOwned<CLanBehavior_Special_Attack_Huoyan>();
        case eBehaviorEnum::Special_Attack_Shiyuan: return engine::MakeOwned<CLanBehavior_Special_Attack_Shiyuan>();
        case eBehaviorEnum::Special_Attack_DaHua: return engine::MakeOwned<CLanBehavior_Special_Attack_DaHua>();
        case eBehaviorEnum::Special_Attack_LiuHuangChong:
            return engine::MakeOwned<CLanBehavior_Special_Attack_Liuhuangchong>();
        case eBehaviorEnum::Special_Attack_Dazui: return engine::MakeOwned<CLanBehavior_Special_Attack_Dazui>();
        case eBehaviorEnum::Special_Attack_Haozhu: return engine::MakeOwned<CLanBehavior_Special_Attack_Haozhu>();
        case eBehaviorEnum::Special_Attack_CiQiu: return engine::MakeOwned<CLanBehavior_Special_Attack_Ciqiu>();
        case eBehaviorEnum::Special_Attack_HaoZhuWang:
            return engine::MakeOwned<CLanBehavior_Special_Attack_Haozhuwang>();
        case eBehaviorEnum::Special_DaHua_Call:
            // This class lives in Script::LAN rather than LAN, so it has to be named with its full
            // namespace.
            return engine::MakeOwned<Script::LAN::CLanBehavior_Special_DaHua_Call>();
        // A kind without a case ends here as null, and because of this default the compiler will
        // not point out a kind that was forgotten.
        default: return nullptr;
    }
}

}  // namespace

engine::Owned<CLanBehavior> CLanBehaviorFactory::Create(eBehaviorEnum eBehavior,
                                                        std::shared_ptr<CBehaviorConfig> pConfig, CLanEntity* pOwner,
                                                        const std::string& szBehaviorName) {
    engine::Owned<CLanBehavior> pBehavior = MakeBehavior(eBehavior);
    if (!pBehavior) return nullptr;
    // The kind is passed on again although it already chose the class. The configuration is moved
    // into the call, so pConfig must not be read after this line, on the failure path either.
    if (!pBehavior->Create(eBehavior, std::move(pConfig), pOwner, szBehaviorName)) {
        // Release runs while the handle still holds the object; the handle itself goes only on
        // return.
        pBehavior->Release();
        return nullptr;
    }
    return pBehavior;
}

}  // namespace LAN
