/*
 * Lays a square grid of cells over a target's surroundings and picks one cell for a creature to
 * stand on. A first pass drops cells by position, ring and the caller's tests and sorts the rest
 * by score. A second pass walks them best first, checking sight, navmesh and footprints, and stops
 * at the first free cell. If there is none, a third pass weighs the covered cells left over. The
 * grid lives for one search, so searches share no state.
 */
#include "ai/places/navmesh_point_finder.h"

#include <cmath>

#include "core/navmesh_util.h"
#include "engine/base/plane.h"

CLogicGrid::CLogicGrid(engine::Vec3 v3Center, float fRadius, float fSingleSize)
    : v3WorldPosCenter(v3Center),
      fGridRadius(fRadius > 0 ? fRadius : kMinRadius),
      // A tiny cell would make millions of them; 0 or less means the usual size.
      fGridSingleSize(fSingleSize > 0 ? fSingleSize : kDefaultCellSize) {
    // Float on purpose: the count must come out as the game has always counted it.
    const float fCells = std::ceil(2 * fGridRadius / fGridSingleSize);
    int n = static_cast<int>(fCells);
    // An odd count puts a cell on the centre. Radius 2 with cell size 1 gives 4, raised to 5, so h
    // is 2 and the cells run from centre - 2 to centre + 2.
    if (n % 2 == 0) ++n;
    const int h = n / 2;
    nGridCenterX = h;
    nGridCenterY = h;
    const float fStartX = v3Center.x - fGridSingleSize * static_cast<float>(h);
    const float fStartY = v3Center.y - fGridSingleSize * static_cast<float>(h);
    arrayGridNode.resize(n);
    for (int i = 0; i < n; ++i) {
        arrayGridNode[i].resize(n);
        for (int j = 0; j < n; ++j) {
            sLogicGridNode& cell = arrayGridNode[i][j];
            cell.nX = i;
            cell.nY = j;
            cell.v3WorldPos = {fStartX + fGridSingleSize * static_cast<float>(i),
                               fStartY + fGridSingleSize * static_cast<float>(j), 0};
        }
    }
}

// Afterwards `Size()` is 0 and `Node()` must not be called, though the centre indices keep their
// values.
void CLogicGrid::Release() {
    for (auto& column : arrayGridNode) {
        for (sLogicGridNode& cell : column) cell.pData = {};
    }
    arrayGridNode.clear();
}

