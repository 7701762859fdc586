/*
 * Builds a darkness texture from the enabled lights, and separately shows or hides objects by
 * whether they touch an area of light. Lights enter and leave one program-wide list, each change
 * sets a shared flag, and a display that finds the flag set in its late frame clears it and
 * samples the listed lights again. On the other side, trigger contacts with marked colliders fill
 * a list of areas, and each refresh shows the controlled objects if that list has an entry.
 */
#include "world/lights/scene_light.h"

#include "engine/base/globals.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace {

// Replaces a fade width of zero or less: with both radii at 5, a point at distance 5 gives 0 /
// 0.01 = 0 instead of 0 / 0.
constexpr float kSmallestGap = 0.01f;

/// The lights of the whole program, and whether the masks must be built again.
struct sSceneLights {
    std::vector<engine::Ref<CSceneLightBase>> listLight;
    bool bDirty = false;
};

sSceneLights& Lights() {
    return engine::Global<sSceneLights>();
}

int PixelsOf(CSceneLightDisplay::eSpriteSize eSize) {
    switch (eSize) {
        case CSceneLightDisplay::eSpriteSize::size_128x128: return 128;
        case CSceneLightDisplay::eSpriteSize::size_256x256: return 256;
    }
    // An unknown size gives 0, for which `Rebuild` makes no texture.
    return 0;
}

/// The world size of a node's rectangle.
engine::Vec2 WorldSizeOf(engine::Node& node) {
    const engine::Vec3 v3Scale = node.WorldScale();
    return node.GetRect().Size() * engine::Vec2(v3Scale.x, v3Scale.y);
}

}  // namespace

void CSceneLightBase::OnEnabled() {
    CSceneLightDisplay::AddLight(this);
}

void CSceneLightBase::OnDisabled() {
    CSceneLightDisplay::RemoveLight(this);
}

void CSceneLight_Point::Describe(engine::Schema<CSceneLight_Point>& schema) {
    schema.Field("m_fMinDistance", &CSceneLight_Point::m_fMinDistance);
    schema.Field("m_fMaxDistance", &CSceneLight_Point::m_fMaxDistance);
}

void CSceneLight_Point::OnCreated() {
    m_fDistanceGap = m_fMaxDistance - m_fMinDistance;
    if (m_fDistanceGap <= 0) m_fDistanceGap = kSmallestGap;
}

float CSceneLight_Point::GetAlpha(engine::Vec3 v3WorldPos) const {
    const float fDistance = glm::distance(GetNode().Position(), v3WorldPos);
    if (fDistance > m_fMaxDistance) return 1;
    if (fDistance < m_fMinDistance) return 0;
    // With radii 3 and 5 the gap is 2, so a point at distance 4 gives (4 - 3) / 2 = 0.5, half
    // dark.
    return (fDistance - m_fMinDistance) / m_fDistanceGap;
}

void CSceneLightDisplay::Describe(engine::Schema<CSceneLightDisplay>& schema) {
    schema.Field("m_eSize", &CSceneLightDisplay::m_eSize);
    schema.Field("m_pTargetImage", &CSceneLightDisplay::m_pTargetImage);
}

void CSceneLightDisplay::AddLight(CSceneLightBase* pLight) {
    auto& lights = Lights();
    if (std::ranges::find(lights.listLight, engine::Ref(pLight)) != lights.listLight.end()) return;
    lights.listLight.emplace_back(pLight);
    lights.bDirty = true;
}

void CSceneLightDisplay::RemoveLight(CSceneLightBase* pLight) {
    auto& lights = Lights();
    const auto found = std::ranges::find(lights.listLight, engine::Ref(pLight));
    if (found == lights.listLight.end()) return;
    lights.listLight.erase(found);
    lights.bDirty = true;
}

void CSceneLightDisplay::OnCreated() {
    // A new display asks for a build even if no light has changed.
    Lights().bDirty = true;
}

void CSceneLightDisplay::OnDestroyed() {
    DropTexture();
}

// The first display to run after a change builds its mask; the flag is shared, so the others keep theirs.
void CSceneLightDisplay::OnLateFrame() {
    if (!std::exchange(Lights().bDirty, false)) return;
    DropTexture();
    Rebuild();
}

void CSceneLightDisplay::DropTexture() {
    // The image lets go of its sprite first, so it does not keep showing the texture that is
    // dropped.
    if (auto* pImage = m_pTargetImage.Get()) pImage->SetSprite(nullptr);
    m_pTexture = nullptr;
}

