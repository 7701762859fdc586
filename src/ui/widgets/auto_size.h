#pragma once

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace engine {
class Text;
}

/// Keeps its element the size of another, plus a margin, up to a limit: a frame around a growing text or list.
class CAutoSizeWithContentSizeFitter : public engine::Component {
public:
    static void Describe(engine::Schema<CAutoSizeWithContentSizeFitter>& schema);

    /// Takes the target's size plus the margin `x`, `y`, each at most its limit; nothing without a target. It runs in
    /// every frame by itself.
    void UpdateSize();

    /// The element whose size is followed, as a rule one with a SizeFitter.
    engine::Ref<engine::Node> targetFitter;
    float x = 0;
    float y = 0;
    float max_x = 10000;
    float max_y = 10000;

private:
    void OnEnabled() override;
    void OnFrame() override { UpdateSize(); }
};

/// Narrows a text box to its text, up to the width that it was designed with.
class CTextAdjustWidth : public engine::Component {
public:
    static void Describe(engine::Schema<CTextAdjustWidth>& schema);

    /// Gives the box the text's unwrapped width, at most the designed one, keeping its height; it runs by itself
    /// whenever the text changes.
    void OnTextChange();

private:
    void OnCreated() override;
    void OnEnabled() override { OnTextChange(); }

    float m_fLimitWidth = 0;
    engine::Ref<engine::Text> m_pText;
};

/// Keeps a background the size of its text plus a margin; an empty text collapses it.
class CUITextBGAutoSize : public engine::Component {
public:
    static void Describe(engine::Schema<CUITextBGAutoSize>& schema);

    engine::Ref<engine::Text> m_pText;
    float m_fGapWidth = 25;
    float m_fGapHeight = 10;

private:
    void OnFrame() override;
};
