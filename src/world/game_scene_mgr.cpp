/*
 * Runs a world scene's start and end and keeps registries of what stands in it, from entities to
 * creatures' footprints. The launch list and the current character sit in state shared by the
 * whole program; OnCreated launches the handlers registered so far, and OnFrame those that come
 * later. DestroyScene runs their closing steps, and OnDestroyed then drops the registrations
 * without running any. Footprints live in a flat list whose slots are also filed by square of the
 * ground, so a change to the list must be followed by PlaceNavmeshSlot or RebuildNavmeshSquares,
 * or searches would read stale slots.
 */
#include "world/game_scene_mgr.h"

#include <cmath>
#include <limits>

#include "combat/entity.h"
#include "combat/entity_parts.h"
#include "core/events.h"
#include "core/game_mgr.h"
#include "core/game_system.h"
#include "data/language_mgr.h"
#include "data/tables/scene_config.h"
#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/base/plane.h"
#include "engine/base/ranges.h"
#include "engine/scene/scenes.h"
#include "engine/scene/schema.h"
#include "lan/combat/fight_obj.h"
#include "lan/network_lobby_manager.h"
#include "lan/ui/lan_endings.h"
#include "player/character_system.h"
#include "presentation/camera_mgr.h"
#include "save/db_server.h"
#include "ui/masks.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"
#include "world/launch_list.h"
#include "world/scene_system.h"

namespace {

constexpr float kArrivalChecksSeconds = 1;
/// The side of a square of the footprints' map, about the reach of a creature's search for a free place.
constexpr float kNavmeshSquare = 8;

/// Beyond this the squares are not counted: a footprint or search out there is near to everything.
constexpr float kNavmeshSquaresEnd = 1e6f;

bool InNavmeshSquares(float fAt) {
    return std::abs(fAt) < kNavmeshSquaresEnd;  // False for what is not a number too.
}

// Rounds down, not toward zero, so the squares keep their size across 0: 3 lies in square 0, -3 in
// square -1. Callers check InNavmeshSquares first, which keeps the result well within an int.
int NavmeshSquareOf(float fAt) {
    return engine::FloorToInt(fAt / kNavmeshSquare);
}

// Both halves go through 32 unsigned bits, or the sign of a negative nY would spill into the half
// that holds nX. Square (-1, 2) gives 0xFFFFFFFF00000002.
std::uint64_t NavmeshSquareKey(int nX, int nY) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(nX)) << 32 | static_cast<std::uint32_t>(nY);
}

/// The square of the footprints that lie nowhere in particular, which every search looks at: no counted square has
/// this key.
constexpr std::uint64_t kEverywhere = std::uint64_t{0x80000000u} << 32 | 0x80000000u;

/// What outlives each scene's manager.
struct sSceneState {
    engine::Ref<CGameSceneMgr> pInstance;
    CLaunchList launchList;
    bool m_bLaunched = false;
    bool m_bInsertAfterLaunched = false;
    // While this is up, UnSubMonoLaunch takes handlers off the list without running their closing
    // steps, which DestroyScene has the list run.
    bool m_bDestroying = false;
    engine::Ref<CEntity> m_pCharacterEntity;
};

sSceneState& State() {
    return engine::Global<sSceneState>();
}

template <class Key>
CEntity* FindEntity(const std::map<Key, engine::Ref<CEntity>>& dicEntity, Key key) {
    const auto found = dicEntity.find(key);
    return found == dicEntity.end() ? nullptr : found->second.Get();
}

void RefreshIfTagged(CScene& record) {
    if (!record.bIsRefreshTag()) return;
    record.SetRefreshTag(false);
    Events::Fire(eMSG::Scene_Refresh);
    engine::LogInfo("场景刷新啦");
}

void ClearPickedTeammates() {
    const auto& pCharacters = Systems().characterSystem;
    if (!pCharacters) return;
    if (CCharacterSystemData* pRecord =
            pCharacters->GetCharacterSystemData(CGameSceneMgr::GetCurrentChararcterCustomID()))
        pRecord->ClearTemateCapture();
}

}  // namespace

// The manager starts last, so that one pair of passes launches everything that was placed in its scene.
void CGameSceneMgr::Describe(engine::Schema<CGameSceneMgr>& schema) {
    schema.Field("nSceneID", &CGameSceneMgr::nSceneID);
    schema.Order(engine::StartOrder::Last);
}

