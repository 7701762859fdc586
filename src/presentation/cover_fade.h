#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Renderer;
template <typename T>
class Schema;
}  // namespace engine

/// Fades what stands in front of its node while the node is behind it (a tree, a roof, a board), so that the one who
/// walks there is still seen; what fades keeps its place in the drawing, and comes back as she steps out.
class CCoverFade : public engine::Component {
public:
    static void Describe(engine::Schema<CCoverFade>& schema);

    /// The share of its opacity that a cover keeps while she is behind it.
    float fAlpha = 0.4f;
    /// Seconds, on the real clock, that a cover takes to fade out or in.
    float fSeconds = 0.2f;

private:
    struct sCover {
        engine::Ref<engine::Renderer> pRenderer;
        /// Its own opacity, given back when she steps out.
        float fOwnAlpha = 1;
        bool bCovering = false;
    };

    void OnLateFrame() override;
    void OnDisabled() override;

    /// What is drawn over her, by the area that her body takes on the screen.
    std::vector<engine::Renderer*> Covers();

    std::vector<sCover> m_listCover;
};
