// A fight object's data, lifecycle, states and hit points. Hits are in hit_resolution.cpp, and the choice of whom to
// fight, support and watch in target_search.cpp.
#include "combat/fight/fight_obj.h"

#include "combat/fight/fight_hit_trigger.h"
#include "combat/fight/fight_system.h"
#include "combat/properties/property_part.h"
#include "engine/base/random.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "story/fsm/fsm_part.h"
#include "world/territory.h"

namespace {

/// Long enough for the rest of the entity to be activated.
constexpr float kSettleSeconds = 0.01f;

/// Spreads the searches of fighters that appear together over different frames.
float FirstDelay() {
    return engine::RandomFloat(0.5f, 1.5f);
}

}  // namespace

void CFightObj::Describe(engine::Schema<CFightObj>& schema) {
    DescribeSettings(schema);
    schema.Method("Create", &CFightObj::Create);
    schema.Method("Active", &CFightObj::Active);
    schema.Method("ShutDown", &CFightObj::ShutDown);
    schema.Method("Respawn", &CFightObj::Respawn);
    schema.Method("SetHPToMax", &CFightObj::SetHPToMax);
    schema.Method("ForceQuitFight", &CFightObj::ForceQuitFight);
}

void CFightObj::SetTerritory(CTerritory* pNewTerritory) {
    pTerritory = pNewTerritory;
}

// The state machine part kept here lets `IsDead` recognise death by state; without it only hit
// points count.
void CFightObj::Create() {
    if (entity()) m_pFSMPart = entity()->FSMPart;
    m_dicCamp.Load(campID);
}

// Rebuilds the lists of hit triggers and hiding displays, listens for whatever should wake a
// resting frame, and starts the periodic searches if the fighter is alive. Inactive parts are
// gathered too, because they may be switched on later; `IsHiding` tests their activity at each
// call.
void CFightObj::Active() {
    m_listOwnHitTrigger.clear();
    for (auto* pTrigger : GetNode().GetAllInChildren<CFightHitTrigger>(engine::Inactive::Include)) {
        pTrigger->Initialized(this);
        m_listOwnHitTrigger.emplace_back(pTrigger);
    }
    m_listDisplayHide.clear();
    for (auto* pHide : GetNode().GetAllInChildren<IFightObjDisplayHide>(engine::Inactive::Include)) {
        // The interface pointer alone cannot tell when its object is gone, so it is stored beside
        // a reference to the component, which can.
        if (auto* pComponent = dynamic_cast<engine::Component*>(pHide))
            m_listDisplayHide.emplace_back(pComponent, pHide);
    }
    m_bGatheredParts = true;
    // Dropping the earlier subscriptions keeps a second activation from adding them twice.
    m_wakers.Clear();
    // Not every change of state is announced: a fight whose foes all hide begins unheard, and its first target only
    // shows that it has one.
    m_wakers.Add(*this, &IFightObj::onStateEnter, this, &CFightObj::OnStateEntered);
    for (auto pSignal : {&IFightObj::onTargetFirstSet, &IFightObj::onTargetChange, &IFightObj::onWatchingFirstSet,
                         &IFightObj::onWatchingChange}) {
        m_wakers.Add(*this, pSignal, this, &CFightObj::OnTargetsChanged);
    }
    if (CPropertyPart* pProperties = Properties())
        m_wakers.Add(*pProperties, &CPropertyPart::onValueSet, this, &CFightObj::OnPropertySet);
    WakeFrame();
    // A fighter that is dead already joins no fights and starts no searches, but `CheckDead` below
    // still runs for it.
    if (!IsDead()) {
        m_fQuitFightTimeCount = 0;
        m_bActive = true;
        JoinFights();
        // An owner may activate it twice.
        CancelAllCalls();
        CallRepeating(FirstDelay(), WATCHING_TICK_TIMEGAP, [this] { TickFindWatching(); });
        CallRepeating(FirstDelay(), HEATRED_UPDATE_TIMEGAP, [this] { UpdateHeatredCycle(); });
        CallRepeating(FirstDelay(), TARGET_TICK_TIMEGAP, [this] { TickFindTarget(); });
        CallRepeating(FirstDelay(), CCampTable::CAMP_UPDATE_TIMEGAP, [this] { UpdateCampCycle(); });
    }
    // These two are scheduled after the block above because its `CancelAllCalls` would drop them.
    CallLater(kSettleSeconds, &CFightObj::CheckDead);
    CallLater(kSettleSeconds, &CFightObj::SysncHP);
}