CGameSceneMgr* CGameSceneMgr::Instance() {
    auto& pInstance = State().pInstance;
    // On a LAN client nothing is searched for, so the result stays null until OnCreated has stored
    // the manager. A manager found here may not have had its OnCreated yet, so Init readies it for
    // the caller.
    if (!pInstance && !LAN::IsClientActive()) {
        pInstance = engine::Scenes::Find<CGameSceneMgr>();
        if (pInstance) pInstance->Init();
    }
    return pInstance.Get();
}

CGameSceneMgr* CGameSceneMgr::Find() {
    const auto* pState = engine::FindGlobal<sSceneState>();
    return pState ? pState->pInstance.Get() : nullptr;
}

void CGameSceneMgr::SubMonoLaunch(IMonoLaunchHandler* pHandler, eMonoLaunchPriority eOrder) {
    State().launchList.Add(pHandler, eOrder);
    // Before the scene's launch no flag is needed, since OnCreated launches the whole list. A
    // handler that registers during that launch raises it too, so one whose place the pass has
    // already gone by gets its turn in OnFrame.
    if (State().m_bLaunched) State().m_bInsertAfterLaunched = true;
}

void CGameSceneMgr::UnSubMonoLaunch(IMonoLaunchHandler* pHandler) {
    State().launchList.Remove(pHandler, !State().m_bDestroying);
}

void CGameSceneMgr::DestroyScene() {
    // Only a manager's end clears the flag, so a scene without one, such as the launch scene, must not raise it.
    State().m_bDestroying = State().m_bLaunched;
    State().launchList.TearDown();
}

void CGameSceneMgr::ForceInitializeLaunchNode(const engine::Node& go) {
    State().launchList.Launch(&go);
}

void CGameSceneMgr::ForceDestroyLaunchNode(const engine::Node& go) {
    State().launchList.TearDown(&go);
}

void CGameSceneMgr::Init() {
    // Instance and OnCreated both call this; whichever comes first does the work, so each manager
    // records its arrival once.
    if (std::exchange(m_bInit, true)) return;
    if (nSceneID == 0) engine::LogError("场景GameSceneManager未配置场景ID");
    if (const auto pScenes = Systems().sceneSystem) pScenes->SetCurSceneID(nSceneID);
    if (CScene* pRecord = FindRecord()) {
        m_pConfig = pRecord->pConfig();
        pRecord->RecordArrived();
    }
}

CScene* CGameSceneMgr::FindRecord() const {
    const auto pScenes = Systems().sceneSystem;
    return pScenes ? pScenes->GetScene(nSceneID) : nullptr;
}

void CGameSceneMgr::OnCreated() {
    if (!State().pInstance) State().pInstance = this;
    Init();
    const engine::Ref<CScene> pRecord = FindRecord();
    LAN::CLanFightObjGroup::Reset();
    State().m_bLaunched = true;
    State().launchList.Launch();
    if (m_pConfig) CGameMgr::GetCameraMgr().SetSizeMax(m_pConfig->fCameraSizeMax);
    Events::Fire(eMSG::Scene_Init_Finish);

    if (!pRecord) return;
    RefreshIfTagged(*pRecord);
    if (!m_pConfig->bUseCaptureTeamate) ClearPickedTeammates();
}

void CGameSceneMgr::OnFirstFrame() {
    StartRoutine(HideLoading());
    CallLater(kArrivalChecksSeconds, &CGameSceneMgr::CheckAutoSave);
    StartRoutine(TellHowTheTripEndedOnceSeen());
}

void CGameSceneMgr::OnFrame() {
    // The flag is lowered before launching, so a handler that registers during this launch can
    // raise it again for the next frame. Lowering it afterwards would lose that request.
    if (std::exchange(State().m_bInsertAfterLaunched, false)) State().launchList.Launch();
}

void CGameSceneMgr::OnDisabled() {
    StopAllRoutines();
    CancelAllCalls();
}

void CGameSceneMgr::OnDestroyed() {
    sSceneState& state = State();
    state.pInstance = nullptr;
    state.launchList.Clear();
    state.m_bLaunched = false;
    state.m_bDestroying = false;
    m_dicEntity.clear();
    m_dicEntityByCustomID.clear();
    m_dicSceneSpawnPoint.clear();
    m_listNPCAttractArea.clear();
    m_listNavmeshNode.clear();
    m_dicNavmeshNodeSlot.clear();
    // Has to follow the clearing of m_listNavmeshNode: from an empty list it leaves no squares, no
    // slot keys and a widest radius of 0.
    RebuildNavmeshSquares();
    m_listOperatePoint.clear();
}

