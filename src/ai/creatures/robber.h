#pragma once

#include <string>
#include <vector>

#include "ai/ai_data.h"
#include "ai/ai_fsm_avatarable.h"
#include "ai/ai_state.h"
#include "ai/creature_machine.h"
#include "engine/base/any.h"

// The title, words and button of the robber's hand-over window, which the window samples show too.
inline constexpr int kTextHandOverTitle = 160009;
inline constexpr int kTextHandOverDesc = 160010;
inline constexpr int kTextHandOverButton = 160011;

/// A robber's tuning: how it walks up to the one it watches, what it demands, and where it goes once paid.
class CAIData_JieFei : public CAIData {
public:
    static void Describe(engine::Schema<CAIData_JieFei>& schema);

    /// Where it walks after the goods were handed over, and how long it stands there, in seconds.
    engine::Ref<engine::Node> Custom_pExitPoint;
    float Custom_fExitStayTime = 0;
    /// Seconds it stands facing the one it watches before it walks up.
    float Custom_fSeekStartTime = 1;
    /// How near it comes before it speaks, in world units.
    float Custom_fReplyKeepDist = 0;
    /// The first line of the demand in the Reply table, and the condition group that the hand-over asks and takes.
    int Custom_nReplyID = 0;
    int Custom_nConditionID = 0;
    /// The first line of its farewell; 0: it leaves without a word.
    int Custom_nExitReply = 0;
    /// The warnings it shouts while it walks up, by text id, one every interval drawn in seconds.
    std::vector<int> Custom_listWarningHeadTalk;
    CRandomNum Custom_pNumHeadTalk;
};

enum class eAIState_JieFei {
    H_Normal,
    Normal_Partrol,
    Normal_Seek,
    Normal_Reply,
    Normal_Exit,
    H_Attack,
    Attack_Seek,
    Attack_Confront,
    Attack_Attack,
    Support,
    QuitFight,
};

/// A robber on the road: it patrols until it watches someone, shouts and walks up, and demands goods in a talk. A
/// refusal starts the fight; goods handed over send it off to its exit point and back to its patrol.
class CAIFSM_JieFei : public TAIFSM_Creature<eAIState_JieFei, CAIFSM_Avatarable> {
protected:
    void OnCreateState() override;
};

/// Stands facing the one it watches for a while, shouting warnings, then walks up to it and leaves for the talk.
class CAIState_JieFei_WatchingSeek : public CAIState {
public:
    CAIState_JieFei_WatchingSeek(std::string szStandBehaviorName, std::string szMoveBehaviorName);

protected:
    bool OnCreate() override;
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

private:
    static constexpr float SUB_GAP_TIME = 0.1f;

    void ShowHeadTalk();
    void SetDestination();
    void OnBehaviorFinishCallback(const std::string& szName);
    void Leave();

    std::string m_szStandBehaviorName;
    std::string m_szMoveBehaviorName;
    float m_fStandTime = 0;
    float m_fStandTimeCount = 0;
    bool m_bStanding = false;
    float m_fTalkTime = 0;
    float m_fTalkTimeCount = 0;
    float m_fFixTimeCount = 0;
};

/// The demand: a talk whose answer either starts the fight or opens the hand-over of the goods.
class CAIState_JieFei_Reply : public CAIState {
public:
    explicit CAIState_JieFei_Reply(std::string szStandBehavior);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;

private:
    void OnReplyCallback(const engine::Any& pReceiptData, int nReceipt);
    void OnConditionSuccCallback();
    void OnConditionFailCallback();
    /// Whether an answer that arrives now still concerns this talk.
    bool StillTalking() const;
    void FightTheWatched();

    std::string m_szStandBehavior;
};

/// Paid, it may say farewell, walks to its exit point, stands there a while and leaves by its exit.
class CAIState_JieFei_Exit : public CAIState {
public:
    CAIState_JieFei_Exit(std::string szStandBehaviorName, std::string szMoveBehaviorName);

protected:
    void OnActive() override;
    void OnBreakOff() override;
    void OnShutDown() override;
    void OnUpdate() override;

private:
    void Move();
    void OnReplyCallback(const engine::Any& pReceiptData, int nReceipt);
    void OnReachCallback(const std::string& szName);
    void Leave();

    std::string m_szStandBehaviorName;
    std::string m_szMoveBehaviorName;
    bool m_bStay = false;
    float m_fTimeCount = 0;
};
