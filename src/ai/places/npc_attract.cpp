/*
 * Tracks which positions a place offers and which creature holds which. `OnAwake` of the derived
 * classes fills the numbered positions, from a grid inside a polygon or from listed nodes.
 * `GetValidPosID` then offers an id, `Enter` records it for the creature and `Exit` gives it back.
 * A holder's reference turns false once the creature is destroyed, so the const queries skip such
 * entries, while `Enter` and `Exit` erase them.
 */
#include "ai/places/npc_attract.h"

#include <algorithm>

#include "ai/places/navmesh_point_finder.h"
#include "combat/entity.h"
#include "core/math_util.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "world/game_scene_mgr.h"

namespace {

// Keeps a small `fGapMin` from blowing up the grid: over an area 10 wide, 0.5 makes 21 cells per
// side where 0.1 would make 101.
constexpr float kMinAreaCellSize = 0.5f;

// An empty sub-kind list admits the whole kind: kind 2 with no list takes 2/0 and 2/7, while kind
// 2 with {7} takes only 2/7.
bool Admits(const sNPCAttractEnumInfo& info, int nEnum, int nSubEnum) {
    if (info.nEnum != nEnum) return false;
    return info.listSubEnum.empty() || std::ranges::find(info.listSubEnum, nSubEnum) != info.listSubEnum.end();
}

}  // namespace

void CNPCAttract::Describe(engine::Schema<CNPCAttract>& schema) {
    schema.Field("nAttractEnum", &CNPCAttract::nAttractEnum);
    schema.Field("nAttractSubEnum", &CNPCAttract::nAttractSubEnum);
    schema.Field("pLookAt", &CNPCAttract::pLookAt);
    schema.Field("fStayRandomTime_Min", &CNPCAttract::fStayRandomTime_Min);
    schema.Field("fStayRandomTime_Max", &CNPCAttract::fStayRandomTime_Max);
    schema.Field("listTalk", &CNPCAttract::listTalk);
    schema.Field("fTalkRandomTime_Min", &CNPCAttract::fTalkRandomTime_Min);
    schema.Field("fTalkRandomTime_Max", &CNPCAttract::fTalkRandomTime_Max);
    schema.Field("listBehavior", &CNPCAttract::listBehavior);
    schema.Field("fBehaviorRandomTime_Min", &CNPCAttract::fBehaviorRandomTime_Min);
    schema.Field("fBehaviorRandomTime_Max", &CNPCAttract::fBehaviorRandomTime_Max);
    schema.Field("bExitWhenBehaviorEnd", &CNPCAttract::bExitWhenBehaviorEnd);
    schema.Field("nLimitUpper", &CNPCAttract::nLimitUpper);
    schema.Field("fGapRandom", &CNPCAttract::fGapRandom);
    schema.Field("onStateStartVantorEvent", &CNPCAttract::onStateStartVantorEvent);
    schema.Field("onStateBreakOffVantorEvent", &CNPCAttract::onStateBreakOffVantorEvent);
    schema.Field("onStateShutDownVantorEvent", &CNPCAttract::onStateShutDownVantorEvent);
    schema.Field("onStateTickVantorEvent", &CNPCAttract::onStateTickVantorEvent);
}

void CNPCAttract::OnEnabled() {
    if (CGameSceneMgr* pMgr = CGameSceneMgr::Find()) pMgr->AddAttractArea(this);
}

void CNPCAttract::OnDisabled() {
    if (CGameSceneMgr* pMgr = CGameSceneMgr::Find()) pMgr->RemoveAttractArea(this);
}

// Catches places enabled before their scene's manager existed.
void CNPCAttract::OnMonoLaunchCreate() {
    // An inactive place stays off the list here; `OnEnabled` adds it when it is switched on.
    if (!GetNode().IsActiveInHierarchy()) return;
    if (CGameSceneMgr* pMgr = CGameSceneMgr::Instance()) pMgr->AddAttractArea(this);
}