void CSceneLightDisplay::Rebuild() {
    auto* pImage = m_pTargetImage.Get();
    const int nSize = PixelsOf(m_eSize);
    if (!pImage || nSize == 0) return;

    std::vector<const CSceneLightBase*> listLight;
    // Lights that no longer exist are left out once here, so the loop over the pixels needs no
    // test.
    for (const auto& pLight : Lights().listLight) {
        if (pLight) listLight.push_back(pLight.Get());
    }
    const engine::Vec2 v2Area = WorldSizeOf(pImage->GetNode());
    const engine::Vec3 v3Corner = GetNode().Position();
    std::vector<engine::Pixel> listPixel(static_cast<std::size_t>(nSize) * nSize);
    for (int j = 0; j < nSize; ++j) {
        for (int i = 0; i < nSize; ++i) {
            // Each pixel is sampled at its lower left corner: on an area 64 units wide with 128
            // pixels, pixel i = 2 lies 2 * 64 / 128 = 1 unit from the node.
            const engine::Vec3 v3Sample{v3Corner.x + static_cast<float>(i) * v2Area.x / static_cast<float>(nSize),
                                        v3Corner.y + static_cast<float>(j) * v2Area.y / static_cast<float>(nSize),
                                        v3Corner.z};
            float fAlpha = 1;
            // The strongest light wins and overlapping lights do not add up: 0.5 and 0.3 leave
            // 0.3. With no lights every pixel stays at 1, fully dark.
            for (const CSceneLightBase* pLight : listLight) fAlpha = std::min(fAlpha, pLight->GetAlpha(v3Sample));
            listPixel[static_cast<std::size_t>(j) * nSize + i] = engine::Pixel::From({1, 1, 1, fAlpha});
        }
    }
    m_pTexture = std::make_shared<engine::Texture>(nSize, nSize);
    m_pTexture->SetPixels({0, 0, nSize, nSize}, listPixel);
    pImage->SetSprite(std::make_shared<engine::Sprite>(m_pTexture, engine::Vec2(0, 0)));
}

void CSceneLightColliderTrigger::OnCreated() {
    if (auto* pCollider = GetNode().Get<engine::Collider>()) pCollider->SetTrigger(true);
}

void CSceneLightSetObjectEnable::Describe(engine::Schema<CSceneLightSetObjectEnable>& schema) {
    schema.Field("m_listControlObject", &CSceneLightSetObjectEnable::m_listControlObject);
}

void CSceneLightSetObjectEnable::OnCreated() {
    for (const auto& pObject : m_listControlObject) {
        // Remembers the state at creation, so that `OnDisabled` can put it back after refreshes
        // have changed it.
        if (pObject) m_dicDefautVisible.emplace_back(pObject, pObject->IsActiveSelf());
    }
}

void CSceneLightSetObjectEnable::OnEnabled() {
    Events::Sub(this, eMSG::Scene_Init_Finish);
}

void CSceneLightSetObjectEnable::OnDisabled() {
    Events::UnSub(this, eMSG::Scene_Init_Finish);
    for (const auto& [pObject, bVisible] : m_dicDefautVisible) {
        if (pObject && pObject->IsActiveSelf() != bVisible) pObject->SetActive(bVisible);
    }
}

void CSceneLightSetObjectEnable::OnExecute(eMSG::EVENT /*eEvent*/, int /*dwSrcID*/, const engine::Any& /*sData*/) {
    // Applies the state once the scene is ready, so objects that have met no area are hidden
    // without waiting for a contact.
    RefreshVisible();
}

void CSceneLightSetObjectEnable::OnTriggerEntered(engine::Collider& other) {
    engine::Ref<engine::Node> pArea = &other.GetNode();
    if (!other.GetNode().Get<CSceneLightColliderTrigger>() ||
        std::ranges::find(m_listTrigger, pArea) != m_listTrigger.end()) {
        return;
    }
    m_listTrigger.push_back(pArea);
    RefreshVisible();
}

void CSceneLightSetObjectEnable::OnTriggerLeft(engine::Collider& other) {
    const auto found = std::ranges::find(m_listTrigger, engine::Ref(&other.GetNode()));
    if (!other.GetNode().Get<CSceneLightColliderTrigger>() || found == m_listTrigger.end()) return;
    m_listTrigger.erase(found);
    RefreshVisible();
}

void CSceneLightSetObjectEnable::RefreshVisible() {
    // With two overlapping areas, leaving one keeps an entry in the list, so the objects stay
    // shown until the other is left too. `IsHiding` reads the same list.
    const bool bLit = !m_listTrigger.empty();
    for (const auto& pObject : m_listControlObject) {
        if (pObject && pObject->IsActiveSelf() != bLit) pObject->SetActive(bLit);
    }
}
