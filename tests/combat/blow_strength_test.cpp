#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "combat/behaviours/behavior_config.h"
#include "combat/behaviours/behavior_part.h"
#include "combat/combat_test.h"
#include "combat/fight/fight_obj.h"
#include "engine/assets/asset_bundle.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"

namespace {

/// The kinds of attack that strike where the attacker stands or lands, rather than by a shot.
bool StrikesClose(eBehaviorEnum eKind) {
    switch (eKind) {
        case eBehaviorEnum::Attack_FlyFront:
        case eBehaviorEnum::Attack_NearSector:
        case eBehaviorEnum::Attack_NearBox:
        case eBehaviorEnum::Attack_Jump:
        case eBehaviorEnum::Attack_Flash:
        case eBehaviorEnum::Attack_FlashAttackNearSector:
        case eBehaviorEnum::Attack_Circle: return true;
        default: return false;
    }
}

/// "template attack" for every close attack of a shipped fighter that carries no strength.
std::vector<std::string> CloseBlowsWithoutStrength() {
    std::vector<std::string> listFault;
    for (const std::string& szKey : engine::ContentIndex()->Keys(".prefab")) {
        engine::Node* pRoot = engine::LoadTemplate(szKey);
        const CBehaviorPart* pPart = pRoot ? pRoot->Get<CBehaviorPart>() : nullptr;
        if (!pPart || !pRoot->Get<CFightObj>()) continue;
        for (const auto& pConfig : pPart->m_listConfigBehavior) {
            if (!pConfig || !StrikesClose(pConfig->eBehavior) || pConfig->Attack_eStrength != eFightStrength::Null)
                continue;
            listFault.push_back(szKey + " " + pConfig->szBehaviorName);
        }
    }
    return listFault;
}

using BlowStrengths = CombatTest;

// A close blow with no strength lands on Ahe with no flush, sound or shake, so that she cannot tell she is hit.
TEST_F(BlowStrengths, EveryCloseBlowOfAShippedFighterHasAStrength) {
    EXPECT_THAT(CloseBlowsWithoutStrength(), testing::IsEmpty());
}

}  // namespace
