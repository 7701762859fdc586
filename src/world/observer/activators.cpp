/*
 * Switches nodes on and off by time of day, by observers nearby and by fight state. Each component
 * listens to signals, works out whether its node should show, and applies that through SwitchTo,
 * which skips calls that would change nothing. Observer news comes from the CObserver on the same
 * node. The day or night component listens from creation to destruction, while the other two
 * attach in OnMonoLaunchCreate and let go in OnMonoLaunchRelease.
 */
#include "world/observer/activators.h"

#include "core/game_system.h"
#include "world/observer/observer.h"

namespace {

constexpr std::initializer_list<eMSG::EVENT> kDayOrNightEvents = {eMSG::Clock_Day_Enter, eMSG::Clock_Night_Enter,
                                                                  eMSG::Scene_Init_Finish};

/// Only a change of the node's own flag is made.
void SwitchTo(engine::Node& node, bool bActive) {
    if (node.IsActiveSelf() != bActive) node.SetActive(bActive);
}

}  // namespace

void CActivator_DayOrNight::Describe(engine::Schema<CActivator_DayOrNight>& schema) {
    schema.Field("m_bShowInGrid", &CActivator_DayOrNight::m_bShowInGrid);
    schema.Field("m_bHideInGrid", &CActivator_DayOrNight::m_bHideInGrid);
    schema.Field("m_eTargetClock", &CActivator_DayOrNight::m_eTargetClock);
}

// It keeps listening while its node is off.
void CActivator_DayOrNight::OnCreated() {
    Events::Sub(this, kDayOrNightEvents);
    // Only leaving matters here: it can free a switch that CheckVisible held back while someone
    // was around. Without an observer on the node, only the events drive it.
    if (auto* pObserver = GetNode().Get<CObserver>())
        m_subscriptions.Add(*pObserver, &CObserver::onExit, this, &CActivator_DayOrNight::OnObserverExit);
}

void CActivator_DayOrNight::OnDestroyed() {
    Events::UnSub(this, kDayOrNightEvents);
    m_subscriptions.Clear();
}

bool CActivator_DayOrNight::Wanted() const {
    const auto pClock = Systems().clockSystem;
    // Without a clock system the answer is false, so the node is wanted off whatever its target
    // is.
    return pClock && pClock->IsCurDayOrNight() == m_eTargetClock;
}

void CActivator_DayOrNight::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    // The end of scene loading sets the starting state outright, ignoring both grid flags; later
    // clock changes go through CheckVisible.
    if (eEvent == eMSG::Scene_Init_Finish) return SwitchTo(GetNode(), Wanted());
    CheckVisible();
}

void CActivator_DayOrNight::OnObserverExit(CObserver* /*pObserver*/) {
    CheckVisible();
}

// While a watcher is around, a switch needs the flag of its direction.
void CActivator_DayOrNight::CheckVisible() {
    const bool bWanted = Wanted();
    if (GetNode().IsActiveSelf() == bWanted) return;
    const bool bAllowed = bWanted ? m_bShowInGrid : m_bHideInGrid;
    const auto* pObserver = GetNode().Get<CObserver>();
    // With the default flags, a night node comes on at nightfall even while watched, but at
    // daybreak it stays on until the observer's list is empty. CObserver::Exit drops the leaver
    // before raising onExit, so the last one to leave no longer counts here. Without an observer,
    // a direction whose flag is off never happens in this method.
    if (bAllowed || (pObserver && !pObserver->HasObserverAround())) SwitchTo(GetNode(), bWanted);
}

void CActivator_SceneGrid::OnMonoLaunchCreate() {
    m_pObserver = GetNode().Get<CObserver>();
    if (!m_pObserver) return;
    // The observer raises onInitializeWithoutObserver from its OnMonoLaunchActive, so these
    // subscriptions have to be in place before that to catch it.
    m_subscriptions.Add(*m_pObserver, &CObserver::onEnter, this, &CActivator_SceneGrid::OnObserverEnter);
    m_subscriptions.Add(*m_pObserver, &CObserver::onExit, this, &CActivator_SceneGrid::OnObserverExit);
    m_subscriptions.Add(*m_pObserver, &CObserver::onInitializeWithoutObserver, this,
                        &CActivator_SceneGrid::OnInitializeWithoutObserver);
}

