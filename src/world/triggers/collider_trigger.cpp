/*
 * Turns the physics callbacks of an area into signals about entities and the current character,
 * and lets parts on the same node act on them. Each callback is filtered by QualifyingEntity, then
 * the trigger updates its set of entities and fires the entity signal before the character one. A
 * part subscribes when it is created and overrides the handlers it needs, for buffs, camera,
 * music, rain or a banner. Since enters and exits can repeat, parts that hold something keep their
 * own state to avoid doubling it. AreaRules holds the tests and helpers that do not depend on a
 * trigger.
 */
#include "world/triggers/collider_trigger.h"

#include "combat/buffs/buff_part.h"
#include "combat/entity.h"
#include "combat/fight/fight_obj.h"
#include "core/asset_mgr.h"
#include "core/game_mgr.h"
#include "data/tables/buff_config.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/body.h"
#include "engine/render/camera.h"
#include "engine/scene/document.h"
#include "engine/scene/time.h"
#include "presentation/audio_mgr.h"
#include "presentation/camera_mgr.h"
#include "ui/ui_base.h"
#include "ui/ui_mgr.h"
#include "world/game_scene_mgr.h"

namespace {

using AreaRules::kBuffRepeatSeconds;

bool IsCurrentCharacter(const CEntity& entity) {
    return entity.UID == CGameSceneMgr::GetCurrentCharacterUID();
}

}  // namespace

void AreaRules::MakeTrigger(engine::Node& area) {
    if (auto* pCollider = area.Get<engine::Collider>()) pCollider->SetTrigger(true);
}

// A collider without a body counts, and so does one whose body sits on the entity's own node. One
// driven by a body on a child node does not, so a separately moving piece cannot enter an area for
// its owner.
bool AreaRules::IsEntityBody(const engine::Collider& other, const engine::Node& entity) {
    const engine::Body* pBody = other.GetBody();
    return !pBody || &pBody->GetNode() == &entity;
}

bool AreaRules::IsBuffDue(const std::vector<int>& listValidKinds, const sBuffConfig& config, float fLastTime,
                          float fNow) {
    // The fighter must accept the buff's kind and a full second must have passed: last given at
    // 3.0, it is refused at 3.5 and due at 4.0.
    return std::ranges::find(listValidKinds, config.nValidEnum) != listValidKinds.end() &&
           fNow - fLastTime >= kBuffRepeatSeconds;
}

void AreaRules::ShowTerritory(int nLanguageID) {
    if (auto* pWindow = FindWnd(eUIWnd::UI_Game_Territory)) pWindow->Show(sUI_Game_Territory{nLanguageID});
}

void AreaRules::HideTerritory() {
    if (auto* pWindow = FindWnd(eUIWnd::UI_Game_Territory)) pWindow->Hide();
}

void CColliderTrigger::Describe(engine::Schema<CColliderTrigger>& schema) {
    schema.Field("onCharacterEnterVantorEvent", &CColliderTrigger::onCharacterEnterVantorEvent);
}

void CColliderTrigger::OnMonoLaunchCreate() {
    AreaRules::MakeTrigger(GetNode());
}

// The parts put back what they changed; the entities inside are forgotten without a word.
void CColliderTrigger::OnMonoLaunchRelease() {
    // The flag is cleared before the signal, so a listener that asks IsCharacterInside already
    // gets false, and a second release stays silent.
    if (std::exchange(m_bCharacterInside, false)) onCharacterExit();
    m_listEntity.clear();
    // Physics may still report contacts after this; QualifyingEntity turns them away.
    m_bIsDestroy = true;
}

CEntity* CColliderTrigger::QualifyingEntity(const engine::Collider& other) const {
    // Contacts are ignored before the launch, after the release and while there is no scene
    // manager. One missed before the launch is made up for by OnTriggerStayed.
    if (m_bIsDestroy || !m_bInitialize || !CGameSceneMgr::Find()) return nullptr;
    // The collider may sit on a node below the entity, so the search goes up through the parents.
    auto* pEntity = other.GetNode().GetInParents<CEntity>();
    return pEntity && AreaRules::IsEntityBody(other, pEntity->GetNode()) ? pEntity : nullptr;
}

void CColliderTrigger::Enter(CEntity& entity) {
    // The set holds a UID once however many colliders come in, but the signals below are fired for
    // every call.
    m_listEntity.insert(entity.UID);
    onEntityEnter(&entity);
    if (!IsCurrentCharacter(entity)) return;
    m_bCharacterInside = true;
    onCharacterEnter();
    onCharacterEnterVantorEvent();
}

void CColliderTrigger::OnTriggerEntered(engine::Collider& other) {
    if (CEntity* pEntity = QualifyingEntity(other)) Enter(*pEntity);
}

void CColliderTrigger::OnTriggerStayed(engine::Collider& other) {
    CEntity* pEntity = QualifyingEntity(other);
    if (!pEntity) return;
    // A listener called by Enter may destroy the entity. The reference is then empty, and the raw
    // pointer must not be used any more.
    const engine::Ref<CEntity> pHeld = pEntity;
    // Enters an entity that is inside but not in the set. That happens if it stood there before
    // the launch, or if one of its two colliders left and erased the UID while the other stayed;
    // the next stay then brings a new enter.
    if (!m_listEntity.contains(pEntity->UID)) Enter(*pEntity);
    if (!pHeld) return;
    onEntityStay(pEntity);
    if (IsCurrentCharacter(*pEntity)) onCharacterStay();
}

