#pragma once

#include <limits>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/node.h"

// What every operate point keeps, whether one player plays or two.
namespace OperatePointRules {

/// A click passes while the loading screen is down, nobody votes no and the point is shown.
bool MayClick(const engine::Node& point);
/// The click of a point whose condition failed passes while the loading screen is down and the point is shown.
bool MayClickFail(const engine::Node& point);

/// Makes the nearest of the touched points the current one: the others lose the mark, the old current one hears that
/// it is left, and the new one hears at every scan that it is current. Of equally near points the earlier one wins.
template <class Point>
void ChooseNearest(const std::vector<engine::Ref<Point>>& listPoint, engine::Ref<Point>& pCurPoint,
                   engine::Vec3 v3Here) {
    Point* pBest = nullptr;
    float fBest = std::numeric_limits<float>::max();
    for (const auto& pPoint : std::vector(listPoint)) {
        if (!pPoint || pPoint->GetNode().IsDoomed()) continue;
        pPoint->isCurrent = false;
        const float fDistance = glm::distance(v3Here, pPoint->GetNode().Position());
        if (fDistance < fBest) {
            fBest = fDistance;
            pBest = pPoint.Get();
        }
    }
    if (Point* pOld = pCurPoint.Get(); pOld && pOld != pBest) {
        pOld->isCurrent = false;
        pOld->OnCharacterExitIn();
    }
    pCurPoint = pBest;
    if (!pBest) return;
    pBest->isCurrent = true;
    pBest->OnCharacterEnterIn();
}

}  // namespace OperatePointRules
