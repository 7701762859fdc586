/*
 * Finishes three guides by id, or does nothing if the running guide system isn't a
 * CNewGuideSystem.
 */
#include "support/game/tutorials.h"

#include "core/game_system.h"
#include "story/tasks/new_player_guide.h"

void SkipTutorials() {
    auto* pGuides = dynamic_cast<CNewGuideSystem*>(Systems().newGuideSystem.Get());
    if (!pGuides) return;
    for (const int nID :
         {CNewGuideSystem::kFirstOwnShortcut, CNewGuideSystem::kFirstEquipNear, CNewGuideSystem::kFirstEquipFar}) {
        // An id without a guide is passed over.
        if (CNewGuideBase* pGuide = pGuides->GetGuide(nID)) pGuide->Finish();
    }
}