void CNPCAttract::OnMonoLaunchRelease() {
    if (CGameSceneMgr* pMgr = CGameSceneMgr::Find()) pMgr->RemoveAttractArea(this);
    // With no positions left `CanEnter` turns newcomers away, since 0 holders already reach 0
    // positions.
    m_dicUsedPos.clear();
    m_dicValidPos.clear();
}

// A creature destroyed while holding a position gives it back.
void CNPCAttract::PurgeGoneHolders() {
    m_dicUsedPos.EraseIf([](const auto& held) { return !held.first; });
}

int CNPCAttract::HolderCount() const {
    // Skips gone holders instead of erasing them, because this is const and entries may linger
    // until the next `Enter` or `Exit`.
    return static_cast<int>(std::ranges::count_if(m_dicUsedPos, [](const auto& held) { return bool(held.first); }));
}

// The pointer leads into `m_dicUsedPos`, so use it before that map changes. Null means the
// creature holds nothing.
const int* CNPCAttract::HeldPosID(const CEntity* pEntity) const {
    if (!pEntity) return nullptr;
    for (const auto& [pHolder, nPosID] : m_dicUsedPos) {
        if (pHolder == pEntity) return &nPosID;
    }
    return nullptr;
}

float CNPCAttract::GetScore() const {
    // Also keeps the division below from dividing by 0. With a capacity of 4 and one holder the
    // score is 0.75.
    if (nLimitUpper == 0) return 0;
    return 1 - static_cast<float>(HolderCount()) / static_cast<float>(nLimitUpper);
}

bool CNPCAttract::CanEnter(const CEntity* pEntity,
                           const std::vector<sNPCAttractEnumInfo>& listNpcAttractEnumInfo) const {
    // Must come before the limits, or a full place would refuse a creature that is already counted
    // in it.
    if (HeldPosID(pEntity)) return true;
    const int nHolders = HolderCount();
    // Both limits apply and the lower one decides: 3 positions with a capacity of 5 admit 3
    // creatures.
    if (nHolders >= static_cast<int>(m_dicValidPos.size())) return false;
    if (nHolders >= nLimitUpper) return false;
    for (const sNPCAttractEnumInfo& info : listNpcAttractEnumInfo) {
        if (Admits(info, nAttractEnum, nAttractSubEnum)) return true;
    }
    // A creature that lists no kinds may use only places of kind 0 and sub-kind 0. One whose list
    // has no match is refused even there.
    return listNpcAttractEnumInfo.empty() && nAttractEnum == 0 && nAttractSubEnum == 0;
}

// The id is stored as given, so the caller should bring one fresh from `GetValidPosID`; a refusal
// is silent and leaves the holders unchanged.
void CNPCAttract::Enter(const CEntity* pEntity, int nPosID,
                        const std::vector<sNPCAttractEnumInfo>& listNpcAttractEnumInfo) {
    if (!pEntity || !CanEnter(pEntity, listNpcAttractEnumInfo)) return;
    PurgeGoneHolders();
    // Keyed by creature, so entering again overwrites the old id and never adds a second entry.
    // The cast is there because the key is a reference to a non-const entity.
    m_dicUsedPos[engine::Ref<CEntity>(const_cast<CEntity*>(pEntity))] = nPosID;
}

void CNPCAttract::Exit(const CEntity* pEntity) {
    if (!pEntity) return;
    m_dicUsedPos.EraseIf([pEntity](const auto& held) { return held.first == pEntity; });
    PurgeGoneHolders();
}

int CNPCAttract::GetValidPosID(const CEntity* pEntity) const {
    if (const int* pHeld = HeldPosID(pEntity)) return *pHeld;
    std::vector<int> listFree;
    for (const auto& [nPosID, v2Pos] : m_dicValidPos) {
        const bool bHeld = std::ranges::any_of(
            m_dicUsedPos, [nPosID](const auto& held) { return held.first && held.second == nPosID; });
        if (!bHeld) listFree.push_back(nPosID);
    }
    // 0 can also be a real id, so `CanEnter` is what tells whether there is room.
    if (listFree.empty()) return 0;
    // Relies on `RandomInt` leaving out its upper bound: with 3 free ids the index must be 0, 1 or
    // 2.
    return listFree[engine::RandomInt(0, static_cast<int>(listFree.size()))];
}