// Ends the fighting and every pending call, but keeps the wakers and the hit triggers, which
// `Release` lets go.
void CFightObj::ShutDown() {
    ClearFightTargetData();
    LeaveFights();
    CancelAllCalls();
    Events::UnSub(this, eMSG::Fight_Dead);
}

void CFightObj::Release() {
    LeaveFights();
    m_wakers.Clear();
    onHit.Clear();
    onDead.Clear();
    ClearHitTrigger();
    m_pFSMPart = nullptr;
    Events::UnSub(this, eMSG::Fight_Dead);
}

// After `ShutDown` the fighter does not rejoin, since `LeaveFights` has cleared `m_bActive`; it
// only gets its hit points back.
void CFightObj::Respawn() {
    if (m_bActive) JoinFights();
    SetHPToMax();
}

void CFightObj::JoinFights() {
    Events::Sub(this, eMSG::Fight_Dead);
    if (auto* pRegistry = FindFightObjSystem()) pRegistry->AddFightObj(this);
}

void CFightObj::LeaveFights() {
    if (auto* pRegistry = FindFightObjSystem()) pRegistry->RemoveFightObj(this);
    m_bActive = false;
}

void CFightObj::CheckDead() {
    // No attack stands behind a death found this way, so the arguments are empty.
    if (IsDead()) DeadCallback({}, {});
}

// Most of a crowd stands idle at full health most of the time, and a frame of theirs would only find that again: the
// frame rests until its state or its hit points change.
void CFightObj::OnFrame() {
    if (m_bActive) {
        UpdateFightTimers(engine::Time::Delta());
        if (GetCurHP() > GetMaxHP()) SetHPToMax();
        Regenerate();
    }
    if (HasNothingToTend()) SetHookResting(Hook::Frame, true);
}

bool CFightObj::HasNothingToTend() const {
    // The test is for equality, so hit points above the maximum also keep the frame awake until
    // they are cut back.
    return !m_bActive || (GetState() == eFightObjState::Idle && GetCurHP() == GetMaxHP());
}

void CFightObj::OnPropertySet(int nKey) {
    // The maximum matters as well: raising it from 100 to 150 leaves a fighter with 100 hit points
    // wounded, and regeneration must start again.
    if (nKey == DPropertyKey::hp_dangqian || nKey == DPropertyKey::hp_shangxian) WakeFrame();
}

// Time counts towards regeneration only while the fighter is alive, wounded and out of combat; in
// any other case the count starts over.
void CFightObj::Regenerate() {
    if (m_bCanAddHP && GetCurHPPercent() < 1 && !IsFighting() && !IsDead()) {
        AddHP(m_regeneration.Advance(engine::Time::Delta(), GetMaxHP()), false);
    } else {
        m_regeneration.Reset();
    }
}

