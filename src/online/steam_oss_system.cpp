/*
 * Reports reached milestones to the server whenever a save finishes, and marks those that it
 * accepts. The list is loaded from and written to the game world's save, so a mark set by a reply
 * reaches the disk with a later save.
 */
#include "online/steam_oss_system.h"

#include "online/account_mgr.h"
#include "online/network_mgr.h"
#include "save/db_game_world.h"

using namespace NetCore::Define::DNetwork;
using namespace NetCore::Util;

bool CSteamOSSSystem::Create() {
    Events::Sub(this, eMSG::GameWorldSave_Finish);
    return true;
}

void CSteamOSSSystem::Release() {
    Events::UnSub(this, eMSG::GameWorldSave_Finish);
}

void CSteamOSSSystem::SaveToDB(sDBGameWorld& world) {
    world.list_SteamOSS = m_listMilestone;
}

void CSteamOSSSystem::LoadFromDB(const sDBGameWorld& world) {
    m_listMilestone = world.list_SteamOSS;
}

void CSteamOSSSystem::OnExecute(eMSG::EVENT, int, const engine::Any&) {
    for (const auto& milestone : m_listMilestone) {
        // Unaccepted milestones are sent again after each save until a reply marks them.
        if (milestone.bFinish) continue;
        const sNetwork_ReportMilestone_Req report{CAccountMgr::Instance().GetUserID(), milestone.nID,
                                                  milestone.nGameTime};
        CNetworkMgr::Instance().SendRequest(this, eClientRequireUrl::SteamServer, eNetworkCommand::ReportMilestone,
                                            CStreamUtil::StructToBytes(report));
    }
}

void CSteamOSSSystem::OnHttpRequestSucc(int /*nCommand*/, std::string_view resStream, std::string_view reqStream) {
    const auto reply = CStreamReader(resStream).Pop<sNetwork_ReportMilestone_Res>();
    if (!reply || !reply->bSucc) return;
    // The verdict names no milestone, so the ID is read back from the request, which OnExecute
    // packed as this same record.
    const int nID = CStreamReader(reqStream).Pop<sNetwork_ReportMilestone_Req>().value().nID;
    for (auto& milestone : m_listMilestone) {
        if (milestone.nID == nID) milestone.bFinish = true;
    }
}