void CColliderTrigger::OnTriggerLeft(engine::Collider& other) {
    CEntity* pEntity = QualifyingEntity(other);
    if (!pEntity) return;
    m_listEntity.erase(pEntity->UID);
    // Worked out before the signal, because a listener may destroy the entity; it is not touched
    // afterwards.
    const bool bCharacter = IsCurrentCharacter(*pEntity);
    onEntityExit(pEntity);
    if (!bCharacter) return;
    m_bCharacterInside = false;
    onCharacterExit();
}

void CColliderTriggerPart::OnCreated() {
    m_pColliderTrigger = GetNode().Get<CColliderTrigger>();
    auto* pTrigger = m_pColliderTrigger.Get();
    // The trigger must already be on the node when the part is created, as it is looked up just
    // this once.
    if (!pTrigger) return Destroy();
    m_subscriptions.Add(*pTrigger, &CColliderTrigger::onEntityEnter, this, &CColliderTriggerPart::OnEntityEnter);
    m_subscriptions.Add(*pTrigger, &CColliderTrigger::onEntityStay, this, &CColliderTriggerPart::OnEntityStay);
    m_subscriptions.Add(*pTrigger, &CColliderTrigger::onEntityExit, this, &CColliderTriggerPart::OnEntityExit);
    m_subscriptions.Add(*pTrigger, &CColliderTrigger::onCharacterEnter, this, &CColliderTriggerPart::OnCharacterEnter);
    m_subscriptions.Add(*pTrigger, &CColliderTrigger::onCharacterStay, this, &CColliderTriggerPart::OnCharacterStay);
    m_subscriptions.Add(*pTrigger, &CColliderTrigger::onCharacterExit, this, &CColliderTriggerPart::OnCharacterExit);
}

void CColliderTriggerPart::OnDestroyed() {
    // Ends the calls from the trigger before the part is gone.
    m_subscriptions.Clear();
    m_pColliderTrigger = nullptr;
}

void CColliderTriggerPart_CameraSize::Describe(engine::Schema<CColliderTriggerPart_CameraSize>& schema) {
    schema.Field("fAddedValue", &CColliderTriggerPart_CameraSize::fAddedValue);
}

void CColliderTriggerPart_CameraSize::OnCharacterEnter() {
    // Repeated enters stop here, so there is one camera node at most and a single exit removes it.
    if (std::exchange(m_bWorking, true)) return;
    m_nNodeID = CGameMgr::GetCameraMgr().AddCameraSizeNode(eCameraSizeChangeReason::Area, fAddedValue);
}

void CColliderTriggerPart_CameraSize::OnCharacterExit() {
    // An id of 0 means that no node is held, so a repeated exit does nothing.
    if (m_nNodeID == 0 || !m_bWorking) return;
    CGameMgr::GetCameraMgr().RemoveCameraSizeNode(std::exchange(m_nNodeID, 0));
    m_bWorking = false;
}

void CColliderTriggerPart_CharacterAddBuff::Describe(engine::Schema<CColliderTriggerPart_CharacterAddBuff>& schema) {
    schema.Field("listBuffID", &CColliderTriggerPart_CharacterAddBuff::listBuffID, "Buff");
}

void CColliderTriggerPart_CharacterAddBuff::OnCharacterEnter() {
    // Gives the buffs at once on each enter, repeated ones included, and restarts the one-second
    // wait that OnFrame measures.
    Execute();
    m_bStay = true;
}

void CColliderTriggerPart_CharacterAddBuff::OnFrame() {
    if (m_bStay && engine::Time::SinceSceneLoad() - m_fLastTime >= kBuffRepeatSeconds) Execute();
}

void CColliderTriggerPart_CharacterAddBuff::Execute() {
    CEntity* pCharacter = CGameSceneMgr::GetCurrentCharacterEntity();
    CBuffPart* pBuffs = pCharacter ? pCharacter->buffPart.Get() : nullptr;
    if (!pBuffs) return;
    // Loops over a copy, so the loop stays valid even if adding a buff leads to a change of
    // listBuffID.
    for (const int nBuffID : std::vector(listBuffID)) pBuffs->AddBuff(nBuffID, static_cast<CEntity*>(nullptr));
    // Reached only when there was a buff part. Otherwise the old time stays, and OnFrame tries
    // again on the next frame once the second is over.
    m_fLastTime = engine::Time::SinceSceneLoad();
}

void CColliderTriggerPart_PlayMusic::Describe(engine::Schema<CColliderTriggerPart_PlayMusic>& schema) {
    schema.Field("szAudioClip", &CColliderTriggerPart_PlayMusic::szAudioClip);
}

void CColliderTriggerPart_PlayMusic::OnCharacterEnter() {
    if (auto* pAudio = CAudioMgr::Instance()) pAudio->ChangeMusic(szAudioClip);
}

