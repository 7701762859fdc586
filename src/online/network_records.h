#pragma once

#include "online/streams.h"

/// What the game and its servers say to each other; docs/online.md describes the exchange.
namespace NetCore::Define::DNetwork {

using sText64 = Util::sFixedText<64>;

enum class eClientRequireUrl { LaunchServer, GameServer, DBServer, SteamServer };

enum eNetworkCommand : int {
    RequestExchange = 7,
    CanUploadDB = 9,
    UploadDB = 10,
    ReportMilestone = 101,
    GetQQGroup = 102,
};

/// The error code of a server that is under maintenance.
inline constexpr std::uint32_t kErrorMaintenance = 1004;

/// What starts every request: the command, the size of the body that follows, and the body's signature.
struct sNetwork_RequestHead {
    int nCommand = 0;
    int nBodySize = 0;
    sText64 szSignMD5;
    static auto Fields(auto& self) { return std::tie(self.nCommand, self.nBodySize, self.szSignMD5); }
};

/// What starts every reply: the command that it answers, the server's error code and the size of the body.
struct sNetwork_ReplyHead {
    int nCommand = 0;
    /// Unless it is 0, the body is an sNetwork_Error.
    std::uint32_t nErrorCode = 0;
    int nBodySize = 0;
    static auto Fields(auto& self) { return std::tie(self.nCommand, self.nErrorCode, self.nBodySize); }
};

/// The server's words on an error, to show the player.
struct sNetwork_Error {
    Util::sFixedText<256> szMsg;
    static auto Fields(auto& self) { return std::tie(self.szMsg); }
};

/// A reply that only says yes or no.
struct sNetwork_Verdict {
    bool bSucc = false;
    static auto Fields(auto& self) { return std::tie(self.bSucc); }
};

/// A merchant's trade paid in diamonds: who buys which trade at which price, signed.
struct sNetwork_RequestExchange_Req {
    std::int64_t nUserID = 0;
    int nExchangeID = 0;
    int nNeedRecord = 0;
    sText64 szToken;
    sText64 nExchangeDesc;
    int nPrice = 0;
    sText64 szSignMD5;
    static auto Fields(auto& self) {
        return std::tie(self.nUserID, self.nExchangeID, self.nNeedRecord, self.szToken, self.nExchangeDesc, self.nPrice,
                        self.szSignMD5);
    }
};

/// The trade done: which it was and the diamonds that the player has left, signed by the server.
struct sNetwork_RequestExchange_Res {
    int nExchangeID = 0;
    int nDiamond = 0;
    sText64 szSignMD5;
    static auto Fields(auto& self) { return std::tie(self.nExchangeID, self.nDiamond, self.szSignMD5); }
};

/// Asks whether the save of that game time may be uploaded.
struct sNetwork_CanUploadDB_Req {
    std::int64_t nUserID = 0;
    int nGameTime = 0;
    static auto Fields(auto& self) { return std::tie(self.nUserID, self.nGameTime); }
};
using sNetwork_CanUploadDB_Res = sNetwork_Verdict;

/// The zipped save follows this record.
struct sNetwork_UploadDB_Req {
    std::int64_t nUserID = 0;
    int nGameTime = 0;
    /// The digest of the zip.
    sText64 szMD5;
    static auto Fields(auto& self) { return std::tie(self.nUserID, self.nGameTime, self.szMD5); }
};
using sNetwork_UploadDB_Res = sNetwork_Verdict;

/// A milestone that the player has reached, at that game time.
struct sNetwork_ReportMilestone_Req {
    std::int64_t nUserID = 0;
    int nID = 0;
    int nGameTime = 0;
    static auto Fields(auto& self) { return std::tie(self.nUserID, self.nID, self.nGameTime); }
};
using sNetwork_ReportMilestone_Res = sNetwork_Verdict;

/// The players' chat group that the settings show.
struct sNetwork_GetQQGroup_Res {
    sText64 szGroup;
    static auto Fields(auto& self) { return std::tie(self.szGroup); }
};

}  // namespace NetCore::Define::DNetwork