void CActivator_SceneGrid::OnMonoLaunchRelease() {
    if (!m_pObserver) return;
    m_subscriptions.Clear();
}

void CActivator_SceneGrid::OnObserverEnter(CObserver* /*pObserver*/) {
    SwitchTo(GetNode(), true);
}

void CActivator_SceneGrid::OnObserverExit(CObserver* /*pObserver*/) {
    SwitchTo(GetNode(), false);
}

void CActivator_SceneGrid::OnInitializeWithoutObserver() {
    SwitchTo(GetNode(), false);
}

void CActivator_SceneGridAndFightState::Describe(engine::Schema<CActivator_SceneGridAndFightState>& schema) {
    schema.Field("m_pFightObj", &CActivator_SceneGridAndFightState::m_pFightObj);
}

// The observer is looked up here because OnMonoLaunchCreate already needs it to attach the
// handlers.
void CActivator_SceneGridAndFightState::OnSubscribed() {
    m_pObserver = GetNode().Get<CObserver>();
}

void CActivator_SceneGridAndFightState::OnMonoLaunchCreate() {
    if (m_pObserver) {
        m_subscriptions.Add(*m_pObserver, &CObserver::onEnter, this,
                            &CActivator_SceneGridAndFightState::OnObserverEnter);
        m_subscriptions.Add(*m_pObserver, &CObserver::onExit, this, &CActivator_SceneGridAndFightState::OnObserverExit);
        m_subscriptions.Add(*m_pObserver, &CObserver::onInitializeWithoutObserver, this,
                            &CActivator_SceneGridAndFightState::OnInitializeWithoutObserver);
    }
    // The observer and the fight object are attached independently, so either may be missing;
    // CheckVisible then wants the node off.
    if (m_pFightObj) {
        m_subscriptions.Add(*m_pFightObj, &CFightObj::onStateEnter, this,
                            &CActivator_SceneGridAndFightState::OnFightStateChange);
        m_subscriptions.Add(*m_pFightObj, &CFightObj::onStateExit, this,
                            &CActivator_SceneGridAndFightState::OnFightStateChange);
        m_subscriptions.Add(*m_pFightObj, &CFightObj::onDead, this, &CActivator_SceneGridAndFightState::OnFightObjDead);
    }
}

void CActivator_SceneGridAndFightState::OnMonoLaunchRelease() {
    m_subscriptions.Clear();
}

void CActivator_SceneGridAndFightState::OnObserverEnter(CObserver* /*pObserver*/) {
    // The flag follows the latest observer signal and is not a count: after two arrivals, one
    // departure already clears it.
    m_bStayInGrid = true;
    CheckVisible();
}

void CActivator_SceneGridAndFightState::OnObserverExit(CObserver* /*pObserver*/) {
    m_bStayInGrid = false;
    CheckVisible();
}

void CActivator_SceneGridAndFightState::OnInitializeWithoutObserver() {
    m_bStayInGrid = false;
    CheckVisible();
}

// The state passed in is ignored. CheckVisible reads the current state from the fight object, so
// entering and leaving a state can share one handler.
void CActivator_SceneGridAndFightState::OnFightStateChange(IFightObj::eFightObjState /*eState*/) {
    CheckVisible();
}

void CActivator_SceneGridAndFightState::OnFightObjDead(const sFightData& /*data*/, const sFightResultData& /*result*/) {
    CheckVisible();
}

void CActivator_SceneGridAndFightState::CheckVisible() {
    // Death overrides everything else. A living creature that fights stays shown after its watcher
    // leaves, and goes off at the first check that finds it neither fighting nor in the grid.
    const bool bWanted = m_pFightObj && m_pObserver && !m_pFightObj->IsDead() &&
                         (m_pFightObj->GetState() == IFightObj::eFightObjState::Fight || m_bStayInGrid);
    SwitchTo(GetNode(), bWanted);
}
