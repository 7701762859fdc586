/*
 * Keeps the ids of finished talks and judges from that list, the talk's row and its condition
 * groups whether a talk may be shown.
 */
#include "story/tasks/talks.h"

#include <algorithm>

#include "data/tables/task_config.h"
#include "engine/base/log.h"
#include "save/db_game_world.h"
#include "story/condition_factory.h"

void CTalkSystem::SaveToDB(sDBGameWorld& world) {
    for (const int nTalkID : m_listTalkFinish) world.list_Talk.push_back({.nTalkID = nTalkID});
}

void CTalkSystem::LoadFromDB(const sDBGameWorld& world) {
    for (const auto& row : world.list_Talk) SetTalkFinish(row.nTalkID);
}

bool CTalkSystem::IsTalkFinish(int nTalkID) const {
    return std::ranges::find(m_listTalkFinish, nTalkID) != m_listTalkFinish.end();
}

void CTalkSystem::SetTalkFinish(int nTalkID) {
    // Skipping a known id keeps a loaded save from doubling entries that SaveToDB would write out
    // again.
    if (!IsTalkFinish(nTalkID)) m_listTalkFinish.push_back(nTalkID);
}

bool CTalkSystem::CanShowTalk(engine::Uid UID, int nTalkID) const {
    const auto pConfig = FindConfig<sTalkConfig>(nTalkID);
    if (!pConfig) {
        engine::LogWarning("CTalkConfigLoader sTalkConfig = null,id={}", nTalkID);
        return false;
    }
    // Only a row with bOnce is held back by the list; others may show again after finishing.
    if (pConfig->bOnce && IsTalkFinish(nTalkID)) return false;
    const CConditionFactory& conditions = CConditionFactory::Instance();
    // Group 0 means no condition, which passes for showing and never hides.
    if (pConfig->nConditionShow != 0 && !conditions.JudgeGroup(UID, pConfig->nConditionShow)) return false;
    return pConfig->nConditionHide == 0 || !conditions.JudgeGroup(UID, pConfig->nConditionHide);
}
