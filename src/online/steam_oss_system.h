#pragma once

#include "core/events.h"
#include "core/game_system.h"
#include "save/db_content.h"
#include "save/network_handler.h"

/// The milestones that the player has reached. Those not yet reported go to the desktop server after each save.
class ISteamOSSSystem : public IGameSubsystem {};

/// The running SteamOSSSystem: made for each game world from the game's system list and reached
/// through `Systems()`. What it promises is `ISteamOSSSystem`'s.
class CSteamOSSSystem final : public ISteamOSSSystem, public BaseCore::IEventExecuteSink, public INetworkHandler {
public:
    bool Create() override;
    void Release() override;
    void SaveToDB(sDBGameWorld& world) override;
    void LoadFromDB(const sDBGameWorld& world) override;

private:
    void OnExecute(eMSG::EVENT eEvent, int dwSrcID, const engine::Any& sData) override;
    void OnHttpRequestSucc(int nCommand, std::string_view resStream, std::string_view reqStream) override;
    /// A report that does not get through stays pending; the player is not troubled with it.
    void OnHttpRequestFail(int, std::uint32_t, std::string_view, std::string_view, std::string_view) override {}
    void OnHttpRequestError(int, std::string_view, std::string_view) override {}

    std::vector<DDBContent::sDBNode_SteamOSS> m_listMilestone;
};
