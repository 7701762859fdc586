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

struct sNetwork_RequestHead {
    int nCommand = 0;
    int nBodySize = 0;
    sText64 szSignMD5;
    static auto Fields(auto& self) { return std::tie(self.nCommand, self.nBodySize, self.szSignMD5); }
};

struct sNetwork_ReplyHead {
    int nCommand = 0;
    /// Unless it is 0, the body is an sNetwork_Error.
    std::uint32_t nErrorCode = 0;
    int nBodySize = 0;
    static auto Fields(auto& self) { return std::tie(self.nCommand, self.nErrorCode, self.nBodySize); }
};

struct sNetwork_Error {
    Util::sFixedText<256> szMsg;
    static auto Fields(auto& self) { return std::tie(self.szMsg); }
};

struct sNetwork_Verdict {
    bool bSucc = false;
    static auto Fields(auto& self) { return std::tie(self.bSucc); }
};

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

struct sNetwork_RequestExchange_Res {
    int nExchangeID = 0;
    int nDiamond = 0;
    sText64 szSignMD5;
    static auto Fields(auto& self) { return std::tie(self.nExchangeID, self.nDiamond, self.szSignMD5); }
};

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

struct sNetwork_ReportMilestone_Req {
    std::int64_t nUserID = 0;
    int nID = 0;
    int nGameTime = 0;
    static auto Fields(auto& self) { return std::tie(self.nUserID, self.nID, self.nGameTime); }
};
using sNetwork_ReportMilestone_Res = sNetwork_Verdict;

struct sNetwork_GetQQGroup_Res {
    sText64 szGroup;
    static auto Fields(auto& self) { return std::tie(self.szGroup); }
};

}  // namespace NetCore::Define::DNetwork
