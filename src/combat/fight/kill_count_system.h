#pragma once

#include "core/events.h"
#include "core/game_system.h"
#include "engine/base/ordered_map.h"

/// How often each boss of the challenge table has been defeated, by unit id. `Boss_Killed` counts up.
class IKillCountSystem : public IGameSubsystem {
public:
    /// Unit id to defeats: every boss of the challenge table in its order, from 0, and any other that the save names.
    /// The system owns it.
    virtual const engine::OrderedMap<int, int>& GetDictionary() const = 0;
    /// 0 for a boss never defeated, or not known.
    virtual int GetDictionaryByID(int ID) const = 0;
};

/// The running KillCountSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `IKillCountSystem`'s.
class CKillCountSystem final : public IKillCountSystem, public BaseCore::IEventExecuteSink {
public:
    bool Create() override;
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    /// The count of a boss that has left the table is kept.
    void LoadFromDB(const sDBGameWorld& world) override;

    const engine::OrderedMap<int, int>& GetDictionary() const override { return m_dicBossKillCount; }
    int GetDictionaryByID(int ID) const override { return m_dicBossKillCount.GetOr(ID); }

    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;

private:
    engine::OrderedMap<int, int> m_dicBossKillCount;
};
