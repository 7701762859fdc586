/*
 * Keeps the gramophone's sound and animation in step with the chosen record and the player's bag.
 * Showing the node and the change event both lead to Refresh, which reads the stored choice anew
 * each time. While the player or the container system is missing, Refresh hands over to a routine
 * that waits for both and then calls it again.
 */
#include "story/setpieces/gramophone.h"

#include "core/asset_mgr.h"
#include "core/game_config.h"
#include "core/game_system.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/preferences.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "items/containers/container_kind.h"
#include "items/containers/container_system.h"
#include "world/game_scene_mgr.h"

namespace {

constexpr char kStatePlaying[] = "liushengji_playing";
constexpr char kStateStopped[] = "liushengji_stop";
constexpr int kNoRecord = 0;

}  // namespace

void CPhonograph::sMusicData::Describe(engine::Schema<sMusicData>& schema) {
    schema.Field("nMaterialID", &sMusicData::nMaterialID, "Material");
    schema.Field("szMusicName", &sMusicData::szMusicName);
    schema.Field("szFileName", &sMusicData::szFileName);
}

void CPhonograph::Describe(engine::Schema<CPhonograph>& schema) {
    schema.Field("m_listMusic", &CPhonograph::m_listMusic);
    schema.Method("Refresh", &CPhonograph::Refresh);
}

void CPhonograph::OnCreated() {
    m_pAudioSource = GetNode().Get<engine::AudioSource>();
    m_pAnimator = GetNode().Get<engine::Animator>();
}

void CPhonograph::OnEnabled() {
    Refresh();
    Events::Sub(this, eMSG::Phonograph_ChangeID);
}

// The stored choice is left alone, so the record starts again on the next showing if it is still
// in the bag.
void CPhonograph::OnDisabled() {
    if (engine::AudioSource* pSource = m_pAudioSource.Get()) pSource->Stop();
    Events::UnSub(this, eMSG::Phonograph_ChangeID);
}

void CPhonograph::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    if (eEvent == eMSG::Phonograph_ChangeID) Refresh();
}

void CPhonograph::Refresh() {
    engine::AudioSource* pSource = m_pAudioSource.Get();
    engine::Animator* pAnimator = m_pAnimator.Get();
    if (!pSource || !pAnimator) return;
    const IContainerSystem* pContainers = Systems().containerSystem.Get();
    if (!CGameSceneMgr::GetCurrentCharacterEntity() || !pContainers) {
        // Without the player his bag would count nothing, and the choice would be lost.
        if (!m_pAwaitPlayer && GetNode().IsActiveInHierarchy()) m_pAwaitPlayer = StartRoutine(RefreshOnPlayer());
        return;
    }

    engine::Preferences& preferences = engine::Preferences::Shared();
    const int nMusicID = preferences.GetInt(DPlayerPrefs::PHONOGRAPH_MUSICID, kNoRecord);
    if (pContainers->GetMaterialNumInContainer(CGameSceneMgr::GetCurrentChararcterCustomID(), eContainerTypeEnum::Bag,
                                               nMusicID) < 1) {
        // Written back at once, so other gramophones also find no record chosen at their next
        // refresh.
        preferences.SetInt(DPlayerPrefs::PHONOGRAPH_MUSICID, kNoRecord);
        preferences.Flush();
        pSource->Stop();
        pSource->SetClip(nullptr);
        pAnimator->Play(kStateStopped);
        return;
    }

    const auto pMusic = std::ranges::find(m_listMusic, nMusicID, &sMusicData::nMaterialID);
    // The record is held but is not one of this gramophone's: sound, animation and stored choice
    // all stay as they are.
    if (pMusic == m_listMusic.end()) return;
    if (auto pClip = CAssetMgr::Instance().Get<engine::AudioClip>(pMusic->szFileName)) {
        // Each successful refresh plays the clip from its beginning, even if the same record was
        // already playing.
        pSource->Stop();
        pSource->SetClip(std::move(pClip));
        pSource->Play();
    }
    pAnimator->Play(kStatePlaying);
}

engine::Routine CPhonograph::RefreshOnPlayer() {
    while (!CGameSceneMgr::GetCurrentCharacterEntity() || !Systems().containerSystem) co_await engine::NextFrame{};
    // Cleared before the call, so that Refresh could start a new wait if it had to.
    m_pAwaitPlayer = nullptr;
    Refresh();
}
