/*
 * Fixes a guard's place and facing from the record's point or, failing that, the creature's own
 * node.
 */
#include "ai/patrol/patrol_strategy.h"

#include "engine/scene/node.h"

void sPartrolPost::ReadPost(const CAIData* pData, const engine::Node* pSelf) {
    const engine::Node* pPost = pData && pData->Partrol_pSinglePoint ? pData->Partrol_pSinglePoint.Get() : pSelf;
    if (!pPost) return;
    m_v3TargetPos = pPost->Position();
    m_v3TargetDir = pPost->Right();
}
