/*
 * Brings creatures into play by switching on members of a group that already stands in the scene;
 * none are created here. In the states built on CLanAIState_CallBehavior, StartCall plays the
 * behaviour, each tick reaches the virtual CallOnce, and the finish leads to the exit state.
 * CLanAIState_Muzhizhu_Call skips the behaviour and calls once on entry. Every placement ends in
 * PlaceCallMember, so the size of the group caps how many can be out, and a member can be called
 * again only after it has been switched off.
 */
#include "lan/ai/states/call_states.h"

#include "core/navmesh_util.h"
#include "engine/base/random.h"
#include "engine/net/network_manager.h"
#include "engine/scene/node.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/states/creature_reach.h"
#include "lan/combat/fight_obj.h"
#include "lan/network_lobby_manager.h"

namespace LAN {

void ResetCallGroup(engine::Node* pParent) {
    if (!pParent) return;
    for (engine::Node* pMember : pParent->Children()) pMember->SetActive(false);
}

bool PlaceCallMember(engine::Node* pParent, engine::Vec3 v3Pos, engine::Vec3 v3Angles) {
    if (!pParent) return false;
    for (engine::Node* pMember : pParent->Children()) {
        // Free means switched off itself; a parent that is off does not make its members free.
        if (pMember->IsActiveSelf()) continue;
        // Turned and moved while still off, so that it does not appear at its old place first.
        // With members A on, B off and C off, this call places B and leaves C for the next one.
        pMember->SetLocalAngles(v3Angles);
        pMember->SetPosition(v3Pos);
        pMember->SetActive(true);
        return true;
    }
    return false;
}

bool IsValidSpawnPoint(engine::Vec3 v3Point, engine::Vec3 v3Caller) {
    const engine::Vec2 v2Point{v3Point};
    // Both tests work in the plane. Sight is checked only for a point that is on the mesh.
    return CNavmeshUtil::PointIsOnNavmesh(v2Point) && CNavmeshUtil::CheckLOS(v2Point, engine::Vec2{v3Caller});
}

void PlaceAtSpawnPoints(engine::Node* pParent, const std::vector<engine::Ref<engine::Node>>& listSpawnPoint,
                        std::size_t nPasses) {
    if (!pParent) return;
    for (std::size_t p = 0; p < nPasses; ++p) {
        for (const engine::Ref<engine::Node>& pPoint : listSpawnPoint) {
            if (!pPoint) continue;
            // The result is ignored: once the group is used up, the remaining rounds change
            // nothing. With 3 points, 2 passes and 4 free members, the first pass places 3 and the
            // second places 1, at the first point.
            PlaceCallMember(pParent, pPoint->Position(), pPoint->Angles());
        }
    }
}

void CLanAIState_Muzhizhu_Call::OnActive() {
    // The exit follows within the same entry, whether or not anything was placed.
    CallOnce();
    GoToExitState();
}

void CLanAIState_Muzhizhu_Call::Leave() {
    RemoveBehaviors(*this, {m_szCallBehaviorName, m_szHideBehaviorName, m_szHideEndBehaviorName});
}

void CLanAIState_Muzhizhu_Call::CallOnce() {
    const auto* pData = GetData<CLanAIData_Muzhizhu>();
    const CLanFightObj* pFight = FightOf(*this);
    if (!engine::NetworkManager::ServerActiveHere() || !pData || !pData->Custom_Call_Parent ||
        pData->Custom_listSpawnPoint.empty() || !pFight) {
        return;
    }
    // One pass for each entry in the target table, so with no targets nothing is placed.
    PlaceAtSpawnPoints(pData->Custom_Call_Parent.Get(), pData->Custom_listSpawnPoint, pFight->dicTarget().size());
}

bool CLanAIState_ZhiZhuWang_Call::AchieveLimit() const {
    const auto* pData = GetData<CLanAIData_ZhiZhuWang>();
    // False here does not mean that a call will succeed: OnActive still plays the behaviour, and
    // CallOnce makes its own checks and places nobody.
    if (!pData || !pData->Custom_Call_Parent || pData->Custom_listSpawnPoint.empty()) return false;
    int nOut = 0;
    for (const engine::Node* pMember : pData->Custom_Call_Parent->Children()) {
        // This counts members visible in the hierarchy, whereas PlaceCallMember looks at a
        // member's own flag. Under a parent that is switched off the count is 0, yet members whose
        // own flag is on are still not free.
        nOut += pMember->IsActiveInHierarchy() ? 1 : 0;
    }
    return nOut >= pData->Custom_nCallNumLimit;
}

void CLanAIState_CallBehavior::StartCall() {
    CLanBehaviorPart* pBehaviors = BehaviorsOf(*this);
    if (!pBehaviors) return;
    BehaviorCallback onBreakOff;
    // Left empty for a call that others cannot break off; such a call ends through its finish
    // callback or when the state is left.
    if (!m_bCanNotBreakOff) onBreakOff = {this, &CLanAIState_CallBehavior::OnCallBrokenOff};
    pBehaviors->SetBehavior(m_szCallBehaviorName, nullptr, nullptr, std::move(onBreakOff),
                            {this, &CLanAIState_CallBehavior::OnCallFinishCallback},
                            {this, &CLanAIState_CallBehavior::OnCallTickCallback}, m_bCanNotBreakOff);
}

void CLanAIState_CallBehavior::Leave() {
    RemoveBehaviors(*this, {m_szCallBehaviorName});
}

void CLanAIState_CallBehavior::OnCallTickCallback(const std::string& /*szBehaviorName*/,
                                                  const std::string& /*szParam*/) {
    CallOnce();
}

void CLanAIState_CallBehavior::OnCallFinishCallback(const std::string& /*szBehaviorName*/) {
    GoToExitState();
}

void CLanAIState_CallBehavior::OnCallBrokenOff(const std::string& /*szBehaviorName*/) {
    GoToExitState();
}

void CLanAIState_ZhiZhuWang_Call::OnActive() {
    if (AchieveLimit()) {
        GoToExitState();
        return;
    }
    StartCall();
}

// The first pass brings one out at every spawn point, each later pass one more at the first point only. The limit is
// counted afresh before each one.
void CLanAIState_ZhiZhuWang_Call::CallOnce() {
    const auto* pData = GetData<CLanAIData_ZhiZhuWang>();
    const CLanFightObj* pFight = FightOf(*this);
    engine::Node* pCaller = transform();
    if (!pData || !pData->Custom_Call_Parent || pData->Custom_listSpawnPoint.empty() || !pCaller) return;
    engine::Node* pParent = pData->Custom_Call_Parent.Get();
    // Without a fight object there are no passes and the tick places nobody.
    const std::size_t nPasses = pFight ? pFight->dicTarget().size() : 0;
    for (std::size_t p = 0; p < nPasses; ++p) {
        for (const engine::Ref<engine::Node>& pPoint : pData->Custom_listSpawnPoint) {
            if (!pPoint) continue;
            const bool bValid = IsValidSpawnPoint(pPoint->Position(), pCaller->Position());
            // Nothing comes out during the walk over the members before the one placed, so one count serves it.
            if (AchieveLimit()) return;
            // Position and angles fall back together, so a member placed at the caller also faces
            // as the caller does. With 3 valid points, 2 targets and room under the limit, the
            // first pass places 3 and the second 1, making 4 for the tick.
            PlaceCallMember(pParent, bValid ? pPoint->Position() : pCaller->Position(),
                            bValid ? pPoint->Angles() : pCaller->Angles());
            // Null points are skipped before this is reached, so a later pass uses the first point
            // that is not null, even if the list begins with a null one.
            if (p > 0) break;
        }
    }
}

void CLanAIState_HaoZhuWang_Call::CallOnce() {
    const auto* pData = GetData<CLanAIData_HaoZhuWang>();
    engine::Node* pCaller = transform();
    if (!pData || !pData->Custom_Call_Parent || !pCaller) return;
    // Sized by the room's places for players, whoever stands in them.
    const CNetworkLobbyManager* pLobby = CNetworkLobbyManager::Instance();
    // Without a lobby, or with any number of places other than one, the two-player count applies.
    const bool bOnePlace = pLobby && pLobby->RoomPlayers().size() == 1;
    const int nCount = bOnePlace ? pData->Custom_nCallNum_OnePlayer : pData->Custom_nCallNum_TwoPlayer;
    const engine::Vec3 v3Caller = pCaller->Position();
    for (int i = 0; i < nCount; ++i) {
        engine::Vec3 v3Point = v3Caller;
        // Spawn points are used by index, once each. With a count of 4 and 2 points, members 0 and
        // 1 go to the points, while 2 and 3 go to the caller; a null entry also means the caller.
        if (i < static_cast<int>(pData->Custom_listSpawnPoint.size()) && pData->Custom_listSpawnPoint[i]) {
            v3Point = pData->Custom_listSpawnPoint[i]->Position();
        }
        // Drawn inside the loop so that each member gets its own heading, in whole degrees about
        // the z axis.
        const engine::Vec3 v3Angles{0, 0, static_cast<float>(engine::RandomInt(0, 360))};
        if (!IsValidSpawnPoint(v3Point, v3Caller)) v3Point = v3Caller;
        PlaceCallMember(pData->Custom_Call_Parent.Get(), v3Point, v3Angles);
    }
}

void CLanAIState_XiangWeiXie_Boss_Call::OnActive() {
    // Runs before the behaviour starts; its counterpart m_OnEnd runs in Leave. Either callback may
    // be empty, hence the tests.
    if (m_OnStart) m_OnStart();
    StartCall();
}

void CLanAIState_XiangWeiXie_Boss_Call::Leave() {
    if (m_OnEnd) m_OnEnd();
    // The base version must still be called, since it is what removes the call behaviour.
    CLanAIState_CallBehavior::Leave();
}

void CLanAIState_XiangWeiXie_Boss_Call::OnRelease() {
    // Once both are emptied, the tests in OnActive and Leave skip them, and whatever they were
    // bound to is no longer reached from here.
    m_OnStart = {};
    m_OnEnd = {};
}

// Placed at the spawn points as they stand, with no test of the ground: the scene puts them where they may.
void CLanAIState_XiangWeiXie_Boss_Call::CallOnce() {
    const auto* pData = GetData<CLanAIData_XiangWeiXie_Boss>();
    const CLanFightObj* pFight = FightOf(*this);
    // Ticks on a machine that is not the active server place nobody, though the behaviour itself
    // still plays there.
    if (!engine::NetworkManager::ServerActiveHere() || !pData || !pData->Custom_Call_Parent ||
        pData->Custom_listSpawnPoint.empty() || !pFight) {
        return;
    }
    PlaceAtSpawnPoints(pData->Custom_Call_Parent.Get(), pData->Custom_listSpawnPoint, pFight->dicTarget().size());
}

}  // namespace LAN