engine::Vec2 CNPCAttract::GetPosByPosID(int nPosID) const {
    const auto found = m_dicValidPos.find(nPosID);
    const engine::Vec2 v2Pos = found == m_dicValidPos.end() ? engine::Vec2{} : found->second;
    // The scatter is drawn anew on each call, so a caller that wants one fixed spot must keep the
    // result. An unknown id is scattered too, around (0, 0).
    return v2Pos + engine::RandomInSquare(fGapRandom);
}

void CNPCAttract_Area::Describe(engine::Schema<CNPCAttract_Area>& schema) {
    schema.Inherit<CNPCAttract>();
    schema.Field("fGapMin", &CNPCAttract_Area::fGapMin);
}

void CNPCAttract_Area::OnAwake() {
    if (!m_pCollider) m_pCollider = GetNode().Get<engine::PolygonCollider>();
    if (!m_pCollider) return;
    const engine::Vec3 v3Origin = m_pCollider->GetNode().Position();
    arrayStayAreaVertices.clear();
    for (const engine::Vec2& v2Point : m_pCollider->Points()) {
        // Only the node's position is added; its rotation and scale play no part in the outline.
        arrayStayAreaVertices.push_back({v3Origin.x + v2Point.x, v3Origin.y + v2Point.y});
    }
    arrayStarAreaTriangles = CTrianglesUtil::Triangles(arrayStayAreaVertices);
    // The outline only marks out the place; nothing should bump into it.
    m_pCollider->SetEnabled(false);
    // `front()` below needs at least one vertex.
    if (arrayStayAreaVertices.empty()) return;

    engine::Vec2 v2Min = arrayStayAreaVertices.front();
    engine::Vec2 v2Max = v2Min;
    for (const engine::Vec2& v2Vertex : arrayStayAreaVertices) {
        v2Min = glm::min(v2Min, v2Vertex);
        v2Max = glm::max(v2Max, v2Vertex);
    }
    const engine::Vec2 v2Centre = (v2Min + v2Max) / 2.0f;
    // Half the longer side, so the square grid spans the whole bounding box: a box of 10 by 4
    // gives radius 5.
    const float fRadius = std::max((v2Max.x - v2Min.x) / 2, (v2Max.y - v2Min.y) / 2);
    CLogicGrid grid({v2Centre.x, v2Centre.y, 0}, fRadius, std::max(kMinAreaCellSize, fGapMin));
    int nPosID = 0;
    for (const auto& column : grid.arrayGridNode) {
        for (const sLogicGridNode& cell : column) {
            const engine::Vec2 v2Cell{cell.v3WorldPos.x, cell.v3WorldPos.y};
            // The point finder likewise never chooses cells at negative coordinates.
            if (v2Cell.x < 0 || v2Cell.y < 0) continue;
            if (!CMathUtil::IsPointInPolygon(v2Cell, arrayStayAreaVertices)) continue;
            // The number grows only for cells that are kept, so ids run from 0 without gaps, in
            // the grid's visiting order.
            m_dicValidPos[nPosID++] = v2Cell;
        }
    }
    grid.Release();
}

void CNPCAttract_Point::Describe(engine::Schema<CNPCAttract_Point>& schema) {
    schema.Inherit<CNPCAttract>();
    schema.Field("listPoint", &CNPCAttract_Point::listPoint);
}

void CNPCAttract_Point::OnAwake() {
    for (std::size_t k = 0; k < listPoint.size(); ++k) {
        if (!listPoint[k]) continue;
        const engine::Vec3 v3Pos = listPoint[k]->Position();
        // The id is the index in the list: with the second of three entries empty, the ids are 0
        // and 2. The position is copied once, so a node that moves later does not take it along.
        m_dicValidPos[static_cast<int>(k)] = {v3Pos.x, v3Pos.y};
    }
}
