/*
 * Runs two kinds of worker at home: one that strolls, rests at attraction areas and stops to talk,
 * and one that repeats a round of work and a walk to the warehouse, fleeing while a fight is on.
 * `Talk` changes no state itself: it fires an event carrying the worker's UID, and the talk
 * transition lets only the worker with that UID react. The warehouse leg is a state of its own,
 * with a walk followed by a timed stay.
 */
#include "ai/creatures/workers.h"

#include <vector>

#include "ai/graph_builder.h"
#include "ai/places/npc_attract.h"
#include "ai/states/fight_states.h"
#include "ai/states/patrol_states.h"
#include "ai/states/social_states.h"
#include "combat/entity.h"
#include "core/events.h"
#include "core/messages.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "world/game_scene_mgr.h"

namespace {

/// The idle worker's states, in the order its graph makes them.
enum class eWorkerState { Normal, Partrol, Attract, Talk };

using eFight = IFightObj::eFightObjState;

// How long a talk with the player lasts, in seconds.
constexpr float kTalkSeconds = 3;

}  // namespace

void CAIData_Worker::Describe(engine::Schema<CAIData_Worker>& schema) {
    schema.Inherit<CAIData>();
}

// The two node references may be left empty: without a warehouse the leg is skipped, and without a
// point to look at the worker keeps the facing it arrived with.
void CAIData_WorkerProduce::Describe(engine::Schema<CAIData_WorkerProduce>& schema) {
    schema.Inherit<CAIData>();
    schema.Field("pWarehouseTransform", &CAIData_WorkerProduce::pWarehouseTransform);
    schema.Field("Custm_pStayLookAt", &CAIData_WorkerProduce::Custm_pStayLookAt);
    schema.Field("Custom_fStayTime", &CAIData_WorkerProduce::Custom_fStayTime);
}

void CAIFSM_Worker::Describe(engine::Schema<CAIFSM_Worker>& schema) {
    schema.Inherit<CAIFSM>();
    schema.Method("Talk", &CAIFSM_Worker::Talk);
}

void CAIFSM_Worker::Talk() {
    // The UID is what tells listeners which worker is meant, so without an entity nothing is
    // fired.
    if (const CEntity* pEntity = entity()) {
        Events::Fire(eMSG::ClickOperatePoint_NPCOption, eMSG::sClickOperatePoint_NPCOption{pEntity->UID});
    }
}

void CAIFSM_Worker::OnCreateState() {
    using G = CAIGraph<eWorkerState>;
    G graph(*this);
    constexpr G::Scope Normal = G::In(eWorkerState::Normal);
    const G::Target toTalk = G::At(Normal, eWorkerState::Talk);

    graph.State<CAIHState_Worker_Normal>(G::Root, eWorkerState::Normal, G::Exit::None()).Initial();
    // Strolling and resting alternate, and a talk can break into either.
    graph.State<CAIState_Partrol>(Normal, eWorkerState::Partrol, eWorkerState::Attract, "stand", "walk")
        .Initial()
        .To<CAITransition_Worker_2Talk>(toTalk, eMSG::ClickOperatePoint_NPCOption);
    graph.State<CAIState_Attract>(Normal, eWorkerState::Attract, eWorkerState::Partrol, "stand")
        .To<CAITransition_Worker_2Talk>(toTalk, eMSG::ClickOperatePoint_NPCOption);
    // The talk leads back to the stroll even when it interrupted a rest. This row has no talk
    // transition, so it gives a further click no way to start the talk over.
    graph.State<CAIState_Talk>(Normal, eWorkerState::Talk, eWorkerState::Partrol, "stand", kTalkSeconds);
}

// Picks at random among the areas this worker may enter, or returns null when there are none.
CNPCAttract* CAIFSM_Worker::FindNPCAttractAreaMethod() {
    const CGameSceneMgr* pMgr = CGameSceneMgr::Instance();
    const CAIData* pData = GetData();
    CEntity* pEntity = entity();
    if (!pMgr || !pData || !pEntity) return nullptr;
    // The area held in the tuning is left out of the draw. With areas A and B and A held, only B
    // can be drawn; with A alone, the result is null.
    const CNPCAttract* pHeld = pData->Partrol_pNPCAttractArea.Get();
    std::vector<CNPCAttract*> listArea;
    for (const engine::Ref<CNPCAttract>& pRef : pMgr->GetNPCAttractAreaList()) {
        CNPCAttract* pArea = pRef.Get();
        if (pArea && pArea != pHeld && pArea->CanEnter(pEntity, pData->Partrol_listNpcAttractEnumInfo))
            listArea.push_back(pArea);
    }
    // Must come before the draw, since an empty list has no valid index.
    if (listArea.empty()) return nullptr;
    // The list's size is passed as the upper bound, so the draw has to exclude it: with three
    // areas the call is `RandomInt(0, 3)` and the valid indexes are 0 to 2.
    return listArea[static_cast<std::size_t>(engine::RandomInt(0, static_cast<int>(listArea.size())))];
}

