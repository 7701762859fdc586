/*
 * Carries noises from their sources to the listeners through one signal shared by the whole game.
 * Playing a noise draws its mark on the small map and then raises the signal; each enabled
 * listener measures its own distance and passes the noise on if it is in range. Sources therefore
 * hold no list of listeners.
 */
#include "ai/noise.h"

#include "core/asset_mgr.h"
#include "engine/base/globals.h"
#include "engine/base/plane.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "hud/input_smallmap.h"

namespace {

constexpr std::string_view kNoiseMarkTemplate = "ui_xiaoditu_shengyinonce.prefab";
constexpr float kNoiseMarkSeconds = 1;

struct sNoiseListeners {
    engine::Signal<engine::Node*, float> onNoisePlay;
};

}  // namespace

void CNoiseSource::Describe(engine::Schema<CNoiseSource>& schema) {
    schema.Method("PlayOneShot", &CNoiseSource::PlayOneShot);
}

engine::Signal<engine::Node*, float>& CNoiseSource::onNoisePlay() {
    return engine::Global<sNoiseListeners>().onNoisePlay;
}

void CNoiseSource::OnCreated() {
    m_pAsset = CAssetMgr::Instance().Get<engine::Template>(kNoiseMarkTemplate);
    if (m_pAsset) engine::PlaceSpritesBelow(m_pAsset->Root(), engine::Inactive::Include);
}

void CNoiseSource::OnDestroyed() {
    m_pAsset.reset();
}

void CNoiseSource::PlayOneShot(float fRadius) {
    if (m_pAsset) {
        // The mark's size is the diameter: a radius of 6 gives 12 by 12.
        CUIInputSmallmap::CreatePrefab(&m_pAsset->Root(), engine::Flat(GetNode().Position()),
                                       {2 * fRadius, 2 * fRadius}, kNoiseMarkSeconds);
    }
    // Raised outside the template check, so creatures hear the noise even when no mark can be
    // drawn.
    onNoisePlay()(&GetNode(), fRadius);
}

void CNoiseListener::Describe(engine::Schema<CNoiseListener>& schema) {
    schema.Field("onReceiveEvent", &CNoiseListener::onReceiveEvent);
}

void CNoiseListener::OnEnabled() {
    m_subscriptions.Add(CNoiseSource::onNoisePlay, this, &CNoiseListener::OnNoisePlay);
}

void CNoiseListener::OnDisabled() {
    m_subscriptions.Clear();
}

// A listener exactly at the radius hears the noise.
void CNoiseListener::OnNoisePlay(engine::Node* pSource, float fRadius) {
    if (!pSource) return;
    // Measured on flattened positions: a listener 3 units away in the plane and 10 above still
    // hears a noise of radius 5.
    if (glm::distance(engine::Flat(GetNode().Position()), engine::Flat(pSource->Position())) > fRadius) return;
    onReceiveEvent();
    onReceiveNoise(pSource);
}
