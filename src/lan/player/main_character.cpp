#include "lan/player/main_character.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/events.h"
#include "core/game_config.h"
#include "core/game_mgr.h"
#include "core/game_system.h"
#include "data/config_loader.h"
#include "data/tables/equipment_config.h"
#include "data/tables/scene_config.h"
#include "engine/assets/asset.h"
#include "engine/audio/audio_source.h"
#include "engine/base/enum_names.h"
#include "engine/base/globals.h"
#include "engine/base/log.h"
#include "engine/base/preferences.h"
#include "engine/base/ranges.h"
#include "engine/net/identity.h"
#include "engine/net/network_manager.h"
#include "engine/net/spawning.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/camera_follow.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "engine/scene/schema.h"
#include "engine/scene/time.h"
#include "hud/aim/aim_indicators.h"
#include "hud/slider_follow.h"
#include "hud/world/label_stacking.h"
#include "lan/combat/buff_part.h"
#include "lan/combat/fight_obj.h"
#include "lan/combat/life_part.h"
#include "lan/combat/placed_objects.h"
#include "lan/entities/property_part.h"
#include "lan/network_lobby_manager.h"
#include "lan/player/avatar_part.h"
#include "lan/player/character_animation_part.h"
#include "lan/player/foot_animation.h"
#include "lan/player/main_character_states.h"
#include "lan/scene/fsm_part.h"
#include "lan/ui/lan_chat.h"
#include "lan/ui/lan_endings.h"
#include "lan/ui/lan_input.h"
#include "lan/ui/lan_scene_windows.h"
#include "player/avatar/avatar_system.h"
#include "player/footprints/footprints.h"
#include "player/main/main_character.h"
#include "presentation/animation_triggers.h"
#include "presentation/audio_mgr.h"
#include "presentation/camera_mgr.h"
#include "ui/ui_mgr.h"
#include "world/scene_system.h"

