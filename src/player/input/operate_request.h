#pragma once

#include <string>

#include "engine/base/any.h"
#include "engine/base/signal.h"
#include "world/points/operate_point.h"

/// A timed operation that the character is asked to carry out: working an interaction point, fishing, or the walk
/// home. The operate behaviour fills the character's progress bar over the time and calls back.
struct sUIInputOperateData {
    eOperatePointEnum eOperate = eOperatePointEnum::Normal;
    /// Seconds.
    float fOperateTime = 0;
    /// Which of the character's operate animations plays.
    int nAnimateID = 0;
    /// Shown on the progress bar while the operation runs.
    std::string szTips;
    /// Handed back to the finish callback as it is.
    engine::Any inputData;
    /// None for the journey home.
    engine::Ref<COperatePoint> pTargetOperatePoint;
    /// At the operation's trigger moment, with the point and a parameter.
    engine::Callback<COperatePoint*, const std::string&> onTriggerCallback;
    /// When the operation is broken off, with the point.
    engine::Callback<COperatePoint*> onBreakOffCallback;
    /// When the operation ends, with the point and the payload.
    engine::Callback<COperatePoint*, const engine::Any&> onFinishCallback;
};
