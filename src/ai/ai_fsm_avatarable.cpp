/*
 * Dresses a creature through the avatar system: OnCreate gives the avatar part its scale and a way
 * to fetch its resources, and between start and stop each equipment change of this creature
 * refreshes the view.
 */
#include "ai/ai_fsm_avatarable.h"

#include "core/game_system.h"
#include "core/messages.h"
#include "player/avatar/avatar_part.h"
#include "player/avatar/avatar_system.h"

void CAIFSM_Avatarable::OnCreate() {
    CEntity* pEntity = entity();
    CAvatarPart* pAvatar = pEntity ? pEntity->avatarPart.Get() : nullptr;
    IAvatarSystem* pAvatarSystem = Systems().avatarSystem.Get();
    if (!pAvatar || !pAvatarSystem) return;
    const int nConfigID = pEntity->nConfigID;
    pAvatar->SetScale(pAvatarSystem->GetAvatarScale_Unit(nConfigID));
    // The id is captured by value and the avatar system looked up at each call, so a system that
    // is gone yields an empty list.
    pAvatar->SetMethodGetAvatarResourceList({this, [nConfigID] {
                                                 const IAvatarSystem* pSystem = Systems().avatarSystem.Get();
                                                 return pSystem ? pSystem->GetAvatarRes_Unit(nConfigID)
                                                                : IAvatarSystem::ResourceList{};
                                             }});
}

void CAIFSM_Avatarable::OnRelease() {
    CAIFSM::OnRelease();
    // Release does not shut the machine down first, so the subscription may still stand here.
    Events::UnSub(this, eMSG::Equipment_Change);
}

void CAIFSM_Avatarable::OnActive() {
    Events::Sub(this, eMSG::Equipment_Change);
    // Catches up on equipment changed while the machine was not listening.
    if (CEntity* pEntity = entity(); pEntity && pEntity->avatarPart) pEntity->avatarPart->UpdateView();
}

void CAIFSM_Avatarable::OnShutDown() {
    Events::UnSub(this, eMSG::Equipment_Change);
}

// The change carries the custom id of the one whose equipment changed.
void CAIFSM_Avatarable::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& sData) {
    if (eEvent != eMSG::Equipment_Change) return;
    const auto* pChange = sData.Get<eMSG::sEquipment_Change>();
    CEntity* pEntity = entity();
    // The event reaches every subscribed creature, so others' changes are dropped here.
    if (!pChange || !pEntity || pChange->nCustomID != pEntity->nCustomID) return;
    if (pEntity->avatarPart) pEntity->avatarPart->UpdateView();
}
