/*
 * Draws a fresh list of information when a day begins and keeps a scene marker in step with the
 * talks still to be heard. The draw filters the table by conditions, sorts the rows into groups,
 * picks one per group at random and then announces the result. Finished talks live in a list of
 * their own that the draw leaves alone. The marker keeps no copy of any of this: it works out its
 * visibility from the talk table and the system on each event it hears.
 */
#include "story/tasks/daily_information.h"

#include <algorithm>

#include "core/client_global.h"
#include "core/framework/event_engine.h"
#include "data/language_mgr.h"
#include "data/tables/dialogue_config.h"
#include "engine/base/ordered_map.h"
#include "engine/base/random.h"
#include "engine/base/ranges.h"
#include "engine/scene/schema.h"
#include "save/db_game_world.h"
#include "story/condition_factory.h"
#include "ui/tips/notify_system.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr const char* kNotifyIcon = "ui_tongzhi_qingbao.png";
constexpr int kTextNotifyName = 4360;
constexpr int kTextNotifyTitle = 4361;
constexpr int kTextNotifyDesc = 4362;

constexpr std::initializer_list<eMSG::EVENT> kDisplayEvents = {eMSG::Information_Clear, eMSG::Information_Refresh,
                                                               eMSG::Information_TalkFinish, eMSG::FSM_ChangeState};

/// Its lock does not hold, and its unlock does.
bool IsUnlocked(const sInformationConfig& config, engine::Uid player) {
    const CConditionFactory& conditions = CConditionFactory::Instance();
    // The lock is asked first and wins over a fulfilled unlock. An id of 0 means no condition, so
    // a row with 0 in both is open from the start.
    if (config.nConditionLock != 0 && conditions.JudgeGroup(player, config.nConditionLock)) return false;
    return config.nConditionUnlock == 0 || conditions.JudgeGroup(player, config.nConditionUnlock);
}

}  // namespace

bool CInformationSystem::Create() {
    CClientGlobal::Instance().GetEventSystem().SubExecoute(this, eMSG::Clock_Day_Enter, 0, "情报刷新");
    return true;
}

void CInformationSystem::Release() {
    Events::UnSub(this, eMSG::Clock_Day_Enter);
}

void CInformationSystem::SaveToDB(sDBGameWorld& world) {
    world.pNode_Information =
        DDBContent::sDBNode_Information{.listInformationID = m_listInformationID, .listFinishTalk = m_listFinishTalk};
}

void CInformationSystem::LoadFromDB(const sDBGameWorld& world) {
    m_listInformationID.clear();
    if (!world.pNode_Information) return;
    for (const int nID : world.pNode_Information->listInformationID) {
        // Only the drawn pieces are checked against their table; the finished talks below are
        // taken over as saved.
        if (FindConfig<sInformationConfig>(nID)) m_listInformationID.push_back(nID);
    }
    m_listFinishTalk = world.pNode_Information->listFinishTalk;
}

void CInformationSystem::RemoveInformation(int nInformationID) {
    const auto itID = std::ranges::find(m_listInformationID, nInformationID);
    if (itID == m_listInformationID.end()) return;
    m_listInformationID.erase(itID);
    // Fired only by the removal that empties the list. An id that is not in it has returned above,
    // so clearing is not announced twice for the same draw.
    if (m_listInformationID.empty()) Events::Fire(eMSG::Information_Clear);
}

void CInformationSystem::FinishTalk(int nTalkID) {
    // Keeps the ids in the list unique and lets the event go out once per talk, however often the
    // talk is held.
    if (IsFinishTalk(nTalkID)) return;
    m_listFinishTalk.push_back(nTalkID);
    Events::Fire(eMSG::Information_TalkFinish, eMSG::sInformation_TalkFinish{nTalkID});
}

bool CInformationSystem::IsFinishTalk(int nTalkID) const {
    return engine::Contains(m_listFinishTalk, nTalkID);
}

void CInformationSystem::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    // Yesterday's pieces go first, whatever follows: with no scene manager or no unlocked row the
    // new day has none, and neither the refresh event nor the notice is sent.
    m_listInformationID.clear();
    if (!CGameSceneMgr::Instance()) return;
    const engine::Uid player = CGameSceneMgr::GetCurrentCharacterUID();
    // Groups come in the order of their first candidate.
    engine::OrderedMap<int, std::vector<int>> dicGroup;
    for (const auto& pConfig : Table<CInformationConfigLoader>().GetAllConfig()) {
        // A group enters the map together with its first candidate, so no group in it is empty.
        // The random pick below depends on that.
        if (IsUnlocked(*pConfig, player)) dicGroup[pConfig->nGroupID].push_back(pConfig->nId);
    }
    if (dicGroup.empty()) return;
    for (const auto& [nGroupID, listCandidate] : dicGroup) {
        // The result is used directly as an index, so the upper bound must be exclusive. Rows 11,
        // 12 and 15 in one group and 20 in another give two pieces, the second of them always 20.
        const int nPick = engine::RandomInt(0, static_cast<int>(listCandidate.size()));
        m_listInformationID.push_back(listCandidate[nPick]);
    }
    // Sent once the list is complete, so a listener that calls GetInformation sees the whole new
    // draw.
    Events::Fire(eMSG::Information_Refresh);
    if (const auto& pNotify = Systems().notifySystem) {
        pNotify->AddNotifyByID(kTextNotifyName, kNotifyIcon, kTextNotifyTitle, kTextNotifyDesc);
    }
}

void CInformationSceneDisplay::Describe(engine::Schema<CInformationSceneDisplay>& schema) {
    schema.Field("m_pGO", &CInformationSceneDisplay::m_pGO);
    schema.Method("UpdateView", &CInformationSceneDisplay::UpdateView);
}

void CInformationSceneDisplay::OnMonoLaunchActive() {
    m_bInit = true;
    // A node hidden at launch is left to OnEnabled, which updates and subscribes when it is first
    // shown.
    if (!GetNode().IsActiveInHierarchy()) return;
    UpdateView();
    Events::Sub(this, kDisplayEvents);
}

void CInformationSceneDisplay::OnEnabled() {
    if (m_bInit) UpdateView();
    Events::Sub(this, kDisplayEvents);
}

void CInformationSceneDisplay::OnDisabled() {
    Events::UnSub(this, kDisplayEvents);
}

void CInformationSceneDisplay::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    UpdateView();
}

void CInformationSceneDisplay::UpdateView() {
    engine::Node* pMarker = m_pGO.Get();
    if (!pMarker) return;
    const auto& pInformation = Systems().informationSystem;
    const engine::Uid player = CGameSceneMgr::GetCurrentCharacterUID();
    const auto listTalk = Table<CInformationTalkConfigLoader>().GetAllConfig();
    // One talk that is unheard and allowed is enough. A show condition of 0 allows it for anyone,
    // a missing information system counts no talk as heard, and an empty table hides the marker.
    const bool bAvailable = std::ranges::any_of(listTalk, [&](const auto& pTalk) {
        if (pInformation && pInformation->IsFinishTalk(pTalk->nID)) return false;
        return pTalk->nConditionShow == 0 || CConditionFactory::Instance().JudgeGroup(player, pTalk->nConditionShow);
    });
    // Compares the marker's own flag, not its state in the hierarchy: under a hidden parent the
    // latter would stay false and the marker would be set again on each event.
    if (pMarker->IsActiveSelf() != bAvailable) pMarker->SetActive(bAvailable);
}