engine::Routine CGameSceneMgr::HideLoading() {
    co_await engine::EndOfFrame{};
    auto* pLoading = FindWnd<CUI_Common_Loading>();
    if (pLoading && pLoading->IsVisable()) pLoading->UnsubLock();
}

void CGameSceneMgr::CheckAutoSave() {
    const auto pScenes = Systems().sceneSystem;
    if (pScenes && pScenes->GetCurrentShelterSceneID() == nSceneID && CDBServer::IsAutoSaveInHome()) {
        // Back from a trip for two, the world has just been loaded from the save; its notice would stand beside the
        // word of how the trip ended, and say "saved" where the trip was not.
        CGameSystem::Instance().SaveToDB(nullptr, !LAN::ATripHasJustEnded());
    }
}

// Each ending of a trip for two is told as what it was, and the connection only when it was lost. The words wait for
// the loading screen to be gone, under which they would stand unseen, and for a tips window to take them.
engine::Routine CGameSceneMgr::TellHowTheTripEndedOnceSeen() {
    co_await engine::Seconds{kArrivalChecksSeconds};
    for (;;) {
        const auto* pLoading = FindWnd<CUI_Common_Loading>();
        // The loading screen is tested first, so the telling is not even tried while it is
        // visible. Until TellHowTheTripEnded returns true, it is tried again each frame.
        if ((!pLoading || !pLoading->IsVisable()) && LAN::TellHowTheTripEnded()) break;
        co_await engine::NextFrame{};
    }
}

void CGameSceneMgr::SetCharacterEntity(CEntity* pEntity) {
    State().m_pCharacterEntity = pEntity;
}

void CGameSceneMgr::RemoveCharacterEntity(CEntity* pEntity) {
    // If a new character B is set before the old one, A, is removed, B stays.
    if (GetCurrentCharacterEntity() == pEntity) SetCharacterEntity(nullptr);
}

CEntity* CGameSceneMgr::GetCurrentCharacterEntity() {
    return State().m_pCharacterEntity.Get();
}

engine::Uid CGameSceneMgr::GetCurrentCharacterUID() {
    const CEntity* pEntity = GetCurrentCharacterEntity();
    return pEntity ? pEntity->UID : engine::Uid::None;
}

int CGameSceneMgr::GetCurrentChararcterCustomID() {
    const CEntity* pEntity = GetCurrentCharacterEntity();
    return EntityParts::CustomIDOf(pEntity);
}

int CGameSceneMgr::GetCurrentChararcterConfigID() {
    const CEntity* pEntity = GetCurrentCharacterEntity();
    return pEntity ? pEntity->nConfigID : 0;
}

void CGameSceneMgr::AddEntity(CEntity* pEntity) {
    m_dicEntity[pEntity->UID] = pEntity;
    // 0 counts as no custom id. Filing such entities would make them share one key, each pushing
    // out the one before.
    if (pEntity->nCustomID != 0) m_dicEntityByCustomID[pEntity->nCustomID] = pEntity;
}

void CGameSceneMgr::RemoveEntity(CEntity* pEntity) {
    m_dicEntity.erase(pEntity->UID);
    if (GetEntityByCustomID(pEntity->nCustomID) == pEntity) m_dicEntityByCustomID.erase(pEntity->nCustomID);
}

CEntity* CGameSceneMgr::GetEntity(engine::Uid UID) const {
    return FindEntity(m_dicEntity, UID);
}

CEntity* CGameSceneMgr::GetEntityByCustomID(int nCustomID) const {
    return FindEntity(m_dicEntityByCustomID, nCustomID);
}

void CGameSceneMgr::AddSceneSpawnPoint(int nID, engine::Node* pPoint) {
    m_dicSceneSpawnPoint[nID] = pPoint;
}

void CGameSceneMgr::RemoveSceneSpawnPoint(int nID, engine::Node* pPoint) {
    if (GetSceneSpawnPoint(nID) == pPoint) m_dicSceneSpawnPoint.erase(nID);
}

void CGameSceneMgr::AddAttractArea(engine::Ref<CNPCAttract> pArea) {
    engine::AddOnce(m_listNPCAttractArea, pArea);
}

void CGameSceneMgr::RemoveAttractArea(engine::Ref<CNPCAttract> pArea) {
    std::erase(m_listNPCAttractArea, pArea);
}

void CGameSceneMgr::AddOperatePoint(engine::Ref<COperatePoint> pPoint) {
    engine::AddOnce(m_listOperatePoint, pPoint);
}

