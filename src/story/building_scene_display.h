#pragma once

/// A display inside a building's template. Whoever places the template tells every such component, hidden ones
/// included, which building it shows. The story places the templates and has such components of its own, so the
/// contract lives here, below the buildings.
class IBuildingSceneDisplay {
public:
    virtual ~IBuildingSceneDisplay() = default;
    virtual void SetBuildingID(int nBuildingID) = 0;
};
