#include "combat/fight/fight_system.h"

#include "combat/fight/indicators.h"
#include "engine/base/ranges.h"
#include "engine/scene/time.h"
#include "hud/fight/fight_ui_system.h"

namespace {

constexpr int kNoGroup = 0;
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

template <class Item>
using Lists = engine::OrderedMap<int, std::vector<Item>>;

/// A list goes with its last item.
template <class Item>
void Remove(Lists<Item>& dicList, int nKey, const Item& item) {
    auto* pList = dicList.Find(nKey);
    if (!pList) return;
    std::erase(*pList, item);
    if (pList->empty()) dicList.erase(nKey);
}

void AppendAlive(IFightObjSystem::List& list, const std::vector<engine::Ref<IFightObj>>& listHeld) {
    for (const auto& pFightObj : listHeld) {
        if (pFightObj) list.push_back(pFightObj.Get());
    }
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
    m_places = {};
    m_dicFightObj.clear();
    m_dicFightObjGroup.clear();
    m_dicObserverGroup.clear();
}

void CFightObjSystem::AddFightObj(IFightObj* pFightObj) {
    engine::AddOnce(m_dicFightObj[pFightObj->CampID()], engine::Ref(pFightObj));
    if (pFightObj->GroupID() != kNoGroup)
        engine::AddOnce(m_dicFightObjGroup[pFightObj->GroupID()], engine::Ref(pFightObj));
}

void CFightObjSystem::RemoveFightObj(IFightObj* pFightObj) {
    Remove(m_dicFightObj, pFightObj->CampID(), engine::Ref(pFightObj));
    Remove(m_dicFightObjGroup, pFightObj->GroupID(), engine::Ref(pFightObj));
}

IFightObjSystem::List CFightObjSystem::GetAll() const {
    List list;
    for (const auto& [nCampID, listMember] : m_dicFightObj) AppendAlive(list, listMember);
    return list;
}

IFightObjSystem::List CFightObjSystem::GetByCampList(const std::vector<int>& listCamp) const {
    List list;
    for (const auto& [nCampID, listMember] : m_dicFightObj) {
        if (std::ranges::find(listCamp, nCampID) != listCamp.end()) AppendAlive(list, listMember);
    }
    return list;
}

const CFightObjSystem::sPlaces& CFightObjSystem::Places() const {
    const std::int64_t nFrame = engine::Time::Frame();
    if (m_places.nFrame == nFrame) return m_places;
    m_places.nFrame = nFrame;
    // The squares keep their lists from frame to frame, emptied, so that a crowd that stays about the same ground
    // costs no allocation each frame; ground left long behind is let go once there is far more of it than of bodies.
    if (m_places.dicSquare.size() > kKeptSquaresPerBody * m_places.listObj.size() + kKeptSquares) {
        m_places.dicSquare.clear();
    } else {
        for (auto& [nKey, listIndex] : m_places.dicSquare) listIndex.clear();
    }
    m_places.listObj.clear();
    for (const auto& [nCampID, listMember] : m_dicFightObj) {
        for (const auto& pFightObj : listMember) {
            if (!pFightObj) continue;
            const engine::Vec3 v3At = pFightObj->transform().Position();
            m_places.dicSquare[KeyOf(SquareOf(v3At.x), SquareOf(v3At.y))].push_back(
                static_cast<int>(m_places.listObj.size()));
            m_places.listObj.emplace_back(pFightObj, nCampID);
        }
    }
    return m_places;
}

IFightObjSystem::List CFightObjSystem::GetNear(engine::Vec2 v2At, float fRadius, const std::vector<int>* pCamps) const {
    const sPlaces& places = Places();
    const float fReach = fRadius + kMoveInAFrame;
    std::vector<int> listIndex;
    for (int nX = SquareOf(v2At.x - fReach); nX <= SquareOf(v2At.x + fReach); ++nX) {
        for (int nY = SquareOf(v2At.y - fReach); nY <= SquareOf(v2At.y + fReach); ++nY) {
            const auto found = places.dicSquare.find(KeyOf(nX, nY));
            if (found != places.dicSquare.end())
                listIndex.insert(listIndex.end(), found->second.begin(), found->second.end());
        }
    }
    std::ranges::sort(listIndex);
    List list;
    for (const int nIndex : listIndex) {
        const auto& [pFightObj, nCampID] = places.listObj[nIndex];
        if (!pFightObj || (pCamps && std::ranges::find(*pCamps, nCampID) == pCamps->end())) continue;
        list.push_back(pFightObj.Get());
    }
    return list;
}

IFightObjSystem::List CFightObjSystem::GetByGroup(int nGroupID) const {
    List list;
    if (const auto* pMembers = m_dicFightObjGroup.Find(nGroupID)) AppendAlive(list, *pMembers);
    return list;
}

void CFightObjSystem::FireGroupMsg(IFightObj::eFightObjGroupMsg eMsg, IFightObj* pSource) {
    // A receiver may change the group, or end it, so the list is looked up for every step.
    for (std::size_t i = 0;; ++i) {
        const auto* pMembers = m_dicFightObjGroup.Find(pSource->GroupID());
        if (!pMembers || i >= pMembers->size()) return;
        IFightObj* pMember = (*pMembers)[i].Get();
        if (pMember && pMember->UID() != pSource->UID()) pMember->OnGroupMsgCallbacck(eMsg, pSource);
    }
}

void CFightObjSystem::AddGroupObserver(int nGroupID, engine::Uid UID) {
    if (nGroupID == kNoGroup) return;
    engine::AddOnce(m_dicObserverGroup[nGroupID], UID);
    onGroupObserverChange(nGroupID, GetGroupObserverCount(nGroupID));
}

void CFightObjSystem::RemoveGroupObserver(int nGroupID, engine::Uid UID) {
    if (!m_dicObserverGroup.contains(nGroupID)) return;
    Remove(m_dicObserverGroup, nGroupID, UID);
    onGroupObserverChange(nGroupID, GetGroupObserverCount(nGroupID));
}

int CFightObjSystem::GetGroupObserverCount(int nGroupID) const {
    const auto* pObservers = m_dicObserverGroup.Find(nGroupID);
    return pObservers ? static_cast<int>(pObservers->size()) : 0;
}

std::vector<engine::Uid> CFightObjSystem::GetGroupObserverList(int nGroupID) const {
    return m_dicObserverGroup.GetOr(nGroupID);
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
