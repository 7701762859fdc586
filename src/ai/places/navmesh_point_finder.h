#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "world/game_scene_mgr.h"

/// One cell of a logic grid.
struct sLogicGridNode {
    int nX = 0;
    int nY = 0;
    /// z is always 0.
    engine::Vec3 v3WorldPos{};
    bool bValid = true;
    float fScore = 0;
    /// How many footprints cover the cell, as the finder counted them.
    int nFillNum = 0;
    /// A caller's own data.
    engine::Ref<engine::Object> pData;
};

/// A square of n x n cells about a centre, n odd, so that one cell sits on the centre.
class CLogicGrid {
public:
    /// Used where a cell size of 0 or less is asked for.
    static constexpr float kDefaultCellSize = 1;
    /// Used where a radius of 0 or less is asked for: a single cell.
    static constexpr float kMinRadius = 0.001f;

    CLogicGrid(engine::Vec3 v3Center, float fRadius, float fSingleSize);
    /// Drops every cell and its caller's data.
    void Release();

    /// Cells per side.
    int Size() const { return static_cast<int>(arrayGridNode.size()); }
    sLogicGridNode& Node(int nX, int nY) { return arrayGridNode[nX][nY]; }

    engine::Vec3 v3WorldPosCenter{};
    int nGridCenterX = 0;
    int nGridCenterY = 0;
    float fGridRadius = 0;
    float fGridSingleSize = 0;
    /// By first index, then second: the order in which cells are visited.
    std::vector<std::vector<sLogicGridNode>> arrayGridNode;
};

/// Chooses places for creatures to stand: around a target, away from others' footprints, in sight of the target.
class CNavmeshPointFinder {
public:
    /// A caller's extra test of a cell's position; false rejects the cell.
    using IsValidPosDelegate = std::function<bool(engine::Vec3)>;

    /// The free cell in the ring [inner, outer] about the target that scores best: far from the target, near the
    /// finder. Covered cells are taken only when no free one qualifies; the finder's own position when none does.
    /// A bound of 0 leaves that side of the ring open. Cells at negative coordinates are never chosen.
    static engine::Vec3 ByLogicGridDist(engine::Vec3 v3TargetWorldPos, float fLogicGridRadius,
                                        float fLogicGridSingleSize, const sNavmeshNode& pFinderNode, float fK_g,
                                        float fK_j, std::span<const sNavmeshNode> listNavmeshNode,
                                        float fInvalidRange_Inner, float fInvalidRange_Outter,
                                        std::span<const IsValidPosDelegate> listDelegate = {},
                                        bool bRandomSameScore = false);
    /// How many footprints other than the finder's own cover the point.
    static int InnerNavmeshNode(engine::Vec3 v3TargetPos, const sNavmeshNode& pFinderNode,
                                std::span<const sNavmeshNode> listNode);
    static bool IsCoverNavmeshNode(engine::Vec3 v3TargetPos, const sNavmeshNode& pFinderNode,
                                   std::span<const sNavmeshNode> listNode);
    /// Whether something holding `fKeepDist` with tolerance `fTriggerRadius` from a thing now `fCurDist` away must
    /// move. With a tolerance at least the distance kept, it moves only when farther than the tolerance.
    static bool IsTriggerAcceleratedMove(float fCurDist, float fKeepDist, float fTriggerRadius);
};
