#pragma once

#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/signal.h"
#include "engine/scene/bound_calls.h"
#include "engine/scene/node.h"
#include "engine/scene/schema.h"

namespace engine {
class Sprite;
}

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

/// A spot that a player can operate, as both games show and ask it: its icon, its condition, the text and time of its
/// operation, whether it is the current one, and the tags that creatures read. `TBase` is its component base.
template <class TBase>
class TOperatePoint : public TBase {
public:
    /// Lists its fields and methods in the Describe of `T`.
    template <class T>
    static void DescribePoint(engine::Schema<T>& schema) {
        using P = TOperatePoint;
        schema.Field("UIIcon", &P::UIIcon);
        schema.Field("onClickFailVantorEvent", &P::onClickFailVantorEvent);
        schema.Field("nConditionOperate", &P::nConditionOperate);
        schema.Field("blockOperateInFight", &P::blockOperateInFight);
        schema.Field("StringTipsID", &P::StringTipsID, "text");
        schema.Field("OperateTime", &P::OperateTime);
        schema.Field("Tag_fGizmoRadius", &P::Tag_fGizmoRadius);
        schema.Field("Tag_eSceneObj", &P::Tag_eSceneObj);
        schema.Field("Tag_fTriggerKeepDist", &P::Tag_fTriggerKeepDist);
        schema.Method("SetUIIcon", &P::SetUIIcon);
    }

    /// For a point whose condition fails.
    void ReqOnClickOperatePointFail() {
        if (OperatePointRules::MayClickFail(this->GetNode())) onClickFailVantorEvent();
    }
    /// The turn of the node called "icon" on the point, for the operate button.
    engine::Vec3 GetIconEulerAngle() const {
        const engine::Node* pIcon = this->GetNode().Find("icon");
        return pIcon ? pIcon->Angles() : engine::Vec3{};
    }
    void SetUIIcon(std::shared_ptr<engine::Sprite> pSprite) {
        onChangeSprite(pSprite);
        UIIcon = std::move(pSprite);
    }
    void OnCharacterEnterIn() { onEnterIn(); }
    void OnCharacterExitIn() { onExitIn(); }

    std::shared_ptr<engine::Sprite> UIIcon;
    engine::BoundCalls onClickFailVantorEvent;
    int nConditionOperate = 0;
    bool blockOperateInFight = false;
    int StringTipsID = 0;
    /// Seconds; 0 operates it at once.
    float OperateTime = 0;
    bool isCurrent = false;
    /// Raised at every scan that finds the point the nearest, so it repeats while the point stays current.
    engine::Signal<> onEnterIn;
    engine::Signal<> onExitIn;
    engine::Signal<const std::shared_ptr<engine::Sprite>&> onChangeSprite;
    float Tag_fGizmoRadius = 0;
    /// Dog 1, Test 2.
    int Tag_eSceneObj = 0;
    float Tag_fTriggerKeepDist = 0.5f;
};
