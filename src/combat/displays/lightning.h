#pragma once

#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/scene/component.h"

namespace engine {
class LineRenderer;
}

/// A jagged bolt between two nodes, drawn anew every few frames by splitting the line at displaced midpoints.
class CUVChainLightning final : public engine::Component {
public:
    static void Describe(engine::Schema<CUVChainLightning>& schema);

    /// A bolt of that template from one node to another, made where the first stands and gone after so many seconds,
    /// wherever its ends go meanwhile. Null, making nothing, when the template does not load or has no bolt in it.
    static CUVChainLightning* Strike(std::string_view szTemplate, engine::Node& from, engine::Node& to, float fSeconds);

    /// A segment is split no further once its displacement is below this.
    float detail = 1;
    /// The largest offset of the first midpoint.
    float displacement = 15;
    engine::Ref<engine::Node> target;
    engine::Ref<engine::Node> start;
    /// Both ends are raised by this.
    float yOffset = 0;
    /// The bolt is rebuilt every this many frames.
    int frameGap = 2;
    int frameCount = 0;

private:
    void OnCreated() override;
    void OnFrame() override;

    engine::Vec3 EndOf(const engine::Ref<engine::Node>& pNode) const;
    void Subdivide(engine::Vec3 a, engine::Vec3 b, float d, int nDepth);

    engine::Ref<engine::LineRenderer> _lineRender;
    std::vector<engine::Vec3> _linePosList;
    /// Its own, so that the look of a bolt draws nothing from the game's rolls.
    engine::Random m_random;
};

/// A smooth half circle between two nodes, turning one way or the other.
class CLightingEffect final : public engine::Component {
public:
    static void Describe(engine::Schema<CLightingEffect>& schema);

    engine::Ref<engine::Node> m_pStartPoint;
    engine::Ref<engine::Node> m_pEndPoint;
    /// Segments of the arc; below 1 nothing is drawn.
    int m_nLineCount = 20;
    /// 1 turns counter-clockwise from the end point, -1 clockwise.
    int m_nDirIndex = 1;
    int m_nOffSet = 1;
    float m_fSpeed = 5;
    /// Seconds between fresh random seeds.
    float m_fLerpTime = 0.2f;
    float m_fLerpTimeCount = 0;
    int m_nRandomSeed = 0;

private:
    void OnCreated() override { m_random = engine::Random::Fresh(); }
    void OnFrame() override;

    engine::Ref<engine::LineRenderer> m_pLineRenderer;
    engine::Random m_random;
};
