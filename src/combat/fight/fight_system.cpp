#include "combat/fight/fight_system.h"

#include "combat/fight/indicators.h"
#include "engine/base/ranges.h"
#include "engine/scene/time.h"
#include "hud/fight/fight_ui_system.h"

namespace {

/// The side of a square of the map of places, about the usual reach of a search.
constexpr float kSquare = 8;
/// How far one may move in a frame and still be found where it stood at the frame's first search.
constexpr float kMoveInAFrame = 1;
/// Squares kept for the next frame, empty or not: this many for each body and some over.
constexpr std::size_t kKeptSquaresPerBody = 4;
constexpr std::size_t kKeptSquares = 64;

int SquareOf(float fAt) {
    return engine::FloorToInt(fAt / kSquare);
}

std::uint64_t KeyOf(int nX, int nY) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(nX)) << 32 | static_cast<std::uint32_t>(nY);
}

template <class Service>
void ReleaseService(engine::Owned<Service>& pService) {
    if (pService) pService->Release();
    pService.Reset();
}

}  // namespace

bool CFightObjSystem::Create() {
    Events::Sub(this, eMSG::Scene_Destroy_Finish);
    return true;
}

void CFightObjSystem::Release() {
    Events::UnSub(this, eMSG::Scene_Destroy_Finish);
    Clear();
}

void CFightObjSystem::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    Clear();
}

void CFightObjSystem::Clear() {
    m_dicPlaces.clear();
    m_registry.Clear();
}

void CFightObjSystem::AddFightObj(IFightObj* pFightObj) {
    m_registry.AddFightObj(pFightObj);
}

void CFightObjSystem::RemoveFightObj(IFightObj* pFightObj) {
    m_registry.RemoveFightObj(pFightObj);
}

IFightObjSystem::List CFightObjSystem::GetAll() const {
    return m_registry.GetAll();
}

IFightObjSystem::List CFightObjSystem::GetByCampList(const std::vector<int>& listCamp) const {
    return m_registry.GetByCampList(listCamp);
}

namespace {

std::uint64_t SquareKeyOf(engine::Vec2 v2At) {
    return KeyOf(SquareOf(v2At.x), SquareOf(v2At.y));
}

bool SameMembers(const std::vector<engine::Ref<IFightObj>>& listMember, const auto& listObj) {
    if (listMember.size() != listObj.size()) return false;
    for (std::size_t i = 0; i < listMember.size(); ++i) {
        if (!(listMember[i] == listObj[i].pFightObj)) return false;
    }
    return true;
}

void DropIndex(std::vector<int>& listIndex, int nIndex) {
    const auto found = std::ranges::find(listIndex, nIndex);
    *found = listIndex.back();
    listIndex.pop_back();
}

}  // namespace

void CFightObjSystem::MapAll(sPlaces& places, const std::vector<engine::Ref<IFightObj>>& listMember) {
    // The squares keep their lists, emptied, so that a crowd that stays about the same ground costs no allocation;
    // ground left long behind is let go once there is far more of it than of bodies.
    if (places.dicSquare.size() > kKeptSquaresPerBody * listMember.size() + kKeptSquares) {
        places.dicSquare.clear();
    } else {
        for (auto& [nKey, listIndex] : places.dicSquare) listIndex.clear();
    }
    places.listObj.clear();
    for (const auto& pFightObj : listMember) {
        sPlace& place = places.listObj.emplace_back();
        place.pFightObj = pFightObj;
        if (!pFightObj) continue;
        const engine::Vec3 v3At = pFightObj->transform().Position();
        place.v2At = {v3At.x, v3At.y};
        place.nSquare = SquareKeyOf(place.v2At);
        place.bMapped = true;
        places.dicSquare[place.nSquare].push_back(static_cast<int>(places.listObj.size() - 1));
    }
}

void CFightObjSystem::MapMoves(sPlaces& places, const std::vector<engine::Ref<IFightObj>>& listMember) {
    for (std::size_t i = 0; i < listMember.size(); ++i) {
        sPlace& place = places.listObj[i];
        const int nIndex = static_cast<int>(i);
        if (!listMember[i]) {
            if (place.bMapped) DropIndex(places.dicSquare[place.nSquare], nIndex);
            place.bMapped = false;
            continue;
        }
        const engine::Vec3 v3At = listMember[i]->transform().Position();
        place.v2At = {v3At.x, v3At.y};
        const std::uint64_t nSquare = SquareKeyOf(place.v2At);
        if (place.bMapped && nSquare == place.nSquare) continue;
        if (place.bMapped) DropIndex(places.dicSquare[place.nSquare], nIndex);
        places.dicSquare[nSquare].push_back(nIndex);
        place.nSquare = nSquare;
        place.bMapped = true;
    }
}

