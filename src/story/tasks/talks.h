#pragma once

#include <vector>

#include "story/talk_system.h"

/// Remembers the talks that have been held, in the order they ended, and saves them.
class CTalkSystem final : public ITalkSystem {
public:
    void Release() override { m_listTalkFinish.clear(); }
    void SaveToDB(sDBGameWorld& world) override;
    /// Adds to what is known; an id is kept once.
    void LoadFromDB(const sDBGameWorld& world) override;

    bool IsTalkFinish(int nTalkID) const override;
    void SetTalkFinish(int nTalkID) override;
    bool CanShowTalk(engine::Uid UID, int nTalkID) const override;

private:
    std::vector<int> m_listTalkFinish;
};
