#pragma once

#include <string>

#include "core/date_time.h"
#include "engine/base/globals.h"

/// Who is playing, and what the cloud holds for them.
class CAccountMgr {
public:
    /// The game is played offline as this user.
    static constexpr std::int64_t kLocalUserID = 1;

    /// The process's one account, made on first use, and reset with the rest of the process's state.
    static CAccountMgr& Instance() { return engine::Global<CAccountMgr>(); }

    /// Kept in memory only, for the requests of this run.
    void SignIn(std::int64_t nUserID, std::string szLoginToken) {
        m_nUserID = nUserID;
        m_szLoginToken = std::move(szLoginToken);
    }
    std::int64_t GetUserID() const { return m_nUserID; }
    const std::string& GetLoginToken() const { return m_szLoginToken; }

    /// The moment of the last cloud upload, in the ticks of sDateTime.
    void SetDbUploadTimeSecond(std::int64_t nTicks) { m_uploadTime = {nTicks}; }
    sDateTime GetDbUploadTime() const { return m_uploadTime; }
    /// The game time of the last cloud save; 0 when there is none.
    void SetDbGameTime(std::int64_t nGameTime) { m_nDbGameTime = nGameTime; }
    std::int64_t GetDbGameTime() const { return m_nDbGameTime; }

private:
    std::int64_t m_nUserID = kLocalUserID;
    std::string m_szLoginToken;
    sDateTime m_uploadTime;
    std::int64_t m_nDbGameTime = 0;
};