void CGameSceneMgr::RemoveOperatePoint(engine::Ref<COperatePoint> pPoint) {
    std::erase(m_listOperatePoint, pPoint);
}

void CGameSceneMgr::AddNavmeshNode(const sNavmeshNode& node) {
    // The slot offered for a new UID is the list's size before the push, which is the index the
    // node then gets. For a known UID, try_emplace leaves the stored slot alone.
    const auto [it, bNew] = m_dicNavmeshNodeSlot.try_emplace(node.UID, m_listNavmeshNode.size());
    if (bNew) {
        m_listNavmeshNode.push_back(node);
    } else {
        m_listNavmeshNode[it->second] = node;
    }
    // Comes after the list is written, since PlaceNavmeshSlot reads the position and radius from
    // it.
    PlaceNavmeshSlot(it->second);
}

void CGameSceneMgr::RemoveNavmeshNode(engine::Uid UID) {
    const auto it = m_dicNavmeshNodeSlot.find(UID);
    if (it == m_dicNavmeshNodeSlot.end()) return;
    const std::size_t nSlot = it->second;
    m_dicNavmeshNodeSlot.erase(it);
    m_listNavmeshNode.erase(m_listNavmeshNode.begin() + static_cast<std::ptrdiff_t>(nSlot));
    // With A, B and C in slots 0, 1 and 2, removing A moves B to 0 and C to 1. Their entries must
    // follow, or the next AddNavmeshNode would overwrite another creature's footprint.
    for (std::size_t i = nSlot; i < m_listNavmeshNode.size(); ++i) m_dicNavmeshNodeSlot[m_listNavmeshNode[i].UID] = i;
    // The slots behind it have moved up one, so the squares are made again; a creature leaves far less often than
    // it moves.
    RebuildNavmeshSquares();
}

// Files a slot under the square of its node's centre, for new slots and moved ones alike, so that
// it is listed in one square at a time.
void CGameSceneMgr::PlaceNavmeshSlot(std::size_t nSlot) {
    const sNavmeshNode& node = m_listNavmeshNode[nSlot];
    // The widest radius only grows here; RebuildNavmeshSquares brings it down again. Too large a
    // value merely widens the searches. One that is not finite is kept out, as it would turn every
    // search into a walk through the whole list.
    if (std::isfinite(node.fRadius)) m_fWidestNavmeshNode = std::max(m_fWidestNavmeshNode, node.fRadius);
    const std::uint64_t nKey = InNavmeshSquares(node.v3Pos.x) && InNavmeshSquares(node.v3Pos.y)
                                   ? NavmeshSquareKey(NavmeshSquareOf(node.v3Pos.x), NavmeshSquareOf(node.v3Pos.y))
                                   : kEverywhere;
    if (nSlot < m_listNavmeshNodeSquare.size()) {
        const std::uint64_t nOldKey = std::exchange(m_listNavmeshNodeSquare[nSlot], nKey);
        // A creature still in its old square costs no change to the map: a step from x 9 to x 12
        // stays in square 1.
        if (nOldKey == nKey) return;
        const auto old = m_dicNavmeshSquare.find(nOldKey);
        if (old != m_dicNavmeshSquare.end()) {
            std::erase(old->second, nSlot);
            // Empty squares are dropped so that the map's size counts occupied squares, which
            // NavmeshSlotsNear compares with the size of a search.
            if (old->second.empty()) m_dicNavmeshSquare.erase(old);
        }
    } else {
        m_listNavmeshNodeSquare.resize(nSlot + 1);
        m_listNavmeshNodeSquare[nSlot] = nKey;
    }
    m_dicNavmeshSquare[nKey].push_back(nSlot);
}

void CGameSceneMgr::RebuildNavmeshSquares() {
    m_dicNavmeshSquare.clear();
    // The old keys must go too, or PlaceNavmeshSlot would find a slot's key unchanged and return
    // without filing it.
    m_listNavmeshNodeSquare.clear();
    m_fWidestNavmeshNode = 0;
    for (std::size_t nSlot = 0; nSlot < m_listNavmeshNode.size(); ++nSlot) PlaceNavmeshSlot(nSlot);
}

