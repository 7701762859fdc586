/*
 * Tints the scene with an overlay whose opacity follows the clock, and keeps lamp masks moving and
 * fading with the nodes they follow. Events drive the overlay: a scene start sets its opacity at
 * once, a change of day or night fades it, and a check afterwards turns the working root off if
 * the overlay is clear. The frame step moves the masks and eases them towards the darkness read
 * from the overlay's picture. That reading and the shade query share one pixel lookup.
 */
#include "world/lights/day_night_display.h"

#include <algorithm>

#include "core/game_system.h"
#include "data/tables/scene_config.h"
#include "engine/base/globals.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "world/clock/clock_system.h"
#include "world/scene_system.h"

namespace {

/// How fast the masks follow the darkness around them, per unscaled second.
constexpr float kMaskFollowRate = 10;

struct sDayAndNightDisplay {
    engine::Ref<CDayAndNightSceneDisplay> pInstance;
};

constexpr std::initializer_list<eMSG::EVENT> kEvents = {eMSG::Clock_Day_Enter, eMSG::Clock_Night_Enter,
                                                        eMSG::Scene_Init_Finish, eMSG::LAN_Character_Active};

}  // namespace

void CDayAndNightSceneDisplay::Describe(engine::Schema<CDayAndNightSceneDisplay>& schema) {
    schema.Field("m_pImageBG", &CDayAndNightSceneDisplay::m_pImageBG);
    schema.Field("m_pMaskTemplate", &CDayAndNightSceneDisplay::m_pMaskTemplate);
    schema.Field("m_pWorkingRoot", &CDayAndNightSceneDisplay::m_pWorkingRoot);
    schema.Field("m_fAlphaDay", &CDayAndNightSceneDisplay::m_fAlphaDay);
    schema.Field("m_fAlphaNight", &CDayAndNightSceneDisplay::m_fAlphaNight);
    schema.Field("m_fAplhaFadeTime", &CDayAndNightSceneDisplay::m_fAplhaFadeTime);
}

CDayAndNightSceneDisplay* CDayAndNightSceneDisplay::Instance() {
    auto& pInstance = engine::Global<sDayAndNightDisplay>().pInstance;
    // The search runs again whenever the reference is empty. Inactive nodes are included, so a
    // display that is switched off is still found.
    if (!pInstance) pInstance = engine::Scenes::Find<CDayAndNightSceneDisplay>(engine::Inactive::Include);
    return pInstance.Get();
}

void CDayAndNightSceneDisplay::OnCreated() {
    engine::Global<sDayAndNightDisplay>().pInstance = this;
    if (m_pMaskTemplate) m_pMaskTemplate->SetActive(false);
}

void CDayAndNightSceneDisplay::OnDestroyed() {
    auto& pInstance = engine::Global<sDayAndNightDisplay>().pInstance;
    // Only the display that is still registered clears the reference; if another has taken its
    // place in the meantime, that one stays known.
    if (pInstance.Get() == this) pInstance = nullptr;
    m_dicMaskedImage.clear();
}

void CDayAndNightSceneDisplay::OnEnabled() {
    Events::Sub(this, kEvents);
}

void CDayAndNightSceneDisplay::OnDisabled() {
    Events::UnSub(this, kEvents);
}

void CDayAndNightSceneDisplay::OnExecute(eMSG::EVENT eEvent, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    // An active character is handled like a scene start, so the opacity jumps to its target
    // instead of fading.
    if (eEvent == eMSG::Scene_Init_Finish || eEvent == eMSG::LAN_Character_Active) return OnSceneStart();
    OnDayOrNight();
}

float CDayAndNightSceneDisplay::TargetAlpha() const {
    const auto pClock = Systems().clockSystem;
    const bool bNight = pClock && pClock->IsCurDayOrNight() == eClockDayAndNight::Night;
    return bNight ? m_fAlphaNight : m_fAlphaDay;
}

void CDayAndNightSceneDisplay::OnSceneStart() {
    const auto pScenes = Systems().sceneSystem;
    const auto pConfig = pScenes ? FindConfig<sSceneConfig>(pScenes->GetCurSceneID()) : nullptr;
    // With no scene system or no row for the scene, everything stays as it was, the working flag
    // included.
    if (!pConfig) return;
    m_bNeedWorking = !pConfig->bHideNightDisplay;
    if (!m_bNeedWorking) {
        if (m_pWorkingRoot) m_pWorkingRoot->SetActive(false);
        return;
    }
    if (m_pWorkingRoot) m_pWorkingRoot->SetActive(true);
    if (auto* pImage = m_pImageBG.Get()) {
        // A fade still running would write over the opacity set here, so it is stopped first.
        engine::tween::Kill(*pImage);
        pImage->SetColor(pImage->GetColor().WithAlpha(TargetAlpha()));
    }
    CheckRoot();
}