void CColliderTriggerPart_PlayMusic::OnCharacterExit() {
    // Goes back to the default music, not to whatever was playing before the character came in.
    if (auto* pAudio = CAudioMgr::Instance()) pAudio->PlayDefaultMusic();
}

void CColliderTriggerPart_PlaySound::Describe(engine::Schema<CColliderTriggerPart_PlaySound>& schema) {
    schema.Field("szAudioClip", &CColliderTriggerPart_PlaySound::szAudioClip);
}

void CColliderTriggerPart_PlaySound::OnCharacterEnter() {
    // No state is kept, so every repeated enter plays the sound again.
    CAudioMgr::PlaySoundOneShotAS(GetNode().Get<engine::AudioSource>(), szAudioClip);
}

void CColliderTriggerPart_Rain::Describe(engine::Schema<CColliderTriggerPart_Rain>& schema) {
    schema.Field("m_szTemplate", &CColliderTriggerPart_Rain::m_szTemplate);
}

// Enters repeat, so one rain at a time is enough.
void CColliderTriggerPart_Rain::OnCharacterEnter() {
    engine::Camera* pCamera = engine::Camera::Main();
    if (m_pGO || !pCamera) return;
    const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(m_szTemplate);
    if (!pTemplate) return;
    // Hung below the camera's node at local zero, so the rain moves along with the camera.
    engine::Node& rain = pTemplate->Root().Clone(&pCamera->GetNode());
    rain.SetLocalPosition({0, 0, 0});
    m_pGO = &rain;
}

void CColliderTriggerPart_Rain::OnCharacterExit() {
    auto* pRain = m_pGO.Get();
    // Emptied in every case, so the next enter can make new rain. The template is unloaded after
    // its copy has been told to go.
    m_pGO = nullptr;
    if (!pRain) return;
    pRain->Destroy();
    CAssetMgr::Instance().Unload(m_szTemplate);
}

void CColliderTriggerPart_ShowUI_Territory::Describe(engine::Schema<CColliderTriggerPart_ShowUI_Territory>& schema) {
    schema.Field("m_nLanguageID", &CColliderTriggerPart_ShowUI_Territory::m_nLanguageID, "text");
}

void CColliderTriggerPart_ShowUI_Territory::OnCharacterEnter() {
    AreaRules::ShowTerritory(m_nLanguageID);
}

void CColliderTriggerPart_ShowUI_Territory::OnCharacterExit() {
    AreaRules::HideTerritory();
}

void CColliderTriggerPart_UnitAddBuff::Describe(engine::Schema<CColliderTriggerPart_UnitAddBuff>& schema) {
    schema.Field("buffID", &CColliderTriggerPart_UnitAddBuff::buffID, "Buff");
}

// One that comes in again keeps its time.
void CColliderTriggerPart_UnitAddBuff::OnEntityEnter(CEntity* pEntity) {
    const engine::Ref<CEntity> pHeld = pEntity;
    if (std::ranges::find(m_dicEntity, pHeld, &decltype(m_dicEntity)::value_type::first) != m_dicEntity.end()) return;
    // Time 0 makes the first buff due at once when the scene has run for a second or more; someone
    // who enters at 0.4 gets it at 1.0.
    m_dicEntity.emplace_back(pHeld, 0.0f);
}

void CColliderTriggerPart_UnitAddBuff::OnEntityExit(CEntity* pEntity) {
    // An exit drops the entry and its time with it, so coming back afterwards starts from 0 again.
    std::erase_if(m_dicEntity, [pEntity](const auto& entry) { return entry.first.Get() == pEntity; });
}

void CColliderTriggerPart_UnitAddBuff::OnLateFrame() {
    // Entities destroyed inside the area send no exit, so their empty references are cleared out
    // here.
    std::erase_if(m_dicEntity, [](const auto& entry) { return !entry.first; });
    if (m_dicEntity.empty()) return;
    const auto pConfig = FindConfig<sBuffConfig>(buffID);
    if (!pConfig) return;
    // Goes through a copy, because AddBuff may set off enters or exits that change m_dicEntity in
    // the middle of the loop.
    for (const auto& [pEntity, fLastTime] : std::vector(m_dicEntity)) {
        CBuffPart* pBuffs = pEntity ? pEntity->buffPart.Get() : nullptr;
        const IFightObj* pFight = pEntity ? pEntity->fightObj.Get() : nullptr;
        // A dead unit is passed over but keeps its entry, so it is served again if it comes back
        // to life inside.
        if (!pBuffs || !pFight || pFight->IsDead()) continue;
        const float fNow = engine::Time::SinceSceneLoad();
        if (!AreaRules::IsBuffDue(pFight->ArrayBuffValidEnum(), *pConfig, fLastTime, fNow)) continue;
        pBuffs->AddBuff(buffID, static_cast<CEntity*>(nullptr));
        // The time is written to the live list by searching for the entity, since the loop's own
        // entry is a copy. If the entity has left meanwhile, nothing is written.
        for (auto& entry : m_dicEntity) {
            if (entry.first == pEntity) entry.second = fNow;
        }
    }
}