std::vector<std::size_t> CGameSceneMgr::NavmeshSlotsNear(engine::Vec3 v3Pos, float fReach) const {
    // Squares are chosen by the footprints' centres, so the search must also take in centres whose
    // edge alone comes near. With x 10, reach 5 and a widest radius of 1 it runs from 4 to 16,
    // squares 0 to 2.
    const float fWidened = fReach + m_fWidestNavmeshNode;
    std::vector<std::size_t> listSlot;
    // An infinite reach fails this test as well and so gets every slot, which GetNavmeshNodeList
    // uses when its ring has no outer bound.
    const bool bCounted = InNavmeshSquares(v3Pos.x - fWidened) && InNavmeshSquares(v3Pos.x + fWidened) &&
                          InNavmeshSquares(v3Pos.y - fWidened) && InNavmeshSquares(v3Pos.y + fWidened);
    if (!bCounted) {
        for (std::size_t nSlot = 0; nSlot < m_listNavmeshNode.size(); ++nSlot) listSlot.push_back(nSlot);
        return listSlot;
    }
    const int nMinX = NavmeshSquareOf(v3Pos.x - fWidened), nMaxX = NavmeshSquareOf(v3Pos.x + fWidened);
    const int nMinY = NavmeshSquareOf(v3Pos.y - fWidened), nMaxY = NavmeshSquareOf(v3Pos.y + fWidened);
    // Multiplied as std::size_t because a side can reach 250000 squares, and that number squared
    // does not fit an int.
    const auto nSquares = static_cast<std::size_t>(nMaxX - nMinX + 1) * static_cast<std::size_t>(nMaxY - nMinY + 1);
    // Looking up nine squares when only six are occupied would be more work than the list is
    // worth; callers measure the distances anyway.
    if (nSquares > m_dicNavmeshSquare.size()) {
        // A reach wider than the ground that the crowd covers: every footprint is near.
        for (std::size_t nSlot = 0; nSlot < m_listNavmeshNode.size(); ++nSlot) listSlot.push_back(nSlot);
        return listSlot;
    }
    const auto take = [&](std::uint64_t nKey) {
        const auto found = m_dicNavmeshSquare.find(nKey);
        if (found != m_dicNavmeshSquare.end())
            listSlot.insert(listSlot.end(), found->second.begin(), found->second.end());
    };
    for (int nX = nMinX; nX <= nMaxX; ++nX) {
        for (int nY = nMinY; nY <= nMaxY; ++nY) take(NavmeshSquareKey(nX, nY));
    }
    take(kEverywhere);
    // Squares hold their slots in the order they were filed. Sorting restores the list's order, so
    // the result does not depend on how the creatures have moved.
    std::ranges::sort(listSlot);
    return listSlot;
}

std::vector<sNavmeshNode> CGameSceneMgr::GetNavmeshNodeList(engine::Vec3 v3Center, float fInvalidRange_Inner,
                                                            float fInvalidRange_Outter, float fGridSize) const {
    // An inner bound no larger than the grid size becomes 0 and drops out. Inner 3, outer 10 and
    // grid 1 give a ring from 2 to 11; a footprint of radius 0.5 is then left out nearer than 1.5
    // or farther than 11.5.
    const float fInner = std::max(0.0f, fInvalidRange_Inner - fGridSize);
    const float fOuter = fInvalidRange_Outter + fGridSize;
    // Only the footprints in the ring are copied, and only those in the squares about it are looked at: a crowd's
    // creatures each ask for theirs.
    std::vector<sNavmeshNode> listNode;
    const float fReach = fOuter > 0 ? fOuter : std::numeric_limits<float>::infinity();
    for (const std::size_t nSlot : NavmeshSlotsNear(v3Center, fReach)) {
        const sNavmeshNode& node = m_listNavmeshNode[nSlot];
        const float fDistance = glm::distance(v3Center, node.v3Pos);
        const bool bInside = fInner != 0 && fDistance < fInner - node.fRadius;
        const bool bOutside = fOuter != 0 && fDistance > fOuter + node.fRadius;
        if (!bInside && !bOutside) listNode.push_back(node);
    }
    return listNode;
}

std::vector<sNavmeshNode> CGameSceneMgr::GetNavmeshNodesNear(engine::Vec3 v3Pos, float fReach) const {
    std::vector<sNavmeshNode> listNode;
    // The search uses at least 0, while the test below keeps a negative reach: radius 2 and reach
    // -0.5 ask for a distance under 1.5. The comparison is strict, so a footprint that just
    // touches is not near.
    for (const std::size_t nSlot : NavmeshSlotsNear(v3Pos, std::max(fReach, 0.0f))) {
        const sNavmeshNode& node = m_listNavmeshNode[nSlot];
        if (engine::PlanarDistance(node.v3Pos, v3Pos) < node.fRadius + fReach) listNode.push_back(node);
    }
    return listNode;
}