void CDayAndNightSceneDisplay::OnDayOrNight() {
    if (!m_bNeedWorking) return;
    // The root goes on before the fade, since an earlier fade to a clear overlay has turned it off
    // and the new one would not be seen.
    if (m_pWorkingRoot) m_pWorkingRoot->SetActive(true);
    auto* pImage = m_pImageBG.Get();
    if (!pImage || pImage->GetColor().a == TargetAlpha()) return;
    engine::tween::Kill(*pImage);
    // The root is checked only when the fade ends: a fade from 0.8 to 0 has to stay visible until
    // it reaches 0.
    engine::tween::Fade(*pImage, TargetAlpha(), m_fAplhaFadeTime).Linear().Then([this] { CheckRoot(); });
}

// A clear overlay needs no root.
void CDayAndNightSceneDisplay::CheckRoot() const {
    const auto* pImage = m_pImageBG.Get();
    if (!m_pWorkingRoot || !pImage) return;
    const bool bShown = pImage->GetColor().a != 0;
    if (m_pWorkingRoot->IsActiveSelf() != bShown) m_pWorkingRoot->SetActive(bShown);
}

std::optional<float> CDayAndNightSceneDisplay::PixelAlphaAt(engine::Vec3 v3WorldPos) const {
    const auto* pImage = m_pImageBG.Get();
    const auto& pSprite = pImage ? pImage->GetSprite() : nullptr;
    if (!pSprite) return std::nullopt;
    const engine::Vec2 v2Size = GetNode().GetRect().Size() * engine::Vec2(GetNode().WorldScale());
    if (v2Size.x == 0 || v2Size.y == 0) return std::nullopt;
    // The node's position is the rectangle's lower left corner, as the lights are baked. Outside the rectangle the
    // nearest pixel of its edge stands in.
    const engine::Vec2 v2FromCorner = engine::Vec2(v3WorldPos) - engine::Vec2(GetNode().Position());
    // For a rectangle of 200 by 100, a point 50 right of the corner and 150 above it gives (0.25,
    // 1.5), which is clamped to (0.25, 1) on the top edge.
    const engine::Vec2 v2Fraction = glm::clamp(v2FromCorner / v2Size, engine::Vec2(0), engine::Vec2(1));
    return pSprite->PixelAt(v2Fraction).a;
}

std::optional<float> CDayAndNightSceneDisplay::DarknessAt(engine::Vec3 v3WorldPos) const {
    const std::optional<float> fPixelAlpha = PixelAlphaAt(v3WorldPos);
    if (!fPixelAlpha) return std::nullopt;
    // The picture's opacity counts twice: a pixel of 0.5 under an overlay of 0.8 gives 0.5 * 0.5 *
    // 0.8 = 0.2, where `ShadeAt` without lamps gives 0.4. The image needs no test here, because a
    // pixel has just been read from it.
    return *fPixelAlpha * *fPixelAlpha * m_pImageBG->GetColor().a;
}

// The overlay is laid over the light of the frame with its colour's opacity times its picture's, and each lamp that
// follows someone cuts its own opacity times its picture's out of what is left; the world is shaded by what remains.
std::optional<float> CDayAndNightSceneDisplay::ShadeAt(engine::Vec3 v3WorldPos) const {
    const std::optional<float> fPixelAlpha = PixelAlphaAt(v3WorldPos);
    if (!fPixelAlpha) return std::nullopt;
    float fShade = *fPixelAlpha * m_pImageBG->GetColor().a;
    for (const auto& entry : m_dicMaskedImage) {
        const engine::Image* pMask = entry.second.Get();
        if (!pMask || !pMask->GetNode().IsActiveInHierarchy()) continue;
        // Cuts multiply instead of adding up, so no number of lamps turns the shade negative: 0.4
        // under two images that cut 0.5 each leaves 0.4 * 0.5 * 0.5 = 0.1.
        for (const engine::Image* pLamp : pMask->GetNode().GetAllInChildren<engine::Image>())
            fShade *= 1 - LampCutAt(*pLamp, v3WorldPos);
    }
    return fShade;
}

