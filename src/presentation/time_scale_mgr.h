#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/component.h"

enum class eTimeScaleReasonEnum { KillEnemy, PlayerDie, OpenUI, Timeline, LoadScene };

/// Told when the game stops and when it runs again. An implementer is an engine::Object.
class ITimeScaleChangeCallback {
public:
    virtual ~ITimeScaleChangeCallback() = default;
    virtual void OnTimeScalePause() = 0;
    virtual void OnTimeScaleResume() = 0;
};

/// The only one to set the engine's time scale. Whoever wants the game to stand still adds a request and removes it
/// when done; the requests take effect at the end of the frame.
class CTimeScaleMgr : public engine::Component {
public:
    struct sTimeScaleNode {
        std::uint64_t nID = 0;
        eTimeScaleReasonEnum eReason = eTimeScaleReasonEnum::KillEnemy;
        float fRealTimeStart = 0;
        float fRealTimeKeep = 0;
        float fTargetScale = 0;
        /// How many holders share the id.
        int nSubCount = 1;
    };

    /// Ids that all holders of one kind share.
    static constexpr std::uint64_t CONST_ID_OPEN_UI = 1;
    static constexpr std::uint64_t CONST_ID_TIMELINE = 2;
    static constexpr std::uint64_t CONST_ID_LOADSCENE = 3;
    static constexpr std::uint64_t CONST_ID_PlayerDead = 4;

    /// Creates the manager when there is none; tear-down code uses Existing.
    static CTimeScaleMgr& Instance();
    static CTimeScaleMgr* Existing();

    /// False when the id stands already: it then only counts one more holder.
    bool AddTimeScaleNode(std::uint64_t nID, eTimeScaleReasonEnum eReason, float fTargetScale = 0,
                          float fRealTimeKeep = engine::kLargestFloat);
    /// Adds a request under a fresh id, and returns that.
    std::uint64_t AddTimeScaleNode(eTimeScaleReasonEnum eReason, float fTargetScale = 0,
                                   float fRealTimeKeep = engine::kLargestFloat);
    /// Takes one holder off the request. An id that does not stand, such as 0, is ignored.
    void RemoveTimeScaleNode(std::uint64_t nID);

    /// Exactly 0 or 1: a request for any scale above 0 lets the game run.
    float targetTimeScale() const;
    /// Whether the pause lock is held, whatever the requests are.
    bool isPause() const { return m_nPauseLock > 0; }
    /// The real time at the end of the last frame, and that frame's real length, at most one second.
    static float realTime();
    static float realDeltaTime();

    /// Tells the callback of every pause and resume of the game's time, once however often it subscribes; it is dropped
    /// when it goes.
    void SubCallback(ITimeScaleChangeCallback* pCallback);
    /// Stops telling it; nothing for one that does not listen.
    void UnSubCallback(ITimeScaleChangeCallback* pCallback);

    /// One more hold on the pause lock, which stops the game's time from the end of the frame, whatever the requests;
    /// `Resume` lets one go.
    void Pause() { SubPauseLock(); }
    void Resume() { UnSubPauseLock(); }
    void SubPauseLock() { ++m_nPauseLock; }
    /// Lets one hold go, never below none.
    void UnSubPauseLock();
    /// Lets every hold on the lock go, without telling the callbacks.
    void ResetPauseLock() { m_nPauseLock = 0; }
    /// Drops every request and the whole lock; the callbacks hear a resume when the lock was held.
    void ClearAll();

private:
    void OnCreated() override;
    void OnLateFrame() override;

    static std::uint64_t AllocateNodeID();
    const sTimeScaleNode* CalculateTargetNode() const;
    void ApplyTargetScale();
    void Notify(void (ITimeScaleChangeCallback::*pMethod)());

    std::map<std::uint64_t, sTimeScaleNode> m_dicNodes;
    int m_nPauseLock = 0;
    std::vector<engine::Ref<ITimeScaleChangeCallback>> m_listCallback;
};

/// One holder's own pause request. It stands at most once, and goes with its holder.
class CPauseRequest {
public:
    CPauseRequest() = default;
    CPauseRequest(const CPauseRequest&) = delete;
    CPauseRequest& operator=(const CPauseRequest&) = delete;
    ~CPauseRequest() { Return(); }

    /// Stands a pause request for this holder, once; nothing while it stands.
    void Take(eTimeScaleReasonEnum eReason);
    /// Takes it down; nothing while none stands or once the manager is gone.
    void Return();
    bool IsHeld() const { return m_nPauseID != 0; }

private:
    std::uint64_t m_nPauseID = 0;
};
