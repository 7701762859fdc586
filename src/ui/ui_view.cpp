/*
 * Finds the named nodes under a view's root and sets their state, text, sprite or click action,
 * doing nothing where a node or part is missing. A failed GetNode is noted in a set shared by all
 * views, which MissedNodes hands out, while GetOptionalNode leaves no trace. The root comes from
 * GetRootNode, so before a window is loaded lookups yield null. The free functions below do the
 * same work on nodes the caller already has.
 */
#include "ui/ui_view.h"

#include "core/asset_mgr.h"
#include "engine/base/globals.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/render/sprite.h"
#include "presentation/audio_mgr.h"

namespace {

// A set, so a path missed at each refresh is listed once.
struct sMissedNodes {
    std::set<std::string> setPath;
};

}  // namespace

engine::Node* CUIView::GetNode(std::string_view szNodeName) const {
    engine::Node* pNode = GetOptionalNode(szNodeName);
    if (!pNode) NoteMiss(szNodeName);
    return pNode;
}

engine::Node* CUIView::GetOptionalNode(std::string_view szNodeName) const {
    engine::Node* pRoot = GetRootNode();
    return pRoot ? pRoot->Find(szNodeName) : nullptr;
}

void CUIView::NoteMiss(std::string_view szNodeName) const {
    const engine::Node* pRoot = GetRootNode();
    // Without a living root a failed lookup says nothing about the template, so it is not noted.
    if (pRoot && pRoot->IsAlive()) {
        // A root named "UI_Game_Tent" that lacks "Bt_Close" is noted as "UI_Game_Tent/Bt_Close".
        engine::Global<sMissedNodes>().setPath.insert(fmt::format("{}/{}", pRoot->Name(), szNodeName));
    }
}

const std::set<std::string>& CUIView::MissedNodes() {
    return engine::Global<sMissedNodes>().setPath;
}

void CUIView::SetNodeActive(std::string_view szNodeName, bool bActive) const {
    if (engine::Node* pNode = GetNode(szNodeName)) pNode->SetActive(bActive);
}

void CUIView::SetNodeText(std::string_view szNodeName, std::string_view szText) const {
    if (auto* pText = GetPart<engine::Text>(szNodeName)) pText->SetText(std::string(szText));
}

void CUIView::SetNodeSprite(std::string_view szNodeName, std::string_view szSprite) const {
    auto* pImage = GetPart<engine::Image>(szNodeName);
    auto pSprite = CAssetMgr::Instance().Get<engine::Sprite>(szSprite);
    // When the sprite is not found the image keeps the one it has, rather than being emptied.
    if (pImage && pSprite) pImage->SetSprite(std::move(pSprite));
}

void CUIView::BindButton(std::string_view szNodeName, engine::Callback<> onClick) const {
    BindSilentButton(szNodeName, WithClickSound(std::move(onClick)));
}

void CUIView::BindSilentButton(std::string_view szNodeName, engine::Callback<> onClick) const {
    // Adds to the button's actions instead of replacing them, so binding twice makes one click run
    // both.
    if (auto* pButton = GetPart<engine::Button>(szNodeName)) pButton->onClick.Add(std::move(onClick));
}

void SetActive(engine::Node* pNode, bool bActive) {
    if (pNode) pNode->SetActive(bActive);
}

void SetActive(const engine::Ref<engine::Node>& pNode, bool bActive) {
    SetActive(pNode.Get(), bActive);
}

void SetText(engine::Text* pText, std::string_view szText) {
    if (pText) pText->SetText(std::string(szText));
}

void SetText(const engine::Ref<engine::Text>& pText, std::string_view szText) {
    SetText(pText.Get(), szText);
}

void SetText(engine::Node* pParent, std::string_view szName, std::string_view szText) {
    // A missing parent and a missing child both end as a null text, which the overload for
    // pointers ignores.
    SetText(pParent ? pParent->Find<engine::Text>(szName) : nullptr, szText);
}

void PlayClick() {
    PlaySound2D(kSoundClick);
}

engine::Callback<> WithClickSound(engine::Callback<> action) {
    // The closure owns the action, so it can outlive the caller. The sound comes first, before the
    // action has a chance to hide or release the window.
    return [action = std::move(action)] {
        PlayClick();
        action();
    };
}

void FillParent(engine::Node& node) {
    node.SetLocalAngles({});
    node.SetLocalScale({1, 1, 1});
    // Anchors at the parent's opposite corners with zero offsets make the node cover its parent
    // exactly and follow its size: under a parent of 1920 by 1080 it is 1920 by 1080. Whatever
    // placement the template had is overwritten.
    node.GetRect().SetAnchors({0, 0}, {1, 1});
    node.GetRect().SetOffsets({}, {});
}
