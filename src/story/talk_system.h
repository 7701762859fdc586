#pragma once

#include "core/game_system.h"
#include "engine/base/uid.h"

/// The talks that have been held, which are offered only once.
class ITalkSystem : public IGameSubsystem {
public:
    virtual bool IsTalkFinish(int nTalkID) const = 0;
    /// Once for each id.
    virtual void SetTalkFinish(int nTalkID) = 0;
    /// The talk has a row, is not a finished one-time talk, its show condition holds and its hide condition does not.
    virtual bool CanShowTalk(engine::Uid UID, int nTalkID) const = 0;
};
