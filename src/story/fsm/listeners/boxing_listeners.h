#pragma once

#include "core/timers.h"
#include "story/fsm/listeners/listener_shapes.h"

/// A level of the boxing tournament won.
class CFSMTriggerListener_BoxingWin final : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_BoxingWin>& schema);
    CFSMTriggerListener_BoxingWin() : CFSMTriggerListener_Watch({}) {}

    int m_nBoxingID = 0;

private:
    bool IsMet() const override;
};

/// The latest tournament won, on the very day that it was held, after five in
/// the morning.
class CFSMTriggerListener_CharaterBoxingWinToDay final
    : public CFSMTriggerListener_Watch<eMonoLaunchPriority::Default> {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_CharaterBoxingWinToDay>& schema);
    CFSMTriggerListener_CharaterBoxingWinToDay() : CFSMTriggerListener_Watch({}) {}

private:
    bool IsMet() const override;
};

/// Every level of the boxing tournament won. It looks once at the scene's start
/// and then every second, shown or not, until the scene is left.
class CFSMTriggerListener_CompleteBoxing final
    : public CLaunched<eMonoLaunchPriority::Default, CFSMTriggerListener_Base>,
      public BaseCore::ITimerHandler {
public:
    static void Describe(engine::Schema<CFSMTriggerListener_CompleteBoxing>& schema);

    void OnTimer(int dwEventID) override;

private:
    void OnMonoLaunchCreate() override;
    void OnMonoLaunchActive() override;
    void OnMonoLaunchShutDown() override;
    void OnMonoLaunchRelease() override;
    void CheckTrigger();
};