// Hidden means that some active display says so, or that no hit trigger is active, so a fighter
// without triggers is hidden too. Until `Active` has filled the lists, the node tree is searched
// instead.
bool CFightObj::IsHiding() const {
    const engine::Node& node = GetNode();
    if (!m_bGatheredParts) {
        return std::ranges::any_of(node.GetAllInChildren<IFightObjDisplayHide>(), &IFightObjDisplayHide::IsHiding) ||
               std::ranges::none_of(node.GetAllInChildren<CFightHitTrigger>(), &CFightHitTrigger::IsActiveAndEnabled);
    }
    const bool bHidden = std::ranges::any_of(m_listDisplayHide, [](const auto& entry) {
        // The reference must be tested first, as the raw pointer beside it is valid only while the
        // component lives.
        return entry.first && entry.first->GetNode().IsActiveInHierarchy() && entry.second->IsHiding();
    });
    return bHidden || std::ranges::none_of(m_listOwnHitTrigger, [](const engine::Ref<CFightHitTrigger>& pTrigger) {
               return pTrigger && pTrigger->IsActiveAndEnabled();
           });
}

// Being observed is enough: a fighter whose group has an observer counts as fighting even in
// another state, and so does not regenerate.
bool CFightObj::IsFighting() const {
    const auto* pRegistry = FindFightObjSystem();
    return (pRegistry && pRegistry->GetGroupObserverCount(groupID) > 0) || GetState() == eFightObjState::Fight;
}

int CFightObj::GetCurHP() const {
    // Without a property part the hit points are 0 of a maximum of 1: the fighter counts as dead,
    // and `GetCurHPPercent` does not divide by zero.
    return Properties() ? Properties()->GetFinal(DPropertyKey::hp_dangqian) : 0;
}

int CFightObj::GetMaxHP() const {
    return Properties() ? Properties()->GetFinal(DPropertyKey::hp_shangxian) : 1;
}

float CFightObj::GetCurHPPercent() const {
    return engine::Clamp01(static_cast<float>(GetCurHP()) / static_cast<float>(GetMaxHP()));
}

float CFightObj::GetMaxHPGainPercent() const {
    return Properties() ? Properties()->GetRemainingShare(DPropertyKey::hp_shangxian) : 1;
}

// Returns the change that took place, not the one asked for: if 30 are added to 90 and the rules
// stop at a maximum of 100, the result is 10.
int CFightObj::ChangeHP(int hp) {
    if (hp == 0) return 0;
    const int nOld = GetCurHP();
    const int nNew = HitRules::HPAfterChange(nOld, hp, GetMaxHP());
    if (nNew == nOld) return 0;

    // The value is stored before the signal, so that listeners read the new hit points.
    SetHP(nNew);
    onHPChange(nNew - nOld);
    // Only a loss that really lowered the hit points gets this far and holds regeneration back.
    if (hp < 0) m_regeneration.RestartDelay();
    return nNew - nOld;
}

void CFightObj::AddHP(int hp, bool bShowFlyText) {
    const int nChange = ChangeHP(hp);
    // The text shows the hit points actually gained, and a heal at full health shows none.
    if (nChange <= 0 || !bShowFlyText) return;
    ShowFightText({.eEnum = eFightFlyTextEnum::AddHP,
                   .szText = "+" + std::to_string(nChange),
                   .v3StartPos = GetNode().Position()});
}

void CFightObj::SetHP(int hp) {
    if (!Properties()) return;
    Properties()->SetValue(ePropValueType::Original, DPropertyKey::hp_dangqian, std::clamp(hp, 0, GetMaxHP()));
}

void CFightObj::SetHPToMax() {
    // Adding the whole maximum, rather than setting it, goes through `ChangeHP`, so listeners hear
    // of the refill.
    if (Properties()) AddHP(GetMaxHP(), false);
}

void CFightObj::SysncHP() {
    // Hit points of 120 with a maximum of 100 become 100 here without `onHPChange`; `onSysncHP`
    // follows in either case.
    if (GetCurHP() > GetMaxHP()) SetHP(GetMaxHP());
    onSysncHP();
}

bool CFightObj::IsDead() const {
    // State ids from `nDeadStateID` upwards mean dead, whatever hit points are left; an id of 0
    // switches this test off.
    if (m_pFSMPart && nDeadStateID != 0 && m_pFSMPart->GetCurrentStateID() >= nDeadStateID) return true;
    return GetCurHP() < 1;
}