// In the lamp's own space, so that a lamp turned with whoever carries it is read as it is drawn.
float CDayAndNightSceneDisplay::LampCutAt(const engine::Image& lamp, engine::Vec3 v3WorldPos) {
    const auto& pSprite = lamp.GetSprite();
    if (!pSprite || !lamp.IsActiveAndEnabled()) return 0;
    const engine::Node& node = lamp.GetNode();
    const engine::RectTransform* pRect = node.FindRect();
    if (!pRect) return 0;
    const engine::Rect rect = pRect->LocalRect();
    if (rect.Size().x <= 0 || rect.Size().y <= 0) return 0;
    // Measured from the rectangle's own minimum, so the pivot needs no extra step: with a minimum
    // of (-50, -50) and a size of 100 each way, the local point (25, 0) gives (0.75, 0.5).
    const engine::Vec2 v2Fraction = (engine::Vec2(node.ToLocal(v3WorldPos)) - rect.min) / rect.Size();
    // A point outside is rejected here, not clamped as in `PixelAlphaAt`, or the lamp's edge
    // pixels would stretch over the whole scene.
    if (v2Fraction.x < 0 || v2Fraction.y < 0 || v2Fraction.x > 1 || v2Fraction.y > 1) return 0;
    return std::clamp(pSprite->PixelAt(v2Fraction).a * lamp.GetColor().a, 0.0f, 1.0f);
}

// One target serves every mask: the last pair sets it.
void CDayAndNightSceneDisplay::OnFrame() {
    if (!m_bNeedWorking) return;
    for (const auto& [pFollow, pMask] : m_dicMaskedImage) {
        if (!pFollow || !pMask) continue;
        pMask->GetNode().SetPosition(pFollow->Position());
        pMask->GetNode().SetAngles(pFollow->Angles());
        // When the darkness cannot be read, the target of the last reading stays.
        if (const auto fDarkness = DarknessAt(pFollow->Position())) m_fTargetAlpha = *fDarkness;
    }
    // At 0.016 seconds a frame the step is 0.16 of the remaining way. From 0.1 seconds on it is
    // held at 1, so a slow frame lands on the target and does not overshoot.
    const float fStep = std::min(engine::Time::UnscaledDelta() * kMaskFollowRate, 1.0f);
    for (const auto& [pFollow, pMask] : m_dicMaskedImage) {
        if (!pFollow || !pMask) continue;
        const engine::Color color = pMask->GetColor();
        pMask->SetColor(engine::Lerp(color, color.WithAlpha(m_fTargetAlpha), fStep));
    }
}

void CDayAndNightSceneDisplay::AddOrUpdateMask(engine::Node* pFollowGO, const engine::Image* pSourceImage) {
    if (!pFollowGO || !pSourceImage || !m_pMaskTemplate || !m_pWorkingRoot) return;
    auto found =
        std::ranges::find(m_dicMaskedImage, engine::Ref(pFollowGO), &decltype(m_dicMaskedImage)::value_type::first);
    // A pair whose image is gone gets a new mask in its old position. A newly followed node goes
    // to the end, where `OnFrame` reads it last for the common target.
    if (found == m_dicMaskedImage.end() || !found->second) {
        engine::Node& mask = m_pMaskTemplate->Clone(m_pWorkingRoot.Get());
        mask.SetLocalPosition({});
        mask.SetLocalAngles({});
        mask.SetSiblingIndex(0);
        auto* pImage = mask.Get<engine::Image>();
        if (!pImage) return mask.Destroy();
        if (found == m_dicMaskedImage.end()) {
            found = m_dicMaskedImage.insert(m_dicMaskedImage.end(), {pFollowGO, pImage});
        } else {
            found->second = pImage;
        }
    }
    engine::Node& mask = found->second->GetNode();
    const engine::Node& source = pSourceImage->GetNode();
    mask.SetLocalScale(source.LocalScale());
    if (const auto* pRect = source.FindRect()) mask.GetRect().SetPivot(pRect->Pivot());

    const auto& pSprite = pSourceImage->GetSprite();
    const auto update = [&pSprite](engine::Image& image) {
        if (image.GetSprite() == pSprite) return;
        image.SetSprite(pSprite);
        image.SetNativeSize();
    };
    update(*found->second);
    for (auto* pImage : mask.GetAllInChildren<engine::Image>()) {
        if (pImage != found->second.Get()) update(*pImage);
    }
    // `OnCreated` switches the template off, so a clone may start inactive; it is shown only once
    // its shape and pictures are set.
    if (!mask.IsActiveSelf()) mask.SetActive(true);
}