engine::Vec3 CNavmeshPointFinder::ByLogicGridDist(engine::Vec3 v3TargetWorldPos, float fLogicGridRadius,
                                                  float fLogicGridSingleSize, const sNavmeshNode& pFinderNode,
                                                  float fK_g, float fK_j, std::span<const sNavmeshNode> listNavmeshNode,
                                                  float fInvalidRange_Inner, float fInvalidRange_Outter,
                                                  std::span<const IsValidPosDelegate> listDelegate,
                                                  bool /*bRandomSameScore*/) {
    // The answer if no cell survives both passes.
    engine::Vec3 v3Result = pFinderNode.v3Pos;
    CLogicGrid grid(v3TargetWorldPos, fLogicGridRadius, fLogicGridSingleSize);
    // Read from the middle cell, not from the target, so z is 0 and the middle cell's own distance
    // is exactly 0.
    const engine::Vec3 v3Centre = grid.Node(grid.nGridCenterX, grid.nGridCenterY).v3WorldPos;

    // Best first; of equal scores the cell visited later comes first.
    std::vector<sLogicGridNode*> listCandidate;
    for (auto& column : grid.arrayGridNode) {
        for (sLogicGridNode& cell : column) {
            if (cell.v3WorldPos.x < 0 || cell.v3WorldPos.y < 0) continue;
            const float d = engine::PlanarDistance(cell.v3WorldPos, v3Centre);
            // The inner bound itself is shut out and the outer one let in: with 2 and 5, a cell at
            // 2 is dropped and one at 5 stays.
            if (fInvalidRange_Inner != 0 && d <= fInvalidRange_Inner) continue;
            if (fInvalidRange_Outter != 0 && d > fInvalidRange_Outter) continue;
            bool bValid = true;
            for (const IsValidPosDelegate& isValid : listDelegate) {
                // An empty delegate counts as a pass; calling it would throw.
                if (isValid && !isValid(cell.v3WorldPos)) {
                    bValid = false;
                    break;
                }
            }
            if (!bValid) {
                cell.bValid = false;
                continue;
            }
            // With `fK_g` 0.5, a cell 4 from the target and 2 from the finder scores 4 - 1 = 3.
            cell.fScore = d - fK_g * engine::PlanarDistance(pFinderNode.v3Pos, cell.v3WorldPos);
            const auto place =
                std::find_if(listCandidate.begin(), listCandidate.end(),
                             [&](const sLogicGridNode* pOther) { return pOther->fScore <= cell.fScore; });
            // The pointers stay good because the grid's vectors are not resized before `Release`.
            listCandidate.insert(place, &cell);
        }
    }

    bool bFound = false;
    for (sLogicGridNode* pCell : listCandidate) {
        const engine::Vec2 v2Cell = engine::Flat(pCell->v3WorldPos);
        if (!CNavmeshUtil::CheckLOS(v2Cell, engine::Flat(v3Centre)) || !CNavmeshUtil::PointIsOnNavmesh(v2Cell)) {
            // Keeps the cell out of the fallback below as well.
            pCell->bValid = false;
            continue;
        }
        const int nFill = InnerNavmeshNode(pCell->v3WorldPos, pFinderNode, listNavmeshNode);
        if (nFill == 0) {
            v3Result = pCell->v3WorldPos;
            bFound = true;
            break;
        }
        pCell->nFillNum = nFill;
    }

    // Getting here means the walk reached its end, so each candidate is either marked invalid or
    // has its `nFillNum`.
    if (!bFound) {
        const sLogicGridNode* pBest = nullptr;
        float fBest = 0;
        for (const sLogicGridNode* pCell : listCandidate) {
            if (!pCell->bValid) continue;
            // With `fK_j` 1.5, a score of 4 under two footprints gives 1 and loses to a score of 3
            // under one, which gives 1.5.
            const float fValue = pCell->fScore - static_cast<float>(pCell->nFillNum) * fK_j;
            // Testing `pBest` first lets a negative value win when nothing better exists.
            if (!pBest || fValue > fBest) {
                pBest = pCell;
                fBest = fValue;
            }
        }
        if (pBest) v3Result = pBest->v3WorldPos;
    }
    grid.Release();
    return v3Result;
}

int CNavmeshPointFinder::InnerNavmeshNode(engine::Vec3 v3TargetPos, const sNavmeshNode& pFinderNode,
                                          std::span<const sNavmeshNode> listNode) {
    int nCount = 0;
    for (const sNavmeshNode& node : listNode) {
        // Without this the finder's own footprint would make the ground near it look taken.
        if (node.UID == pFinderNode.UID) continue;
        // Circles that just touch do not count: radii 1 and 0.5 cover at distance 1.4 but not at
        // 1.5.
        if (engine::PlanarDistance(node.v3Pos, v3TargetPos) < node.fRadius + pFinderNode.fRadius) ++nCount;
    }
    return nCount;
}

bool CNavmeshPointFinder::IsCoverNavmeshNode(engine::Vec3 v3TargetPos, const sNavmeshNode& pFinderNode,
                                             std::span<const sNavmeshNode> listNode) {
    return InnerNavmeshNode(v3TargetPos, pFinderNode, listNode) > 0;
}

bool CNavmeshPointFinder::IsTriggerAcceleratedMove(float fCurDist, float fKeepDist, float fTriggerRadius) {
    // Equal values come here too. Keeping 1 with a tolerance of 2, a distance of 1.5 stays and 2.5
    // moves.
    if (fKeepDist <= fTriggerRadius) return fCurDist > fTriggerRadius;
    return fCurDist < fTriggerRadius || fCurDist > fKeepDist + fTriggerRadius;
}
