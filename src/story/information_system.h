#pragma once

#include <vector>

#include "core/game_system.h"

/// The pieces of information the player holds, and the talks of information already heard.
class IInformationSystem : public IGameSubsystem {
public:
    /// Fires Information_Clear when that leaves none.
    virtual void RemoveInformation(int nInformationID) = 0;
    /// A copy of the held ids, in the order of their groups.
    virtual std::vector<int> GetInformation() const = 0;
    /// Fires Information_TalkFinish the first time.
    virtual void FinishTalk(int nTalkID) = 0;
    virtual bool IsFinishTalk(int nTalkID) const = 0;
};
