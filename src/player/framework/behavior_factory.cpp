#include "player/framework/behavior_factory.h"

#include <map>

#include "engine/base/globals.h"

namespace {

struct sBehaviorMakers {
    std::map<int, CCharacterBehaviorFactory::Maker> dicMaker;
};

}  // namespace

engine::Owned<CCharacterBehaviorBase> CCharacterBehaviorFactory::Get(int nBehaviorEnum) {
    if (nBehaviorEnum == static_cast<int>(eCharacterBehaviorEnum::Null)) return nullptr;
    const auto* pMakers = engine::FindGlobal<sBehaviorMakers>();
    if (!pMakers) return nullptr;
    const auto found = pMakers->dicMaker.find(nBehaviorEnum);
    return found == pMakers->dicMaker.end() ? nullptr : found->second();
}

void CCharacterBehaviorFactory::Register(eCharacterBehaviorEnum eBehavior, Maker maker) {
    engine::Global<sBehaviorMakers>().dicMaker[static_cast<int>(eBehavior)] = maker;
}
