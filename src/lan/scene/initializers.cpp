/*
 * Turns resource names stored in a template into loaded assets while an object is being created.
 * The components share one path: Describe exposes the name to the data, then OnCreated finds the
 * neighbour on its own node, gives up when there is none, and passes the name to LoadNamed.
 * Because the neighbour is looked up first, nothing is loaded for a node that has nowhere to put
 * it. The components share no state with one another.
 */
#include "lan/scene/initializers.h"

#include <optional>

#include "core/asset_mgr.h"
#include "engine/animation/animator.h"
#include "engine/animation/controller.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"
#include "hud/fight/track_position.h"
#include "lan/scene/operate_point.h"
#include "world/map/small_map_element.h"

namespace LAN {

namespace {

/// Nothing when no resource of that name could be loaded; else the resource, null when it is of another kind. The
/// handle is kept for as long as the game runs.
template <class T>
std::optional<std::shared_ptr<T>> LoadNamed(const std::string& szName) {
    // An empty name ends here, so the asset manager is not asked for it.
    if (szName.empty()) return std::nullopt;
    const std::shared_ptr<CAsset> pHandle = CAssetMgr::Instance().Load<T>(szName);
    // Covers both a missing handle and a handle without an asset, before Retain is called on it.
    if (!pHandle || !pHandle->asset) return std::nullopt;
    pHandle->Retain();
    // A resource of another kind gives a filled optional around a null pointer. The callers test
    // only the optional, so they pass that null on; only an empty optional keeps what the template
    // set.
    return pHandle->template As<T>();
}

}  // namespace

void CNetworkPlayerInitialize_Animator::Describe(engine::Schema<CNetworkPlayerInitialize_Animator>& schema) {
    schema.Field("m_szResName", &CNetworkPlayerInitialize_Animator::m_szResName);
}

void CNetworkPlayerInitialize_Animator::OnCreated() {
    auto* pAnimator = GetNode().Get<engine::Animator>();
    if (!pAnimator) return;
    if (auto pController = LoadNamed<engine::AnimationController>(m_szResName)) pAnimator->SetController(*pController);
}

void CNetworkPlayerInitialize_Audio::Describe(engine::Schema<CNetworkPlayerInitialize_Audio>& schema) {
    schema.Field("m_szResName", &CNetworkPlayerInitialize_Audio::m_szResName);
}

void CNetworkPlayerInitialize_Audio::OnCreated() {
    auto* pSource = GetNode().Get<engine::AudioSource>();
    if (!pSource) return;
    if (auto pClip = LoadNamed<engine::AudioClip>(m_szResName)) {
        // The clip goes in before Play, so that playback starts with the new one. When the name
        // yields nothing, the source is not started here either.
        pSource->SetClip(*pClip);
        pSource->Play();
    }
}

void CNetworkPlayerInitialize_Image::Describe(engine::Schema<CNetworkPlayerInitialize_Image>& schema) {
    schema.Field("m_szResName", &CNetworkPlayerInitialize_Image::m_szResName);
}

void CNetworkPlayerInitialize_Image::OnCreated() {
    auto* pImage = GetNode().Get<engine::Image>();
    if (!pImage) return;
    if (auto pSprite = LoadNamed<engine::Sprite>(m_szResName)) pImage->SetSprite(*pSprite);
}

void CNetworkPlayerInitialize_OperatePointImage::Describe(
    engine::Schema<CNetworkPlayerInitialize_OperatePointImage>& schema) {
    schema.Field("m_szResName", &CNetworkPlayerInitialize_OperatePointImage::m_szResName);
}

void CNetworkPlayerInitialize_OperatePointImage::OnCreated() {
    auto* pPoint = GetNode().Get<CLanOperatePoint>();
    if (!pPoint) return;
    if (auto pSprite = LoadNamed<engine::Sprite>(m_szResName)) pPoint->UIIcon = *pSprite;
}

void CNetworkPlayerInitialize_SmallmapElement::Describe(
    engine::Schema<CNetworkPlayerInitialize_SmallmapElement>& schema) {
    schema.Field("m_szResName", &CNetworkPlayerInitialize_SmallmapElement::m_szResName);
}

void CNetworkPlayerInitialize_SmallmapElement::OnCreated() {
    auto* pElement = GetNode().Get<CSmallMapElement>();
    if (!pElement) return;
    if (auto pSprite = LoadNamed<engine::Sprite>(m_szResName)) pElement->UIIcon = *pSprite;
}

void CNetworkPlayerInitialize_SpriteRenderer::Describe(
    engine::Schema<CNetworkPlayerInitialize_SpriteRenderer>& schema) {
    schema.Field("m_szResName", &CNetworkPlayerInitialize_SpriteRenderer::m_szResName);
    schema.Field("m_bSetSize", &CNetworkPlayerInitialize_SpriteRenderer::m_bSetSize);
    schema.Field("m_v2Size", &CNetworkPlayerInitialize_SpriteRenderer::m_v2Size);
}

void CNetworkPlayerInitialize_SpriteRenderer::OnCreated() {
    auto* pRenderer = GetNode().Get<engine::SpriteRenderer>();
    if (!pRenderer) return;
    auto pSprite = LoadNamed<engine::Sprite>(m_szResName);
    // Leaving here skips the size as well: with m_bSetSize on, a size of 2 by 3 and a name that
    // finds nothing, the renderer keeps both its sprite and its size.
    if (!pSprite) return;
    pRenderer->SetSprite(*pSprite);
    if (m_bSetSize) pRenderer->SetSize(m_v2Size);
}

void CNetworkPlayerInitialize_TrackPosition::Describe(engine::Schema<CNetworkPlayerInitialize_TrackPosition>& schema) {
    schema.Field("m_szResName_Icon", &CNetworkPlayerInitialize_TrackPosition::m_szResName_Icon);
    schema.Field("m_szResName_Arrow", &CNetworkPlayerInitialize_TrackPosition::m_szResName_Arrow);
}

void CNetworkPlayerInitialize_TrackPosition::OnCreated() {
    auto* pTracker = GetNode().Get<CTrackPosition_Base>();
    if (!pTracker) return;
    // The two lookups are separate, so one can fail without holding back the other: with an empty
    // icon name and a good arrow name, only m_pSprite_Arrow changes.
    if (auto pIcon = LoadNamed<engine::Sprite>(m_szResName_Icon)) pTracker->m_pSprite = *pIcon;
    if (auto pArrow = LoadNamed<engine::Sprite>(m_szResName_Arrow)) pTracker->m_pSprite_Arrow = *pArrow;
}

}  // namespace LAN
