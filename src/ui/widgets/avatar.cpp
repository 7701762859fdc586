/*
 * Builds a portrait by cloning one template for each part kind, lining the clones up with anchors
 * and then merging their layers into one sorted list of siblings. UpdateView drives it: it
 * compares the wanted resources with `m_dicRes`, which maps each part kind to the resource id on
 * show, and on a difference runs Clear and then Build. The order matters, because Build takes
 * every child of `m_pRoot` as part of the new portrait.
 */
#include "ui/widgets/avatar.h"

#include <charconv>

#include "core/asset_mgr.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/scene/document.h"
#include "engine/scene/schema.h"
#include "player/half_body_part_point.h"
#include "ui/palette.h"

namespace {

// HasChanged and Build must share this test. If one counted a resource that the other skips, the
// counts would differ and the portrait would be rebuilt on each call.
bool Counts(const sAvatarResourceConfig& resource) {
    return !resource.szRes_HalfBody.empty() && std::ranges::count(CUIAvatar::Parts(), resource.ePart) > 0;
}

/// The number after the last "_" of a layer's name; 0 without one.
int LayerOrder(std::string_view szName) {
    // The whole rest of the name must be a number: "arm_12" gives 12, while "arm_12b", "arm_" and
    // "arm" give 0.
    const auto nUnderscore = szName.rfind('_');
    if (nUnderscore == std::string_view::npos) return 0;
    const std::string_view szNumber = szName.substr(nUnderscore + 1);
    int nOrder = 0;
    const auto [pEnd, error] = std::from_chars(szNumber.data(), szNumber.data() + szNumber.size(), nOrder);
    return error == std::errc() && pEnd == szNumber.data() + szNumber.size() ? nOrder : 0;
}

}  // namespace

void CUIAvatar::Describe(engine::Schema<CUIAvatar>& schema) {
    schema.Field("m_pRoot", &CUIAvatar::m_pRoot);
}

const std::vector<CUIAvatar::ePart>& CUIAvatar::Parts() {
    using enum ePart;
    static const std::vector<ePart> listPart{Tou,          ShenTi,         Weapon,         BanShen_HuZi,
                                             BanShen_Lian, BanShen_WuGuan, BanShen_YanJing};
    return listPart;
}

void CUIAvatar::OnCreated() {
    Parts();
}

void CUIAvatar::UpdateView(const ResourceList& listSourceConfig) {
    if (!m_pRoot) return;
    if (listSourceConfig.empty()) return m_pRoot->SetActive(false);
    if (!m_pRoot->IsActiveSelf()) m_pRoot->SetActive(true);
    if (!HasChanged(listSourceConfig)) return;
    Clear();
    Build(listSourceConfig);
}

bool CUIAvatar::HasChanged(const ResourceList& listSourceConfig) const {
    std::size_t nCounted = 0;
    for (const auto& pResource : listSourceConfig) {
        if (!pResource || !Counts(*pResource)) continue;
        ++nCounted;
        const int* pShown = m_dicRes.Find(pResource->ePart);
        if (!pShown || *pShown != pResource->nId) return true;
    }
    // The loop finds new and replaced parts, and the count finds dropped ones. With a head and a
    // weapon on show and only the same head in the list, the loop passes, but 1 != 2 asks for a
    // rebuild.
    return nCounted != m_dicRes.size();
}

void CUIAvatar::Build(const ResourceList& listSourceConfig) {
    engine::OrderedMap<ePart, engine::Ref<engine::Node>> dicCopy;
    for (const auto& pResource : listSourceConfig) {
        if (!pResource || !Counts(*pResource)) continue;
        const auto pTemplate = CAssetMgr::Instance().Get<engine::Template>(pResource->szRes_HalfBody);
        if (!pTemplate) continue;  // no entry, so that the next call tries again
        dicCopy[pResource->ePart] = &pTemplate->Root().Clone(m_pRoot.Get());
        m_dicRes[pResource->ePart] = pResource->nId;
    }

    // Searched after the cloning, so that anchors which a cloned part brings along can be found
    // too.
    const auto listAnchor = GetNode().GetAllInChildren<CHalfBodyPartPoint>();
    for (const auto& [ePartOf, pCopy] : dicCopy) {
        const auto found = std::ranges::find(listAnchor, ePartOf, &CHalfBodyPartPoint::ePart);
        if (found == listAnchor.end()) continue;
        // Hanging the clone on its anchor and zeroing its position puts it exactly there. A part
        // without an anchor stays where its template placed it.
        pCopy->SetParent(&(*found)->GetNode(), engine::Keep::World);
        pCopy->GetRect().SetAnchoredPosition({});
    }
    // The clones go back only once all are placed: one that hangs on an anchor inside another part
    // must move along when that part is placed.
    for (const auto& [ePartOf, pCopy] : dicCopy) pCopy->SetParent(m_pRoot.Get(), engine::Keep::World);
    FlattenAndOrder();
}

// The layers of every part become siblings, so that one order can interleave them.
void CUIAvatar::FlattenAndOrder() const {
    // Both loops walk copies, since SetParent changes the child lists being read.
    for (engine::Node* pPart : std::vector(m_pRoot->Children())) {
        for (engine::Node* pLayer : std::vector(pPart->Children()))
            pLayer->SetParent(m_pRoot.Get(), engine::Keep::World);
    }
    std::vector<engine::Node*> listLayer = m_pRoot->Children();
    std::ranges::stable_sort(listLayer, {}, [](const engine::Node* pNode) { return LayerOrder(pNode->Name()); });
    // Moving each layer to the end in sorted order leaves the children in that order: a_3, b_1,
    // b_2 become b_1, b_2, a_3. Equal numbers keep their previous order, as the sort is stable.
    for (engine::Node* pLayer : listLayer) pLayer->SetAsLastSibling();
}

void CUIAvatar::Clear() {
    if (m_pRoot) {
        for (engine::Node* pChild : std::vector(m_pRoot->Children())) {
            pChild->SetActive(false);
            pChild->DestroyNow();
        }
    }
    m_dicRes.clear();
}

void CUIAvatar::SetAnimatorEnalbe(bool bEnable) const {
    for (auto* pAnimator : GetNode().GetAllInChildren<engine::Animator>()) pAnimator->SetEnabled(bEnable);
}

void CUIAvatar::SetHighlight(bool bHighlight) const {
    const engine::Color tint = bHighlight ? engine::Color{1, 1, 1, 1} : CUIDefine::sImgProp::halfbody_Black;
    // Inactive images are tinted as well, so that one shown later matches the rest.
    for (auto* pImage : GetNode().GetAllInChildren<engine::Image>(engine::Inactive::Include))
        pImage->SetColor(tint.WithAlpha(pImage->GetColor().a));
}
