#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/scene/node.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

inline constexpr std::string_view kSoundClick = "sound_ui_clickitem.mp3";

/// Reaches the parts of a window or widget by node name. A missing part skips the step that needs it.
class CUIView {
public:
    virtual ~CUIView() = default;

    /// Null before the view is loaded or after it is destroyed; every part is looked for below it.
    virtual engine::Node* GetRootNode() const = 0;

    /// The first node of that name, depth first from the root, or null. A miss is noted in MissedNodes.
    engine::Node* GetNode(std::string_view szNodeName) const;
    /// The same for a part that a template may leave out.
    engine::Node* GetOptionalNode(std::string_view szNodeName) const;
    template <class T>
    T* GetPart(std::string_view szNodeName) const {
        const engine::Node* pNode = GetNode(szNodeName);
        T* pPart = pNode ? pNode->Get<T>() : nullptr;
        if (pNode && !pPart) NoteMiss(szNodeName);
        return pPart;
    }

    /// On the part of that name, its Text for the second; a missing part is noted and skipped.
    void SetNodeActive(std::string_view szNodeName, bool bActive) const;
    void SetNodeText(std::string_view szNodeName, std::string_view szText) const;
    /// Shows the sprite of that key; an unknown key leaves the image as it is.
    void SetNodeSprite(std::string_view szNodeName, std::string_view szSprite) const;

    /// A click plays the click sound and then calls back: `BindButton("Bt_Yes", {this, &CBox::OnClickYes})`.
    void BindButton(std::string_view szNodeName, engine::Callback<> onClick) const;
    void BindSilentButton(std::string_view szNodeName, engine::Callback<> onClick) const;

    /// Every "root/part" that was asked for in vain during this game. The tests see that there is none.
    static const std::set<std::string>& MissedNodes();

private:
    void NoteMiss(std::string_view szNodeName) const;
};

/// A component that finds its parts below its own node.
class CUIWidget : public engine::Component, public CUIView {
public:
    using CUIView::GetNode;
    using engine::Component::GetNode;

    engine::Node* GetRootNode() const override { return &GetNode(); }
};

// Steps on a window's parts that are skipped when the part is missing.
/// Shows or hides the node.
void SetActive(engine::Node* pNode, bool bActive);
void SetActive(const engine::Ref<engine::Node>& pNode, bool bActive);
void SetText(engine::Text* pText, std::string_view szText);
void SetText(const engine::Ref<engine::Text>& pText, std::string_view szText);
/// The text of the first node of that name below the parent.
void SetText(engine::Node* pParent, std::string_view szName, std::string_view szText);

/// Plays the click sound that the windows' buttons make.
void PlayClick();
/// The action, preceded by the click sound.
engine::Callback<> WithClickSound(engine::Callback<> action);

/// Makes a canvas node fill its parent.
void FillParent(engine::Node& node);
