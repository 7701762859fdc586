/*
 * Uploads the save in two requests: the first asks the server whether it will take one, and on a
 * yes the second sends the zipped database behind a header with its MD5. Before each step a
 * routine waits until the database is unlocked. Replies drive the sequence through
 * OnHttpRequestSucc, while refusals and failures of either request end in FailUpload.
 */
#include "core/events.h"
#include "core/md5_util.h"
#include "core/zip_util.h"
#include "data/language_mgr.h"
#include "engine/base/log.h"
#include "online/account_mgr.h"
#include "online/network_mgr.h"
#include "save/db_server.h"
#include "save/save_disk.h"
#include "ui/tips_system.h"
#include "ui/ui_mgr.h"

using namespace NetCore::Define::DNetwork;
using namespace NetCore::Util;

namespace {

constexpr int kTextUploadRefused = 9106;
constexpr int kTextNothingToUpload = 9107;
constexpr char kZipName[] = "DBZip";

// The network block is lifted first, so it goes even when there is no tips system to show the
// message.
void FailUpload(std::string_view szMsg) {
    CUIMgr::Instance().UnSubNetworkBlock();
    if (const auto pTips = Systems().tipsSystem) pTips->ShowFlowTips(eTipsUrgentType::Error, szMsg);
}

// A reply that cannot be read counts as a refusal.
template <class Reply>
bool IsAccepted(std::string_view resStream) {
    const auto reply = CStreamReader(resStream).Pop<Reply>();
    return reply && reply->bSucc;
}

// The first removal clears a zip left behind if an earlier run ended before the second.
std::string ZipSave(CSaveDisk& disk) {
    const std::string szZipPath = CDBServer::GetDBFolderPath() + kZipName;
    disk.Remove(szZipPath);
    CZipUtil::Zip({CDBServer::GetDBFilePath()}, szZipPath);
    std::string bytes = disk.Read(szZipPath);
    disk.Remove(szZipPath);
    return bytes;
}

/// The game time is that of the request: the save may have moved on since.
void FinishUpload(std::string_view reqStream) {
    CAccountMgr& account = CAccountMgr::Instance();
    account.SetDbUploadTimeSecond(sDateTime::Now().nTicks);
    // SendSave pushes this header ahead of the zip, so it is the first thing to pop.
    account.SetDbGameTime(CStreamReader(reqStream).Pop<sNetwork_UploadDB_Req>().value().nGameTime);
    engine::LogInfo("云存成功{}", account.GetDbUploadTime().ToString());
    Events::Fire(eMSG::SaveCloudFinish);
}

}  // namespace

void CDBServer::UploadDBToServer() {
    StartRoutine(WhenIdle(&CDBServer::AskToUpload));
}

// Looks at the lock once a frame; if it is free at the first look, the step runs without a wait.
engine::Routine CDBServer::WhenIdle(void (CDBServer::*step)()) {
    while (IsDBLocked()) co_await engine::NextFrame{};
    (this->*step)();
}

void CDBServer::AskToUpload() {
    const sNetwork_CanUploadDB_Req request{CAccountMgr::Instance().GetUserID(), GetGameTime()};
    CNetworkMgr::Instance().SendRequest(this, eClientRequireUrl::DBServer, eNetworkCommand::CanUploadDB,
                                        CStreamUtil::StructToBytes(request));
}

void CDBServer::SendSave() {
    std::string zip;
    try {
        zip = ZipSave(*m_pDisk);
    } catch (const std::exception& error) {
        engine::LogWarning("the save could not be zipped: {}", error.what());
        FailUpload(Tr(kTextNothingToUpload));
        return;
    }
    // The digest covers the zip bytes as sent, not the database file.
    const sNetwork_UploadDB_Req request{CAccountMgr::Instance().GetUserID(), GetGameTime(), {CMD5Util::MD5(zip)}};
    CStreamWritter body(CStreamUtil::GetBufferSize(request) + zip.size());
    body.Push(request);
    body.Push(zip);
    CNetworkMgr::Instance().SendRequest(this, eClientRequireUrl::DBServer, eNetworkCommand::UploadDB, body.GetBuffer());
}

// An answer may still be a refusal. The command is tested first, so a reply is parsed only as its
// own type.
void CDBServer::OnHttpRequestSucc(int nCommand, std::string_view resStream, std::string_view reqStream) {
    if (nCommand == eNetworkCommand::CanUploadDB && IsAccepted<sNetwork_CanUploadDB_Res>(resStream)) {
        // The database may have been locked again while the question was under way, hence a second
        // wait.
        StartRoutine(WhenIdle(&CDBServer::SendSave));
    } else if (nCommand == eNetworkCommand::UploadDB && IsAccepted<sNetwork_UploadDB_Res>(resStream)) {
        FinishUpload(reqStream);
    } else {
        OnHttpRequestError(nCommand, Tr(kTextUploadRefused), reqStream);
    }
}

void CDBServer::OnHttpRequestFail(int nCommand, std::uint32_t /*nErrorCode*/, std::string_view szMsg,
                                  std::string_view reqStream, std::string_view /*resStream*/) {
    OnHttpRequestError(nCommand, szMsg, reqStream);
}

// Any other command is ignored and leaves the block alone.
void CDBServer::OnHttpRequestError(int nCommand, std::string_view szMsg, std::string_view /*reqStream*/) {
    if (nCommand == eNetworkCommand::CanUploadDB || nCommand == eNetworkCommand::UploadDB) FailUpload(szMsg);
}
