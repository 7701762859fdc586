/*
 * Keeps one chosen resource id for a body part and shows the whole choice on a scene doll and a UI
 * portrait. Loading an avatar row fills the part map, and both views get their list from it
 * through GetResMethod: the doll by a callback, the portrait as an argument. On creation the
 * callback is set before the first row is loaded, so the doll has its source by its first update.
 */
#include "player/avatar/half_body_edit.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/schema.h"
#include "player/avatar/avatar_part.h"
#include "ui/widgets/avatar.h"

namespace {

using ePart = sAvatarResourceConfig::eAvatarPart;

constexpr ePart kAllParts[] = {ePart::Tou,          ePart::ShenTi,         ePart::BeiBao,       ePart::Weapon,
                               ePart::BanShen_Lian, ePart::BanShen_WuGuan, ePart::BanShen_HuZi, ePart::BanShen_YanJing};

}  // namespace

void CHalfBodyEdit::Describe(engine::Schema<CHalfBodyEdit>& schema) {
    schema.Field("nConfigID", &CHalfBodyEdit::nConfigID);
    schema.Field("szEnum", &CHalfBodyEdit::szEnum);
    schema.Field("eSex", &CHalfBodyEdit::eSex);
}

void CHalfBodyEdit::OnCreated() {
    m_pUIAvatar = GetNode().GetInChildren<CUIAvatar>(engine::Inactive::Include);
    m_pAvatarPart = GetNode().GetInChildren<CAvatarPart>(engine::Inactive::Include);
    // A missing view is logged but does not end the setup: UpdateView tests the two separately, so
    // the other still works.
    if (!m_pUIAvatar) engine::LogError("半身像编辑场景错误：未找到UI节点");
    if (!m_pAvatarPart) {
        engine::LogError("半身像编辑场景错误：未找到场景人物节点");
    } else {
        // The callback reads the part map as it stands when called, not a copy taken here.
        m_pAvatarPart->SetMethodGetAvatarResourceList({this, [this] { return GetResMethod(); }});
    }
    ResetData();
    const auto listAvatar = Table<CAvatarConfigLoader>().GetAllConfig();
    if (listAvatar.empty()) return;
    // The table's first row replaces any id set before.
    nConfigID = listAvatar.front()->nId;
    LoadAvatarByConfigID();
}

void CHalfBodyEdit::ResetData() {
    dicData.clear();
    // A fresh entry also clears bRandomLock, so loading a row drops the locks.
    for (const ePart ePartOf : kAllParts) dicData[ePartOf] = {};
}

void CHalfBodyEdit::LoadAvatarByConfigID() {
    const auto pAvatar = FindConfig<sAvatarConfig>(nConfigID);
    if (!pAvatar) return;
    // Clearing waits until the row is found, so an unknown id changes nothing. Parts that the new
    // row lacks go back to 0.
    ResetData();
    for (const int nResourceID : pAvatar->listResID) {
        if (const auto pResource = FindConfig<sAvatarResourceConfig>(nResourceID))
            dicData[pResource->ePart].nAvatarResouceID = pResource->nId;
    }
    UpdateView(pAvatar->fScaleIndex);
}

void CHalfBodyEdit::UpdateView(float fScale) {
    if (auto* pDoll = m_pAvatarPart.Get()) {
        pDoll->SetScale(fScale);
        pDoll->UpdateView();
    }
    if (auto* pPortrait = m_pUIAvatar.Get()) pPortrait->UpdateView(GetResMethod());
}

CHalfBodyEdit::ResourceList CHalfBodyEdit::GetResMethod() const {
    ResourceList list;
    for (const auto& [ePartOf, data] : dicData) {
        if (data.nAvatarResouceID == 0) continue;
        if (auto pResource = FindConfig<sAvatarResourceConfig>(data.nAvatarResouceID)) list.push_back(pResource);
    }
    return list;
}

std::vector<int> CHalfBodyEdit::listEnum() const {
    std::vector<int> list;
    for (const std::string& szPiece : engine::Split(szEnum, ',')) {
        const auto nValue = engine::ParseInt(szPiece);
        // From "3,5,x,7" the list is 3 and 5; the 7 is not reached.
        if (!nValue) break;
        list.push_back(*nValue);
    }
    return list;
}