void CAIFSM_WorkerProduce::OnCreateState() {
    using G = CAIGraph<eAIState>;
    G graph(*this);
    constexpr G::Scope Normal = G::In(eAIState::H_Normal);
    const CAIData* pData = GetData();
    // Read once, when the graph is built, and null when there is no tuning or no point is set.
    engine::Node* pFleePoint = pData ? pData->Flee_pTargetPoint.Get() : nullptr;

    // The flight hangs on the parent state, so a fight interrupts the round at whichever step it
    // has reached.
    graph.State<CAIHState>(G::Root, eAIState::H_Normal, G::Exit::None())
        .Initial()
        .To<CAITransition_EnterFightObjState>(eAIState::Flee, eFight::Fight);
    graph.State<CAIState_Partrol>(Normal, eAIState::Partrol, eAIState::Attract, "stand", "walk").Initial();
    graph.State<CAIState_Attract>(Normal, eAIState::Attract, eAIState::Doing, "stand");
    graph.State<CAIState_SetBehavior>(Normal, eAIState::Doing, eAIState::GoWarehouse, "playanim_doing", true);
    graph.State<CAIState_WorkerProduce_GoWarehouse>(Normal, eAIState::GoWarehouse, eAIState::Partrol, "shengchan_walk",
                                                    "stand");
    // Once the fight is over the worker re-enters `H_Normal`, whose initial state is the stroll;
    // the interrupted step is not taken up again.
    graph.State<CAIState_FleeToPoint>(G::Root, eAIState::Flee, G::Exit::None(), "run", "stand", pFleePoint)
        .To<CAITransition_ExitFightObjState>(eAIState::H_Normal, eFight::Fight);
}

void CAITransition_Worker_2Talk::OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) {
    const CEntity* pEntity = entity();
    if (!pEntity) return;
    // The event may carry a bare UID or the option message; both end up in `pUID`. It points into
    // `sData`, so it must not be kept beyond this call.
    const engine::Uid* pUID = sData.Get<engine::Uid>();
    if (const auto* pOption = sData.Get<eMSG::sClickOperatePoint_NPCOption>()) pUID = &pOption->UID_NPC;
    // Any other payload leaves `pUID` null and is ignored, as is another worker's UID. Only a
    // match reaches the base class, which acts on the event.
    if (pUID && *pUID == pEntity->UID) CAITransition_MsgEvent::OnExecute(eEvent, dwSrcID, sData);
}

CAIState_WorkerProduce_GoWarehouse::CAIState_WorkerProduce_GoWarehouse(std::string szMoveBehaviorName,
                                                                       std::string szStandBehaviorName)
    : m_move(std::move(szMoveBehaviorName)), m_szStandBehaviorName(std::move(szStandBehaviorName)) {}

// Without a warehouse to go to the leg is skipped.
void CAIState_WorkerProduce_GoWarehouse::OnActive() {
    // The state is entered again on every round, so both are reset; a count left from the last
    // stay would cut the next one short.
    m_bStay = false;
    m_fTimeCount = 0;
    const auto* pData = GetData<CAIData_WorkerProduce>();
    const engine::Node* pWarehouse = pData ? pData->pWarehouseTransform.Get() : nullptr;
    // A walk that cannot be started also ends the leg, as `OnArrive` could not be relied on to
    // begin the stay.
    if (!pWarehouse || !m_move.Go(*this, pWarehouse->Position(), {this, &CAIState_WorkerProduce_GoWarehouse::OnArrive}))
        GoToExitState();
}

void CAIState_WorkerProduce_GoWarehouse::OnArrive() {
    // From here on `OnUpdate` counts; the time spent walking is not part of the stay.
    m_bStay = true;
    const auto* pData = GetData<CAIData_WorkerProduce>();
    if (const engine::Node* pLookAt = pData ? pData->Custm_pStayLookAt.Get() : nullptr)
        Rotate2Transform(pLookAt, false);
    PlayBehavior(*this, m_szStandBehaviorName);
}

void CAIState_WorkerProduce_GoWarehouse::OnUpdate() {
    if (!m_bStay) return;
    m_fTimeCount += engine::Time::Delta();
    const auto* pData = GetData<CAIData_WorkerProduce>();
    // With a stay of 5 and updates 0.5 seconds apart, the tenth one ends it. A stay of 0 ends at
    // the first update after arrival, and so does missing tuning.
    if (!pData || m_fTimeCount >= pData->Custom_fStayTime) GoToExitState();
}

void CAIState_WorkerProduce_GoWarehouse::OnBreakOff() {
    Leave();
}

void CAIState_WorkerProduce_GoWarehouse::OnShutDown() {
    Leave();
}

// The leg can be cut off while walking or while standing, so both behaviours are removed whichever
// is playing.
void CAIState_WorkerProduce_GoWarehouse::Leave() {
    m_bStay = false;
    RemoveBehaviors(*this, {m_move.BehaviorName(), m_szStandBehaviorName});
}
