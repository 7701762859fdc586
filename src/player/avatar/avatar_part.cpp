/*
 * Dresses a doll by putting sprites on named nodes under its root. The component pulls the
 * resource list from its owner's function, and each resource's part decides which nodes it covers.
 * The AvatarDoll functions keep no state, so they work on any root given to them.
 */
#include "player/avatar/avatar_part.h"

#include <array>

#include "core/asset_mgr.h"
#include "core/game_obj_util.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"

namespace {

using ePart = sAvatarResourceConfig::eAvatarPart;

constexpr std::string_view kHeadNode = "head";
/// The nodes of the body, in the order of the resource's scene columns.
constexpr std::array<std::string_view, 12> kBodyNodes{
    "stand_l_body",     "stand_r_body",     "run_l_shoulder", "run_r_shoulder", "stand_l_bigarm", "stand_r_bigarm",
    "stand_l_smallarm", "stand_r_smallarm", "run_l_bigarm",   "run_r_bigarm",   "run_l_smallarm", "run_r_smallarm"};
constexpr std::array<std::string_view, 2> kBagNodes{"stand_bag", "run_bag"};

}  // namespace

void CAvatarPart::SetScale(float fScaleIndex) {
    GetNode().SetLocalScale({fScaleIndex, fScaleIndex, 1});
}

void CAvatarPart::UpdateView() {
    // The method tests false when unset or when its owner is gone; the doll then keeps its present
    // sprites.
    if (m_pMethod) UpdateAvatar(m_pMethod());
}

void CAvatarPart::UpdateAvatar(const ResourceList& listConfig) {
    for (const auto& pConfig : listConfig) {
        if (pConfig) AvatarDoll::Dress(GetNode(), *pConfig);
    }
}

namespace AvatarDoll {

void Dress(engine::Node& root, const sAvatarResourceConfig& config) {
    switch (config.ePart) {
        case ePart::Tou: DressHead(root, config); break;
        case ePart::ShenTi: DressBody(root, config); break;
        case ePart::BeiBao: DressBag(root, config); break;
        default: break;
    }
}

void DressHead(engine::Node& root, const sAvatarResourceConfig& config) {
    // The scene columns are read according to the part: a head uses the first, a bag the first two
    // and a body the first twelve.
    SetSprite(root, config.szRes_Scene[0], kHeadNode);
}

void DressBody(engine::Node& root, const sAvatarResourceConfig& config) {
    // Column n dresses node n, so column 2 goes to run_l_shoulder. Reordering kBodyNodes would put
    // sprites on the wrong limbs, and the row must have a column for each node.
    for (std::size_t n = 0; n < kBodyNodes.size(); ++n) SetSprite(root, config.szRes_Scene[n], kBodyNodes[n]);
}

void DressBag(engine::Node& root, const sAvatarResourceConfig& config) {
    for (std::size_t n = 0; n < kBagNodes.size(); ++n) SetSprite(root, config.szRes_Scene[n], kBagNodes[n]);
}

void SetSprite(engine::Node& root, std::string_view szRes, std::string_view szRoot) {
    // An empty name means no change; it does not clear the sprite already shown.
    if (szRes.empty()) return;
    auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(szRes);
    if (!pSprite) return;
    engine::Node* pNode = CGameObjUtil::SeekNodeFromRootNode(&root, szRoot);
    if (!pNode) return;
    if (auto* pRenderer = pNode->Get<engine::SpriteRenderer>()) pRenderer->SetSprite(std::move(pSprite));
}

}  // namespace AvatarDoll

void CAvatarPart::OnMonoLaunchActive() {
    UpdateView();
    // Set after the first dressing, this lets OnEnabled refresh the doll from then on.
    m_bInitialized = true;
}

void CAvatarPart::OnEnabled() {
    // Being enabled before launch does nothing here, since the launch does the first dressing.
    if (m_bInitialized) UpdateView();
}
