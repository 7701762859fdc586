/*
 * Runs a creature's state graph where sendMessagesAllowed holds, and shows its name and hit points
 * on every machine. Create builds the graph once, Active starts it, and the engine callbacks then
 * pass frames and trigger events to the current state until ShutDown puts the graph back to its
 * initial state, ready for another Active. Events of the fight object steer the look-at target,
 * while those of the movement part move the creature's footprint in the scene. On the server, each
 * late frame compares the hit points with the last values sent and makes a remote call only on a
 * change.
 */
#include "lan/ai/machine/ai_fsm.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "ai/ai_fsm.h"
#include "combat/properties/prop_value.h"
#include "core/game_config.h"
#include "core/game_obj_util.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/unit_config.h"
#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/base/preferences.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "hud/slider_follow.h"
#include "lan/ai/behavior_part.h"
#include "lan/ai/machine/ai_data.h"
#include "lan/ai/machine/ai_state.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/fight_obj.h"
#include "lan/entities/auto_look_at.h"
#include "lan/entities/property_part.h"
#include "lan/entities/rotation_part.h"
#include "lan/player/main_character.h"
#include "ui/tips_system.h"
#include "world/game_scene_mgr.h"

namespace LAN {

namespace {

constexpr int kDifficultyEasy = 1;
constexpr float kEasyHPFactor = 0.8f;
constexpr std::string_view kNameLabel = "Lb_Name";
constexpr std::string_view kHPBar = "Slider_HP";

// Prefers a WorldText on the node and falls back to a Text; a node with neither is left as it is.
void SetLabelText(engine::Node& label, const std::string& szText) {
    if (auto* pWorld = label.Get<engine::WorldText>()) return pWorld->SetText(szText);
    if (auto* pText = label.Get<engine::Text>()) pText->SetText(szText);
}

}  // namespace

void CLanAIFSM::Describe(engine::Schema<CLanAIFSM>& schema) {
    schema.Inherit<CLanEntityPartNetBase>();
    schema.Method("Active", &CLanAIFSM::Active);
    schema.Method("ShutDown", &CLanAIFSM::ShutDown);
    schema.Rpc("RpcRefreshHP", &CLanAIFSM::RpcRefreshHP, engine::StateRpc);
    schema.Rpc("RpcRefreshNameWithHP", &CLanAIFSM::RpcRefreshNameWithHP, engine::StateRpc);
    schema.Rpc("RpcLocalPlayerHeadTalk", &CLanAIFSM::RpcLocalPlayerHeadTalk);
}

CLanAIFSM::~CLanAIFSM() {
    // OnCreated hands the manager a bare this, so it must be withdrawn before the object goes.
    // FindGlobal may give null, in which case there is nothing to withdraw from.
    if (auto* pLanguage = engine::FindGlobal<CLanguageMgr>()) pLanguage->UnsubHandler(this);
}

bool CLanAIFSM::sendMessagesAllowed() const {
    return IsServer() || HasAuthority();
}

// Every machine shows the bar and the name.
void CLanAIFSM::OnCreated() {
    if (engine::Node* pBar = CGameObjUtil::SeekNodeFromRootNode(&GetNode(), kHPBar))
        m_pSlider_HP = pBar->Get<CUISliderFollow>();
    engine::Node* pLabel = CGameObjUtil::SeekNodeFromRootNode(&GetNode(), kNameLabel);
    // Without a label there is no language subscription, and m_szName stays empty.
    if (!pLabel) return;
    m_pNameLabel = pLabel;
    CLanguageMgr::Instance().SubHandler(this);
    // Gives the label its first text; later calls come from the language manager.
    OnLanguageChange(CLanguageMgr::Instance().GetCurrentLanguage());
}

// Each machine names the creature in its own player's language, and again whenever that player changes it.
void CLanAIFSM::OnLanguageChange(LanguageEnum /*eLanguage*/) {
    engine::Node* pLabel = m_pNameLabel.Get();
    if (!pLabel) return;
    const CLanEntity* pEntity = entity();
    const auto pConfig = pEntity ? FindConfig<sUnitConfig>(pEntity->nConfigID) : nullptr;
    m_szName = pConfig ? pConfig->Name() : std::string();
    // With the name "Wolf" and a stored count of 35 the label reads "Wolf (35)"; before the first
    // count it reads just "Wolf".
    SetLabelText(*pLabel, m_optLabelHP ? fmt::format("{} ({})", m_szName, *m_optLabelHP) : m_szName);
}

void CLanAIFSM::Create() {
    if (!sendMessagesAllowed() || m_bBuilt) return;
    // Set before the hooks run, so that neither a nested call nor the first frame after an early
    // Active builds the graph twice.
    m_bBuilt = true;
    CLanEntity* pEntity = entity();
    m_pAutoLookAt = pEntity ? pEntity->GetNode().Get<CLanAutoLookAt>() : nullptr;
    OnCreate();
    OnCreateState();
    // Relies on the initial state that OnCreateState has just set; Active gives up when no current
    // state comes of it.
    ReturnToInitState();
    if (pEntity && pEntity->movementPart) {
        CLanMovementPart& movement = *pEntity->movementPart;
        m_movementHeard.Add(movement, &CLanMovementPart::onDestinationSet, this, &CLanAIFSM::OnDestinationSetCallback);
        m_movementHeard.Add(movement, &CLanMovementPart::onDestinationReach, this,
                            &CLanAIFSM::OnDestinationReachCallback);
        // Reaching and stopping share a handler: either way the footprint goes to where the
        // creature now stands.
        m_movementHeard.Add(movement, &CLanMovementPart::onDestinationStop, this,
                            &CLanAIFSM::OnDestinationReachCallback);
    }
}

// A creature first switched on in the middle of a game (a brood called out) may be started before its first frame
// has built its graph: it is built then, so that it wakes rather than standing idle for good.
void CLanAIFSM::Active() {
    // A repeated call while active is ignored, so the state and the parts are not started twice.
    if (!sendMessagesAllowed() || m_bIsActive) return;
    Create();
    ILanAIState* pCur = GetCurState();
    if (!pCur) return;
    PutFootprint(GetNode().Position());
    pCur->Active();
    ActivateAnyStateTransitions();
    CLanEntity* pEntity = entity();
    if (pEntity && pEntity->fightObj) {
        pEntity->fightObj->Active();
        Subscribe();
    }
    if (pEntity && pEntity->buffPart) pEntity->buffPart->Active();
    AdjustHPByDifficulty();
    // Set only after the state and the parts have started: a ShutDown called from within those
    // steps returns at once, while OnActive already sees IsActive as true.
    m_bIsActive = true;
    OnActive();
}

void CLanAIFSM::Subscribe() {
    CLanFightObj* pFight = entity() ? entity()->fightObj.Get() : nullptr;
    if (!pFight) return;
    // Clearing first keeps one handler per event when the creature is started again.
    m_fightHeard.Clear();
    m_fightHeard.Add(*pFight, &CLanFightObj::onTargetFirstSet, this, &CLanAIFSM::SetAutoLookAtTarget);
    m_fightHeard.Add(*pFight, &CLanFightObj::onTargetChange, this, &CLanAIFSM::SetAutoLookAtTarget);
    m_fightHeard.Add(*pFight, &CLanFightObj::onTargetRemove, this, &CLanAIFSM::RemoveAutoLookAtTarget);
    m_fightHeard.Add(*pFight, &CLanFightObj::onDead, this, &CLanAIFSM::OnDead);
}

void CLanAIFSM::ShutDown() {
    if (!m_bIsActive) return;
    // The hook comes first, while the state, the parts and the footprint are all still in place.
    OnShutDown();
    CLanEntity* pEntity = entity();
    if (pEntity && pEntity->fightObj) pEntity->fightObj->ShutDown();
    // Cleared after the fight object's own ShutDown, so that events it raises while stopping still
    // reach this machine.
    m_fightHeard.Clear();
    if (pEntity && pEntity->buffPart) pEntity->buffPart->ShutDown();
    if (pEntity) RemoveNavmeshNode(pEntity->UID());
    if (ILanAIState* pCur = GetCurState()) pCur->ShutDown();
    if (pEntity && pEntity->behaviorPart) pEntity->behaviorPart->ClearBehavior();
    ShutDownAnyStateTransitions();
    m_bIsActive = false;
    // The next Active takes whatever state is current, so the graph has to be rewound here for a
    // restart to begin at the initial state.
    ReturnToInitState();
}

// A creature may be destroyed without being shut down: nothing it listened to may call it afterwards, and the ground
// it held is free again.
void CLanAIFSM::Release() {
    m_movementHeard.Clear();
    m_fightHeard.Clear();
    // Active and the movement handlers put footprints only once Create has run, so a machine that
    // never built its graph has none to take back.
    if (m_bBuilt) {
        if (CLanEntity* pEntity = entity()) RemoveNavmeshNode(pEntity->UID());
    }
    // Runs before the record and the graph are dropped, so overrides can still use both.
    OnRelease();
    _pAIData = nullptr;
    // m_bBuilt stays true, so a later Create does not build a second graph.
    ReleaseGraph();
    m_bIsActive = false;
}

CLanAIData* CLanAIFSM::GetData() const {
    // The lookup is repeated until it succeeds, so a record that appears later takes over from the
    // default one.
    if (!_pAIData) _pAIData = GetNode().Get<CLanAIData>();
    if (_pAIData) return _pAIData.Get();
    if (!m_pDefaultData) {
        engine::LogWarning("{}: no tuning record; the creature goes by the default one", GetNode().Path());
        m_pDefaultData = std::make_shared<CLanAIData>();
        // The default record takes the creature's position at the moment it is first needed, not
        // its spawn point.
        m_pDefaultData->QuitFight_v3TargetPos = GetNode().Position();
    }
    return m_pDefaultData.get();
}

void CLanAIFSM::OnFrame() {
    // A pending switch is taken before the current state is read, so the new state gets its Update
    // in this same frame.
    if (m_bIsActive) SwitchPending();
    if (ILanAIState* pCur = GetCurState(); m_bIsActive && pCur) pCur->Update();
    OnUpdate();
}

void CLanAIFSM::OnLateFrame() {
    if (ILanAIState* pCur = GetCurState(); m_bIsActive && pCur) pCur->LateUpdate();
    OnLateUpdate();
    // Comes after the late updates, so several hits within a frame add up to one refresh.
    RefreshBar();
}

void CLanAIFSM::OnPhysicsStep() {
    if (ILanAIState* pCur = GetCurState(); m_bIsActive && pCur) pCur->FixedUpdate();
    OnFixedUpdate();
}

// At most one call of each kind a frame, and only when what the clients show would change.
void CLanAIFSM::RefreshBar() {
    // Stricter than sendMessagesAllowed: a machine with authority alone runs the graph but sends
    // no refresh.
    if (!IsServer()) return;
    const CLanEntity* pEntity = entity();
    const CLanFightObj* pFight = pEntity ? pEntity->fightObj.Get() : nullptr;
    if (!pFight) return;
    const float fPercent = pFight->GetCurHPPercent();
    // The percentage and the count have separate caches, so a change in just one of them sends
    // just one call. A drop from 50 to 30 that is healed back within the frame sends nothing.
    if (fPercent != m_fPreHPPercent) {
        SendToAll(&CLanAIFSM::RpcRefreshHP, fPercent, 1.0f);
        m_fPreHPPercent = fPercent;
    }
    const int nHP = pFight->GetCurHP();
    if (nHP != m_nPreHPCur) {
        SendToAll(&CLanAIFSM::RpcRefreshNameWithHP, nHP);
        m_nPreHPCur = nHP;
    }
}

// Like the two handlers below, drops the event unless the machine is active and has a current
// state.
void CLanAIFSM::OnTriggerEntered(engine::Collider& other) {
    if (ILanAIState* pCur = GetCurState(); m_bIsActive && pCur) pCur->OnTriggerEnter2D(other);
}

void CLanAIFSM::OnTriggerStayed(engine::Collider& other) {
    if (ILanAIState* pCur = GetCurState(); m_bIsActive && pCur) pCur->OnTriggerStay2D(other);
}

void CLanAIFSM::OnTriggerLeft(engine::Collider& other) {
    if (ILanAIState* pCur = GetCurState(); m_bIsActive && pCur) pCur->OnTriggerExit2D(other);
}

// A null target is passed on as a null node. The same m_bSubAutoLookAt goes to the hold here and
// to the release in RemoveAutoLookAtTarget, which ties the two together.
void CLanAIFSM::SetAutoLookAtTarget(CLanEntity* pTarget) {
    if (CLanAutoLookAt* pLook = m_pAutoLookAt.Get())
        HoldLookAt(*pLook, pTarget ? &pTarget->GetNode() : nullptr, m_bSubAutoLookAt);
}

void CLanAIFSM::RemoveAutoLookAtTarget() {
    if (CLanAutoLookAt* pLook = m_pAutoLookAt.Get()) ReleaseLookAt(*pLook, m_bSubAutoLookAt);
}

// The machine stays active: the frames keep reaching the state that was shut down.
void CLanAIFSM::OnDead() {
    // Only the graph stops here. The footprint, the fight handlers and the buff part stay until
    // ShutDown, which still finds m_bIsActive set, or Release.
    ShutDownCurStateAndAnyState();
    CLanEntity* pEntity = entity();
    if (pEntity && pEntity->rotationPart) pEntity->rotationPart->Rotate2End();
}

void CLanAIFSM::OnDestinationSetCallback(engine::Vec3 v3TargetPos) {
    // Claims the destination as soon as it is set, before the creature arrives there.
    PutFootprint(v3TargetPos);
}

void CLanAIFSM::OnDestinationReachCallback(engine::Vec3 /*v3TargetPos*/) {
    PutFootprint(GetNode().Position());
}

void CLanAIFSM::PutFootprint(engine::Vec3 v3Pos) const {
    const CLanEntity* pEntity = entity();
    if (!pEntity) return;
    // The UID is the key by which RemoveNavmeshNode later takes the footprint away. GetData never
    // gives null, though it may create the default record on this call.
    AddNavmeshNode({pEntity->UID(), GetData()->Base_MoveRadius, v3Pos});
}

// Once in the machine's life, and never undone. The host's own setting decides for both players.
void CLanAIFSM::AdjustHPByDifficulty() {
    if (m_bInitHPByDifficulty) return;
    // Set before the checks, so a creature that fails them is not looked at again on a later
    // Active.
    m_bInitHPByDifficulty = true;
    CLanEntity* pEntity = entity();
    if (!GetNode().Get<CAIEnemyTag>() || !pEntity || !pEntity->propertyPart) return;
    // A missing preference reads as 0, which is not the easy value, so the hit points stay as they
    // are.
    if (engine::Preferences::Shared().GetInt(DPlayerPrefs::GAME_DIFFICULTY, 0) != kDifficultyEasy) return;
    CLanPropertyPart& properties = *pEntity->propertyPart;
    for (const int nKey : {DPropertyKey::hp_dangqian, DPropertyKey::hp_shangxian}) {
        const int nValue = properties.GetValue(ePropValueType::Original, nKey, 0);
        // Both keys get the same factor and are rounded down, so equal values stay equal: 99 and
        // 99 give 79.2 and become 79 each.
        properties.SetValue(ePropValueType::Original, nKey, static_cast<int>(std::floor(nValue * kEasyHPFactor)), true);
    }
}

void CLanAIFSM::AddNavmeshNode(const sNavmeshNode& pNode) {
    // Without a scene manager the call does nothing; the removal below behaves the same, and the
    // list query returns an empty list.
    if (CGameSceneMgr* pMgr = CGameSceneMgr::Instance()) pMgr->AddNavmeshNode(pNode);
}

void CLanAIFSM::RemoveNavmeshNode(engine::Uid UID) {
    if (CGameSceneMgr* pMgr = CGameSceneMgr::Instance()) pMgr->RemoveNavmeshNode(UID);
}

std::vector<sNavmeshNode> CLanAIFSM::GetNavmeshNodeList(engine::Vec3 v3Center, float fInvalidRange_Inner,
                                                        float fInvalidRange_Outter, float fGridSize) {
    const CGameSceneMgr* pMgr = CGameSceneMgr::Instance();
    return pMgr ? pMgr->GetNavmeshNodeList(v3Center, fInvalidRange_Inner, fInvalidRange_Outter, fGridSize)
                : std::vector<sNavmeshNode>{};
}

void CLanAIFSM::RpcRefreshHP(float fProgress, float fPercent) {
    if (CUISliderFollow* pBar = m_pSlider_HP.Get()) pBar->SetShares(fProgress, fPercent);
}

// A fallen creature's body may lie where it fell: its name and bar go with its last hit point, so that they do not
// stand over the living who pass by.
void CLanAIFSM::RpcRefreshNameWithHP(int nValue) {
    engine::Node* pLabel = m_pNameLabel.Get();
    if (!pLabel) return;
    // Kept so that OnLanguageChange can rebuild the whole label without waiting for the next
    // count.
    m_optLabelHP = nValue;
    SetLabelText(*pLabel, fmt::format("{} ({})", m_szName, nValue));
    const bool bDown = nValue <= 0;
    // The nodes are switched only when the count crosses zero: 12 to 0 hides them, 0 to 0 changes
    // nothing, 0 to 5 shows them again.
    if (bDown == m_bLabelDownWithIt) return;
    m_bLabelDownWithIt = bDown;
    pLabel->SetActive(!bDown);
    if (CUISliderFollow* pBar = m_pSlider_HP.Get()) pBar->GetNode().SetActive(!bDown);
}

void CLanAIFSM::RpcLocalPlayerHeadTalk(int nHeadTalkID) {
    ITipsSystem* pTips = Systems().tipsSystem.Get();
    if (!pTips) return;
    for (const engine::Ref<CLanEntity>& pPlayer : CLanMainCharacter::listPlayers()) {
        // Every machine runs this over the full player list, and the local-player test picks the
        // one character to talk over; null references are skipped.
        if (pPlayer && pPlayer->IsLocalPlayer()) pTips->ShowHeadTalk(&pPlayer->GetNode(), nHeadTalkID);
    }
}

}  // namespace LAN