// Only those who changed squares touch the map, unless the camp's members have changed since the last frame.
const CFightObjSystem::sPlaces& CFightObjSystem::Places(int nCampID,
                                                        const std::vector<engine::Ref<IFightObj>>& listMember) const {
    sPlaces& places = m_dicPlaces[nCampID];
    const std::int64_t nFrame = engine::Time::Frame();
    if (places.nFrame == nFrame) return places;
    places.nFrame = nFrame;
    if (SameMembers(listMember, places.listObj) &&
        places.dicSquare.size() <= kKeptSquaresPerBody * listMember.size() + kKeptSquares) {
        MapMoves(places, listMember);
    } else {
        MapAll(places, listMember);
    }
    return places;
}

void CFightObjSystem::AppendNear(List& list, int nCampID, const std::vector<engine::Ref<IFightObj>>& listMember,
                                 engine::Vec2 v2At, float fReach) const {
    const sPlaces& places = Places(nCampID, listMember);
    std::vector<int> listIndex;
    for (int nX = SquareOf(v2At.x - fReach); nX <= SquareOf(v2At.x + fReach); ++nX) {
        for (int nY = SquareOf(v2At.y - fReach); nY <= SquareOf(v2At.y + fReach); ++nY) {
            const auto found = places.dicSquare.find(KeyOf(nX, nY));
            if (found == places.dicSquare.end()) continue;
            // The places beyond reach are weeded out first, from what the map holds, so that the corners of the
            // squares cost neither sorting nor a look into the fight objects.
            for (const int nIndex : found->second) {
                const engine::Vec2 v2Apart = places.listObj[static_cast<std::size_t>(nIndex)].v2At - v2At;
                if (glm::dot(v2Apart, v2Apart) <= fReach * fReach) listIndex.push_back(nIndex);
            }
        }
    }
    std::ranges::sort(listIndex);
    for (const int nIndex : listIndex) {
        if (const auto& pFightObj = places.listObj[static_cast<std::size_t>(nIndex)].pFightObj)
            list.push_back(pFightObj.Get());
    }
}

// Only the camps asked for are mapped: a crowd that looks for camps that are not about costs nothing.
IFightObjSystem::List CFightObjSystem::GetNear(engine::Vec2 v2At, float fRadius, const std::vector<int>* pCamps) const {
    const float fReach = fRadius + kMoveInAFrame;
    List list;
    for (const auto& [nCampID, listMember] : m_registry.Camps()) {
        if (pCamps && std::ranges::find(*pCamps, nCampID) == pCamps->end()) continue;
        AppendNear(list, nCampID, listMember, v2At, fReach);
    }
    return list;
}

IFightObjSystem::List CFightObjSystem::GetByGroup(int nGroupID) const {
    return m_registry.GetByGroup(nGroupID);
}

void CFightObjSystem::FireGroupMsg(IFightObj::eFightObjGroupMsg eMsg, IFightObj* pSource) {
    if (!pSource) return;
    m_registry.FireGroupMsg(*pSource, [&](IFightObj& member) { member.OnGroupMsgCallbacck(eMsg, pSource); });
}

void CFightObjSystem::AddGroupObserver(int nGroupID, engine::Uid UID) {
    m_registry.AddGroupObserver(nGroupID, UID);
}

void CFightObjSystem::RemoveGroupObserver(int nGroupID, engine::Uid UID) {
    m_registry.RemoveGroupObserver(nGroupID, UID);
}

int CFightObjSystem::GetGroupObserverCount(int nGroupID) const {
    return m_registry.GetGroupObserverCount(nGroupID);
}

std::vector<engine::Uid> CFightObjSystem::GetGroupObserverList(int nGroupID) const {
    return m_registry.GetGroupObserverList(nGroupID);
}

bool CFightSystem::Create() {
    m_pIndicatorSystem = engine::MakeOwned<CIndicatorSystem>();
    if (!m_pIndicatorSystem->Create()) return false;
    m_pFightUISystem = engine::MakeOwned<CFightUISystem>();
    if (!m_pFightUISystem->Create()) return false;
    m_pFightObjSystem = engine::MakeOwned<CFightObjSystem>();
    return m_pFightObjSystem->Create();
}

void CFightSystem::Release() {
    ReleaseService(m_pIndicatorSystem);
    ReleaseService(m_pFightUISystem);
    ReleaseService(m_pFightObjSystem);
}

IFightObjSystem* FindFightObjSystem() {
    const auto& pFight = Systems().fightSystem;
    return pFight ? pFight->fightObjSystem() : nullptr;
}

void ShowFightText(const sFightFlyTextData& data) {
    const auto& pFight = Systems().fightSystem;
    if (pFight && pFight->fightUISystem()) pFight->fightUISystem()->PlayFightText(data);
}