namespace LAN {

namespace {

/// What the server spawns for the players: traps and thrown items, then projectiles.
constexpr std::array<std::string_view, 24> kSpawnableTemplates = {
    "lan_wuqi_xianjing_muci.prefab",
    "lan_wuqi_touzhi_leiguan.prefab",
    "lan_wuqi_touzhi_qiyoutong.prefab",
    "lan_wuqi_touzhi_zhaomingdan.prefab",
    "lan_wuqi_touzhi_huoyan.prefab",
    "lan_wuqi_touzhi_yedan.prefab",
    "lan_wuqi_xianjing_zhizhuwang.prefab",
    "lan_wuqi_touzhi_jicixianjing.prefab",
    "lan_wuqi_touzhi_zhizhuwang.prefab",
    "lan_wuqi_touzhi_zhiliaopenwu.prefab",
    "lan_wuqi_liuhuangchong_duwu.prefab",
    "lan_ammo_chuijian.prefab",
    "lan_ammo_huoqiangzidan.prefab",
    "lan_ammo_tiejian.prefab",
    "lan_ammo_player_gugong.prefab",
    "lan_ammo_zhizhuwang.prefab",
    "lan_ammo_haozhu.prefab",
    "lan_ammo_yedan.prefab",
    "lan_ammo_stone.prefab",
    "lan_ammo_liuhuangchong.prefab",
    "lan_ammo_dazhizhu.prefab",
    "lan_ammo_haozhuwang.prefab",
    "lan_ammo_xiaohua.prefab",
    "lan_ammo_dangong.prefab",
};

/// The player characters of this machine, shared by both copies.
struct sLanPlayers {
    int m_nCustomID = 0;
    int m_nConfigID = 0;
    engine::Uid m_UID = engine::Uid::None;
    std::uint32_t m_nNetId = 0;
    std::vector<engine::Ref<CLanEntity>> m_listPlayer;
    /// On the host: the players whose machines have saved, each once, and how many they are.
    std::vector<engine::Ref<CLanEntity>> m_listSaveFinish;
    int m_nSaveCount = 0;
};

sLanPlayers& Players() {
    return engine::Global<sLanPlayers>();
}

void SetChildActive(engine::Node& root, std::string_view szName, bool bActive) {
    if (engine::Node* pNode = root.Find(szName)) pNode->SetActive(bActive);
}

/// The round body of a character, on its own node; none on a template without one.
engine::CircleCollider* BodyShapeOf(engine::Node& node) {
    return node.Get<engine::CircleCollider>();
}

/// How fast a character gives way to another player's body that it finds itself inside, in world units a second: the
/// other's copy here trails its real place by a report or two, and at this pace neither moves much further than its
/// share of the overlap before it sees the other move.
constexpr float kGiveWaySpeed = 1.5f;
/// Less overlap than this is left by a step that stops at the other's body, and needs no giving way.
constexpr float kGiveWaySlop = 0.02f;

/// How far from its middle a player's character keeps the other players' bodies: its drawn body with its bar over it,
/// the room that a body of the place takes, at the least its own solid body.
float RoomOf(engine::Node& node) {
    const engine::CircleCollider* pShape = BodyShapeOf(node);
    const float fBody = pShape ? pShape->Radius() : 0;
    const CLanMainCharacter* pCharacter = node.Get<CLanMainCharacter>();
    return std::max(fBody, pCharacter ? pCharacter->RoomAmongPlayers() : 0.0f);
}

float MassOf(const engine::Node& node) {
    const engine::Body* pBody = node.Get<engine::Body>();
    return pBody ? pBody->Mass() : 1;
}

/// The other player's copy here follows where its own machine puts it: a solid body there would shove this machine's
/// character whenever the follow lands on it, so it only senses, as a trigger, and the hit trigger below it stays.
void LetTheCopyPushNothing(engine::Node& node) {
    if (engine::CircleCollider* pShape = BodyShapeOf(node)) pShape->SetTrigger(true);
}

}  // namespace

void CLanMainCharacter::Describe(engine::Schema<CLanMainCharacter>& schema) {
    schema.Inherit<CLanCharacterBase>();
    schema.Field("animationPart", &CLanMainCharacter::animationPart);
    schema.Field("footAnimation", &CLanMainCharacter::footAnimation);
    schema.Field("m_pAudioSource_Fight", &CLanMainCharacter::m_pAudioSource_Fight);
    schema.Field("operateBar", &CLanMainCharacter::operateBar);
    schema.Field("operateAttack_Near", &CLanMainCharacter::operateAttack_Near);
    schema.Field("operateAttack_Far", &CLanMainCharacter::operateAttack_Far);
    schema.Field("operateAttack_Place", &CLanMainCharacter::operateAttack_Place);
    schema.Field("m_fRoomAmongPlayers", &CLanMainCharacter::m_fRoomAmongPlayers);
    schema.Method("ActiveDeadState", &CLanMainCharacter::ActiveDeadState);
    schema.Method("ShutdownDeadState", &CLanMainCharacter::ShutdownDeadState);
    schema.Command("CmdSetHP", &CLanMainCharacter::CmdSetHP);
    schema.Rpc("RpcSetHP", &CLanMainCharacter::RpcSetHP);
    schema.Command("CmdSaveGame", &CLanMainCharacter::CmdSaveGame);
    schema.Rpc("RpcSaveGame", &CLanMainCharacter::RpcSaveGame);
    schema.Command("CmdSaveFinish", &CLanMainCharacter::CmdSaveFinish);
    schema.Command("CmdRefreshHP", &CLanMainCharacter::CmdRefreshHP);
    schema.Rpc("RpcRefreshHP", &CLanMainCharacter::RpcRefreshHP, engine::StateRpc);
    schema.Command("CmdRefreshEnergy", &CLanMainCharacter::CmdRefreshEnergy);
    schema.Rpc("RpcRefreshEnergy", &CLanMainCharacter::RpcRefreshEnergy, engine::StateRpc);
    schema.Command("CmdAttack", &CLanMainCharacter::CmdAttack);
    schema.Command("CmdCreateDisplayAmmo", &CLanMainCharacter::CmdCreateDisplayAmmo);
    schema.Rpc("RpcCreateDisplayAmmo", &CLanMainCharacter::RpcCreateDisplayAmmo);
    schema.Command("CmdPlace", &CLanMainCharacter::CmdPlace);
    schema.Command("CmdThrow", &CLanMainCharacter::CmdThrow);
    schema.Command("CmdAddOrUpdateHeadLight", &CLanMainCharacter::CmdAddOrUpdateHeadLight);
    schema.Rpc("RpcAddOrUpdateHeadLight", &CLanMainCharacter::RpcAddOrUpdateHeadLight);
    schema.Rpc("RpcFightMusic", &CLanMainCharacter::RpcFightMusic);
    schema.Command("CmdCreateMountPrefab", &CLanMainCharacter::CmdCreateMountPrefab);
    schema.Rpc("RpcCreateMountPrefab", &CLanMainCharacter::RpcCreateMountPrefab);
    schema.Command("CmdPlayMountAnimation", &CLanMainCharacter::CmdPlayMountAnimation);
    schema.Rpc("RpcPlayMountAnimation", &CLanMainCharacter::RpcPlayMountAnimation);
    schema.Command("CmdDestroyMountPrefab", &CLanMainCharacter::CmdDestroyMountPrefab);
    schema.Rpc("RpcDestroyMountPrefab", &CLanMainCharacter::RpcDestroyMountPrefab);
    schema.Command("CmdPushFootprint", &CLanMainCharacter::CmdPushFootprint);
    schema.Rpc("RpcPushFootprint", &CLanMainCharacter::RpcPushFootprint);
    schema.Command("CmdPopFootprint", &CLanMainCharacter::CmdPopFootprint);
    schema.Rpc("RpcPopFootprint", &CLanMainCharacter::RpcPopFootprint);
    schema.Command("CmdAddChat", &CLanMainCharacter::CmdAddChat);
    schema.Rpc("RpcAddChat", &CLanMainCharacter::RpcAddChat);
}

// The game's own list, or "lan_" and the template of an item that the equipment table lets a player place or throw.
bool CLanMainCharacter::IsPlayerSpawnable(std::string_view szPrefab) {
    if (!engine::IsSpawnable(szPrefab)) return false;
    const bool bListed = (szPrefab.starts_with("lan_wuqi_") || szPrefab.starts_with("lan_ammo_")) &&
                         std::ranges::find(kSpawnableTemplates, szPrefab) != kSpawnableTemplates.end();
    if (bListed) return true;
    for (const auto& pConfig : Table<CEquipmentConfigLoader>().GetAllConfig()) {
        if (IsPlacedOrThrown(*pConfig) && !pConfig->szPrefabName.empty() && szPrefab == NetworkedTemplateOf(*pConfig))
            return true;
    }
    return false;
}

int CLanMainCharacter::nCustomID() {
    return Players().m_nCustomID;
}

int CLanMainCharacter::nConfigID() {
    return Players().m_nConfigID;
}

engine::Uid CLanMainCharacter::UID() {
    return Players().m_UID;
}

std::uint32_t CLanMainCharacter::nNetId() {
    return Players().m_nNetId;
}

const std::vector<engine::Ref<CLanEntity>>& CLanMainCharacter::listPlayers() {
    return Players().m_listPlayer;
}

CLanEntity* CLanMainCharacter::localPlayer() {
    for (const engine::Ref<CLanEntity>& pPlayer : Players().m_listPlayer) {
        if (pPlayer && pPlayer->IsLocalPlayer()) return pPlayer.Get();
    }
    return nullptr;
}

std::vector<CLanMainCharacter*> CLanMainCharacter::LocalCharacters() {
    std::vector<CLanMainCharacter*> listLocal;
    for (CLanMainCharacter* pCharacter : engine::Scenes::FindAll<CLanMainCharacter>()) {
        if (pCharacter->IsLocalPlayer()) listLocal.push_back(pCharacter);
    }
    return listLocal;
}

void CLanMainCharacter::OnCreated() {
    for (const std::string_view szTemplate : kSpawnableTemplates) {
        if (engine::HasAsset(szTemplate)) engine::RegisterSpawnable(std::string(szTemplate));
    }
    CLanPlaceObj::RegisterItemTemplates();
    if (const auto& pScenes = Systems().sceneSystem) {
        if (const auto pScene = FindConfig<sSceneConfig>(pScenes->GetCurSceneID())) {
            CGameMgr::GetCameraMgr().SetSizeMax(pScene->fCameraSizeMax);
        }
    }
    if (engine::Node* pNode = GetNode().Find("Slider_HP")) m_pSlider_HP = pNode->Get<CUISliderFollow>();
    if (engine::Node* pNode = GetNode().Find("Slider_Energy")) m_pSlider_Energy = pNode->Get<CUISliderFollow>();
    if (operateBar) operateBar->SetActive(false);
    if (m_pAudioSource_Fight) m_pAudioSource_Fight->volume = 0;
    // The character's own sounds and its fight music play at the sound volume, whatever the template says.
    const std::string szSound(engine::EnumName(AudioMixerChannel::Sound));
    if (auto* pOwn = GetNode().Get<engine::AudioSource>()) pOwn->channel = szSound;
    if (engine::Node* pMusic = GetNode().Find("BGM")) {
        if (auto* pSource = pMusic->Get<engine::AudioSource>()) pSource->channel = szSound;
    }
    Players().m_listSaveFinish.clear();
    Players().m_nSaveCount = 0;
}

void CLanMainCharacter::OnStartServer() {
    m_groupsHeard.Add(CLanFightObjGroup::onGroupObserverChange, this, &CLanMainCharacter::OnObserverChangeCallback);
}

void CLanMainCharacter::OnStartClient() {
    if (auto* pCreater = GetNode().GetInChildren<CFootPrintCreater>()) pCreater->PushFootprint(kPlayerFootprint);
    Players().m_listPlayer.emplace_back(entity());
}

void CLanMainCharacter::OnStartLocalPlayer() {
    StartRoutine(UnlockLoading());
    CLanCharacterBase::OnStartLocalPlayer();
    sLanPlayers& players = Players();
    if (const CLanEntity* pEntity = entity()) {
        players.m_nCustomID = pEntity->nCustomID;
        players.m_nConfigID = pEntity->nConfigID;
    }
    players.m_UID = engine::Uid{NetId()};
    players.m_nNetId = NetId();
    CNetworkLobbyManager::State().WasLANSave = false;
    BuildStates();
    SubscribeLocalPlayer();
}

// The host's own character waits for the characters of everyone connected; a client's needs only its own.
engine::Routine CLanMainCharacter::UnlockLoading() {
    const auto waiting = [] {
        const auto* pManager = engine::NetworkManager::Singleton();
        return pManager && pManager->IsServerActive() && Players().m_listPlayer.size() < pManager->Connections().size();
    };
    while (waiting()) co_await engine::NextFrame{};
    CUI_Lan_Loading::UnSubLock();
}

// Slots 0 and 8 stay empty: the networked character has no dead state of its own.
void CLanMainCharacter::BuildStates() {
    using S = eCharacterState_MainCharacter;
    using B = eCharacterBehaviorEnum;
    struct sStateStart {
        S eState;
        engine::Owned<CCharacterStateBase> (*make)();
        B eBehavior;
    };
    const sStateStart listStart[] = {
        {S::Idle, [] { return engine::Owned<CCharacterStateBase>(engine::MakeOwned<CLanMainCharacterState_Idle>()); },
         B::MainCharacter_Idle_Base},
        {S::Run, [] { return engine::Owned<CCharacterStateBase>(engine::MakeOwned<CLanMainCharacterState_Run>()); },
         B::MainCharacter_Run_Base},
        {S::Attack,
         [] { return engine::Owned<CCharacterStateBase>(engine::MakeOwned<CLanMainCharacterState_Attack>()); },
         B::MainCharacter_Attack_Jinzhan},
        {S::Hit, [] { return engine::Owned<CCharacterStateBase>(engine::MakeOwned<CLanMainCharacterState_Hit>()); },
         B::MainCharacter_Hit_Base},
        {S::Mount, [] { return engine::Owned<CCharacterStateBase>(engine::MakeOwned<CLanMainCharacterState_Mount>()); },
         B::MainCharacter_Mount_Base},
        {S::Operate,
         [] { return engine::Owned<CCharacterStateBase>(engine::MakeOwned<CLanMainCharacterState_Operate>()); },
         B::MainCharacter_Operate_Base},
        {S::Dizzy, [] { return engine::Owned<CCharacterStateBase>(engine::MakeOwned<CLanMainCharacterState_Dizzy>()); },
         B::MainCharacter_Dizzy_Base},
    };
    ReleaseStates();
    m_arrayState.resize(static_cast<std::size_t>(S::Dead) + 1);
    for (const sStateStart& start : listStart) {
        engine::Owned<CCharacterStateBase> pState = start.make();
        pState->Create(this, static_cast<int>(start.eState), static_cast<int>(S::Idle));
        pState->SetBehavior(static_cast<int>(start.eBehavior));
        m_arrayState[static_cast<std::size_t>(start.eState)] = std::move(pState);
    }
    MakeCurrent(GetState(static_cast<int>(S::Idle)));
    if (const CLanEntity* pEntity = entity()) {
        BindShortcutAttack(pEntity->nCustomID, GetState(static_cast<int>(S::Attack)));
    }
}

void CLanMainCharacter::OnActive() {
    m_bActive = true;
    if (IsLocalPlayer()) {
        ShowControls();
        if (engine::CameraFollow* pCamera = engine::CameraFollow::Current()) {
            const engine::Vec3 v3Pos = GetNode().Position();
            pCamera->RemoveAllTargets();
            pCamera->SnapTo({v3Pos.x, v3Pos.y});
            pCamera->AddTarget(GetNode());
            pCamera->Step(engine::Time::UnscaledDelta());
        }
        RenewCameraSize();
        SetStackedLabelsCharacter(GetNode());
        SetState(static_cast<int>(eCharacterState_MainCharacter::Idle));
        UpdateLooks();
        CheckHeadLight();
        Events::Fire(eMSG::LAN_Character_Active);
    }
    if (CLanEntity* pEntity = entity()) {
        if (pEntity->fightObj) pEntity->fightObj->Active();
        if (pEntity->buffPart) pEntity->buffPart->Active();
    }
    SetChildActive(GetNode(), "LocalPlayer", IsLocalPlayer());
    SetChildActive(GetNode(), "NotLocalPlayer", !IsLocalPlayer());
    SetChildActive(GetNode(), "PartnerTag", !IsLocalPlayer());
    AddStackedLabelsPlayer(GetNode());
    // The names of creatures climb over the friend's bars; off one's own character they move by her own rule.
    for (CStackedLabelObstacle* pBar : GetNode().GetAllInChildren<CStackedLabelObstacle>(engine::Inactive::Include)) {
        pBar->SetEnabled(!IsLocalPlayer());
    }
    if (!IsLocalPlayer()) LetTheCopyPushNothing(GetNode());
}

engine::Vec3 CLanMainCharacter::KeepClearOfOthers(const CLanEntity& self, engine::Vec3 v3From, engine::Vec3 v3To) {
    const float fOwnRoom = RoomOf(self.GetNode());
    for (const engine::Ref<CLanEntity>& pOther : listPlayers()) {
        if (!pOther || pOther.Get() == &self || !pOther->GetNode().IsActiveInHierarchy()) continue;
        if (!BodyShapeOf(pOther->GetNode())) continue;
        const engine::Vec2 v2Centre(pOther->GetNode().Position());
        const float fApart = fOwnRoom + RoomOf(pOther->GetNode());
        const engine::Vec2 v2To = engine::Vec2(v3To) - v2Centre;
        const float fTo = glm::length(v2To);
        if (fTo >= fApart) continue;
        // Never nearer than it is now, nor than touching; straight at the middle it stays where it is.
        const float fKeep = std::min(fApart, glm::length(engine::Vec2(v3From) - v2Centre));
        if (fTo >= fKeep) continue;
        if (fTo < 1e-4f) return v3From;
        const engine::Vec2 v2Kept = v2Centre + v2To * (fKeep / fTo);
        v3To = {v2Kept.x, v2Kept.y, v3To.z};
    }
    return v3To;
}

engine::Vec3 CLanMainCharacter::GiveWayToOthers(const CLanEntity& self, engine::Vec3 v3At, float fDt) {
    if (!BodyShapeOf(self.GetNode())) return v3At;
    const float fOwnRoom = RoomOf(self.GetNode());
    engine::Vec2 v2At(v3At);
    for (const engine::Ref<CLanEntity>& pOther : listPlayers()) {
        if (!pOther || pOther.Get() == &self || !pOther->GetNode().IsActiveInHierarchy()) continue;
        if (!BodyShapeOf(pOther->GetNode())) continue;
        const engine::Vec2 v2Centre(pOther->GetNode().Position());
        const float fDistance = glm::distance(v2At, v2Centre);
        const float fOverlap = fOwnRoom + RoomOf(pOther->GetNode()) - fDistance;
        if (fOverlap <= kGiveWaySlop) continue;
        // Standing on the very middle, the two machines must still part them opposite ways: by their ids.
        engine::Vec2 v2Away = self.NetId() < pOther->NetId() ? engine::Vec2{-1, 0} : engine::Vec2{1, 0};
        if (fDistance > 1e-4f) v2Away = (v2At - v2Centre) / fDistance;
        const float fOtherMass = MassOf(pOther->GetNode());
        const float fShare = fOverlap * fOtherMass / (MassOf(self.GetNode()) + fOtherMass);
        v2At += v2Away * std::min(fShare, kGiveWaySpeed * fDt);
    }
    return {v2At.x, v2At.y, v3At.z};
}

// A running step gives way in the step itself; other states move the body their own way.
void CLanMainCharacter::StandClearOfOthers(const CLanEntity& self) {
    const CCharacterStateBase* pState = GetCurState();
    if (!pState || pState->GetStateEnum() != static_cast<int>(eCharacterState_MainCharacter::Idle)) return;
    if (!self.movementPart) return;
    const engine::Vec3 v3At = self.GetNode().Position();
    const engine::Vec3 v3To = GiveWayToOthers(self, v3At, engine::Time::Delta());
    if (v3To != v3At) self.movementPart->SetPosition(v3To);
}

void CLanMainCharacter::OnShutDown() {
    m_bActive = false;
    if (IsLocalPlayer()) {
        HideControls();
        if (engine::CameraFollow* pCamera = engine::CameraFollow::Current()) pCamera->RemoveTarget(GetNode());
        DropCameraSize();
        if (CAnimationEventTrigger* pTrigger = animationPart ? animationPart->EventTrigger() : nullptr) {
            pTrigger->SetOnTriggerCallback({});
            pTrigger->SetOnEndCallback({});
        }
        if (CCharacterStateBase* pCur = GetCurState()) pCur->ShutDown();
        MakeCurrent(nullptr);
    }
    if (CLanEntity* pEntity = entity()) {
        if (pEntity->fightObj) pEntity->fightObj->ShutDown();
        if (pEntity->buffPart) pEntity->buffPart->ShutDown();
    }
}

// The values are compared exactly, so that nothing travels while they stand still.
void CLanMainCharacter::OnLateUpdate() {
    ShowDeadWindowWhenAllDown();
    if (!IsLocalPlayer() || !m_bActive) return;
    const CLanEntity* pEntity = entity();
    if (!pEntity) return;
    StandClearOfOthers(*pEntity);
    if (const CLanFightObj* pFight = pEntity->fightObj.Get()) {
        const float fProgress = pFight->GetHPProgress();
        const float fPercent = pFight->GetHPGainPercent();
        if (fProgress != m_fLastHPProgress || fPercent != m_fLastHPPercent) {
            m_fLastHPProgress = fProgress;
            m_fLastHPPercent = fPercent;
            Send(&CLanMainCharacter::CmdRefreshHP, fProgress, fPercent);
        }
    }
    if (const CLanLifePart* pLife = pEntity->lifePart.Get()) {
        const float fProgress = pLife->GetEnergyProgress();
        const float fPercent = pLife->GetEnergyGainPercent();
        if (fProgress != m_fLastEnergyProgress || fPercent != m_fLastEnergyPercent) {
            m_fLastEnergyProgress = fProgress;
            m_fLastEnergyPercent = fPercent;
            Send(&CLanMainCharacter::CmdRefreshEnergy, fProgress, fPercent);
        }
    }
}

// The chat comes with the controls of a trip for two; its panel starts unfolded the first time, and then keeps the
// player's choice. A player who went alone has no one to talk to, and is shown none.
void CLanMainCharacter::ShowControls() {
    if (auto* pInput = FindWnd<CUI_Lan_Input>()) {
        pInput->Show();
        m_controlsHeard.Add(*pInput, &CUI_Lan_Input::onInputCallback, this, &CLanMainCharacter::OnInputCallback);
        m_controlsHeard.Add(*pInput, &CUI_Lan_Input::onOperatePointCallback, this,
                            &CLanMainCharacter::OnOperateCallback);
    }
    ShowChat();
}

void CLanMainCharacter::ShowChat() {
    if (CNetworkLobbyManager::State().NetworkMode != eNetworkMode::Single) ShowWnd(eUIWnd::UI_Lan_Chat);
}

// The window is hidden first: its sticks report their cancels as they are disabled, and the character still hears them.
void CLanMainCharacter::HideControls() {
    if (auto* pInput = FindWnd<CUI_Lan_Input>()) {
        pInput->Hide();
    }
    m_controlsHeard.Clear();
    HideWnd(eUIWnd::UI_Lan_Chat);
}

// Only the host's own character can be marked dead on the host: the window comes up once every player character
// stands in the same state of its scene machine as this one.
void CLanMainCharacter::ShowDeadWindowWhenAllDown() const {
    if (!m_bIsDead || !IsServer() || IsWndVisible(eUIWnd::UI_Lan_Dead)) return;
    const CLanEntity* pEntity = entity();
    const CLanFSMPart* pOwnMachine = pEntity ? pEntity->FSMPart.Get() : nullptr;
    if (!pOwnMachine) return;
    const int nState = pOwnMachine->GetCurrentStateID();
    for (const CLanMainCharacter* pCharacter : engine::Scenes::FindAll<CLanMainCharacter>()) {
        const CLanEntity* pOther = pCharacter->entity();
        if (!pOther || !pOther->FSMPart || pOther->FSMPart->GetCurrentStateID() != nState) return;
    }
    ShowWnd(eUIWnd::UI_Lan_Dead);
}

// Both machines draw the doll that this player's avatar records give, and hold the weapon kind of the shortcut.
void CLanMainCharacter::UpdateLooks() {
    CLanEntity* pEntity = entity();
    if (!pEntity) return;
    const auto& pAvatars = Systems().avatarSystem;
    if (pEntity->avatarPart && pAvatars) {
        pEntity->avatarPart->UpdateView(pAvatars->GetAvatarRes_Character(pEntity->nCustomID, pEntity->nConfigID));
    }
    if (animationPart) animationPart->UpdateSkeletonID();
}

void CLanMainCharacter::CmdRefreshHP(float fProgress, float fPercent) {
    SendToAll(&CLanMainCharacter::RpcRefreshHP, fProgress, fPercent);
}

void CLanMainCharacter::RpcRefreshHP(float fProgress, float fPercent) {
    if (m_pSlider_HP) m_pSlider_HP->SetShares(fProgress, fPercent);
}

void CLanMainCharacter::CmdRefreshEnergy(float fProgress, float fPercent) {
    SendToAll(&CLanMainCharacter::RpcRefreshEnergy, fProgress, fPercent);
}

void CLanMainCharacter::RpcRefreshEnergy(float fProgress, float fPercent) {
    if (m_pSlider_Energy) m_pSlider_Energy->SetShares(fProgress, fPercent);
}

void CLanMainCharacter::OnRelease() {
    // A fallen player kept the chat to the end of the trip; it goes with the place.
    if (m_bIsDead) HideWnd(eUIWnd::UI_Lan_Chat);
    // However the friend's character goes, whether the friend left, the trip ended or the place closed, nobody is left
    // here to lie: the line that says the friend is down goes with it.
    if (!IsLocalPlayer()) TellTheFriendIsUp();
    UnsubscribeLocalPlayer();
    std::erase_if(Players().m_listPlayer,
                  [this](const engine::Ref<CLanEntity>& pPlayer) { return !pPlayer || pPlayer.Get() == entity(); });
}

void CLanMainCharacter::ActiveDeadState() {
    if (!IsLocalPlayer()) {
        TellTheFriendHasFallen();
        return;
    }
    m_bIsDead = true;
    auto& preferences = engine::Preferences::Shared();
    preferences.SetInt(DPlayerPrefs::DEAD_COUNT, preferences.GetInt(DPlayerPrefs::DEAD_COUNT, 0) + 1);
    preferences.Flush();
    TellTheFallenPlayer();
    // The controls went down with the character, but a fallen player may still talk to the friend who plays on.
    ShowChat();
}

void CLanMainCharacter::ShutdownDeadState() {
    if (!IsLocalPlayer()) return TellTheFriendIsUp();
    m_bIsDead = false;
    DismissTheFallenNotice();
}

void CLanMainCharacter::SetHP(int nHP) {
    for (CLanMainCharacter* pCharacter : LocalCharacters()) pCharacter->Send(&CLanMainCharacter::CmdSetHP, nHP);
}

// Only the host's own dead window asks for this; from the other machine it would set the host player's hit points
// to whatever it named.
void CLanMainCharacter::CmdSetHP(const engine::Peer& from, int nHP) {
    if (!from.isHostClient) {
        engine::LogWarning("CmdSetHP from {} refused: only the host sets the players' hit points", from.address);
        return;
    }
    SendToAll(&CLanMainCharacter::RpcSetHP, nHP);
}

void CLanMainCharacter::CmdAttack(std::uint32_t netID, std::string szFightHitTriggerName, sLanFightData pFightData) {
    if (const CLanEntity* pSender = entity())
        CLanFightUnit::ExAttack(netID, szFightHitTriggerName, pFightData, *pSender, m_refusedBlows);
}

void CLanMainCharacter::RpcSetHP(int nHP) {
    const std::vector<CLanMainCharacter*> listLocal = LocalCharacters();
    if (!listLocal.empty()) listLocal.front()->ExSetHP(nHP);
}

void CLanMainCharacter::ExSetHP(int nHP) {
    const CLanEntity* pEntity = entity();
    if (pEntity && pEntity->propertyPart) {
        pEntity->propertyPart->SetValue(ePropValueType::Original, DPropertyKey::hp_dangqian, nHP, true);
    }
}

void CLanMainCharacter::SaveGame() {
    for (CLanMainCharacter* pCharacter : LocalCharacters()) pCharacter->Send(&CLanMainCharacter::CmdSaveGame);
}

void CLanMainCharacter::CmdSaveGame() {
    SendToAll(&CLanMainCharacter::RpcSaveGame);
}

void CLanMainCharacter::RpcSaveGame() {
    const std::vector<CLanMainCharacter*> listLocal = LocalCharacters();
    if (!listLocal.empty()) listLocal.front()->ExSaveGame();
}

void CLanMainCharacter::ExSaveGame() {
    if (m_bSaveFinish || m_bSaving) return;
    m_bSaving = true;
    // A player who has fallen is saved on their feet, with the hit points that the window of the fallen gives everyone:
    // when the friend who still stands takes the way home, the fallen one would otherwise come home only to fall again.
    if (IsDead()) ExSetHP(CUI_Lan_Dead::kSaveHP);
    TellTheTripIsEnding();
    CUIMgr::Instance().SubBlock();
    CGameSystem::Instance().SaveToDB({this, &CLanMainCharacter::OnSaveFinishCallback}, true);
}

void CLanMainCharacter::OnSaveFinishCallback(bool bSucc) {
    m_bSaving = false;
    CUIMgr::Instance().UnSubBlock();
    if (!bSucc) return;
    CNetworkLobbyManager::State().WasLANSave = true;
    m_bSaveFinish = true;
    // A host that has stopped meanwhile no longer counts.
    if (IsClient()) Send(&CLanMainCharacter::CmdSaveFinish);
}

// Counted by player rather than by message, so that a repeated finish cannot stop the host before it has saved.
void CLanMainCharacter::CmdSaveFinish() {
    sLanPlayers& players = Players();
    CLanEntity* pEntity = entity();
    if (!engine::Contains(players.m_listPlayer, pEntity) || engine::Contains(players.m_listSaveFinish, pEntity)) return;
    players.m_listSaveFinish.emplace_back(pEntity);
    players.m_nSaveCount = static_cast<int>(players.m_listSaveFinish.size());
    const bool bAllSaved = std::ranges::all_of(players.m_listPlayer, [&](const engine::Ref<CLanEntity>& p) {
        return !p || engine::Contains(players.m_listSaveFinish, p.Get());
    });
    if (!bAllSaved) return;
    if (engine::NetworkManager* pManager = engine::NetworkManager::Singleton()) pManager->StopHost(true);
}

// A line is cut where the host takes it, so that a long one costs neither machine more than the shown letters.
void CLanMainCharacter::CmdAddChat(std::string szContent) {
    SendToAll(&CLanMainCharacter::RpcAddChat, CUI_Lan_Chat::CutLine(szContent));
}

// Each machine shows its own player's lines in one format and the other's in another; what was written is only ever
// an argument of the format.
void CLanMainCharacter::RpcAddChat(std::string szContent) {
    if (auto* pChat = FindWnd<CUI_Lan_Chat>()) pChat->AddChat(CUI_Lan_Chat::FormatLine(IsLocalPlayer(), szContent));
}

}  // namespace LAN
