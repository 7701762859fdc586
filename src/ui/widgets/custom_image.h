#pragma once

#include <optional>
#include <vector>

#include "engine/canvas/image.h"

/// A filled polygon in plain colour, such as an area of the small map. The points are in the element's own units.
class CUICustomImage : public engine::Image {
public:
    static void Describe(engine::Schema<CUICustomImage>& schema);

    /// Null is ignored.
    void RefreshMesh(const std::vector<engine::Vec2>* pArrayPoints);

    std::vector<engine::Vec2> m_arrayPoints;
    /// Kept for the editor data; the drawing does not use it.
    float m_fUVScale = 1;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void BuildMesh();
};
