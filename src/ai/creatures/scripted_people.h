#pragma once

#include <string>

#include "ai/ai_data.h"
#include "ai/ai_fsm_avatarable.h"
#include "ai/ai_state.h"
#include "ai/creature_machine.h"
#include "engine/scene/bound_calls.h"
#include "engine/scene/component.h"

class CColliderTrigger;

/// The old hunter's tuning for putting on his record: where he walks, what he says, what he faces, and the action.
class CAIData_LaoLieHu : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_LaoLieHu>& schema);

    /// Fired once the record is on.
    engine::BoundCalls FangDiePian_VantorEvent;
    /// The line he says as he sets off, by text id.
    int FangDiePian_nHeadTalk = 0;
    /// Seconds he stands after the action before he goes about his patrol.
    float FangDiePian_fStayTime = 0;
    engine::Ref<engine::Node> FangDiePian_pStayTransform;
    /// What he turns to before the action; none: he keeps the way he came.
    engine::Ref<engine::Node> FangDiePian_pLookTransform;
};

enum class eAIState_LaoLiehu { H_Normal, Partrol, Attract, FangDiePian };

/// The old hunter: his scene opens with him putting on a record, and then he potters about.
class CAIFSM_LaoLiehu : public TAIFSM_Creature<eAIState_LaoLiehu, CAIFSM_Avatarable> {
protected:
    void OnCreateState() override;
};

/// After three seconds he walks to his spot with a word, faces what he should, puts on the record, stays a while and
/// leaves by his exit. The wait is counted once for the life of the state.
class CAIState_LaoLieHu_FangDiePian : public CAIState {
public:
    CAIState_LaoLieHu_FangDiePian(std::string szStandBehavior, std::string szMoveBehavior,
                                  std::string szActionBehavior);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    void Move();
    void OnMoveCallback(const std::string& szName);
    void OnActionCallback(const std::string& szName);
    void Leave();

    std::string m_szStandBehavior;
    std::string m_szMoveBehavior;
    std::string m_szActionBehavior;
    float m_fMoveTimeCount = 0;
    bool m_bMoved = false;
    bool m_bStay = false;
    float m_fStayTimeCount = 0;
};

/// The weapon expert's tuning: the area that sets off his shot, and the action once it is fired.
class CAIData_Wuqizhuanjia_Zhatang : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_Wuqizhuanjia_Zhatang>& schema);

    engine::Ref<CColliderTrigger> Custom_pColliderTrigger;
    engine::BoundCalls Custom_pVantorEvent_BehaviorFinish;
};

enum class eAIState_Wuqizhuanjia_Zhatang { H_Normal, Normal_Partrol, Normal_Attract, PlayAnimation };

/// The weapon expert: he potters about until the player steps into his area, then fires his gun once and stands.
class CAIFSM_Wuqizhuanjia_Zhatang : public TAIFSM_Creature<eAIState_Wuqizhuanjia_Zhatang, CAIFSM_Avatarable> {
protected:
    void OnCreateState() override;
};

/// Fires once, then stands for good and raises the action.
class CAIState_WuqizhuanjiaZhatang_Kaiqiang : public CAIState {
public:
    CAIState_WuqizhuanjiaZhatang_Kaiqiang(std::string szBehaviorName, std::string szStandName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void OnBehaviorFinishCallback(const std::string& szName);

    std::string m_szBehaviorName;
    std::string m_szStandName;
};

/// The old soldier, who is no machine: one line over his head a while after he is enabled, once each time.
class CAIFSM_LaoJunRen : public engine::Component {
public:
    static void Describe(engine::Schema<CAIFSM_LaoJunRen>& schema);

    float m_fHeadTalkTime = 0;
    int m_nHeadTalkID = 0;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void ShowHeadTalk();
};
