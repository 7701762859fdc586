/*
 * Keeps one component that asks the server for the chat group once, on creation, and stores the
 * answer.
 */
#include "online/steam_launcher.h"

#include "core/kept_component.h"
#include "online/network_mgr.h"

using namespace NetCore::Define::DNetwork;

CSteamLauncher* CSteamLauncher::Instace() {
    return FindKeptComponent<CSteamLauncher>();
}

void CSteamLauncher::Start() {
    KeptComponent<CSteamLauncher>("SteamLauncher");
}

void CSteamLauncher::OnCreated() {
    CNetworkMgr::Instance().SendRequest(this, eClientRequireUrl::SteamServer, eNetworkCommand::GetQQGroup, {});
}

void CSteamLauncher::OnHttpRequestSucc(int /*nCommand*/, std::string_view resStream, std::string_view /*reqStream*/) {
    const auto reply = NetCore::Util::CStreamReader(resStream).Pop<sNetwork_GetQQGroup_Res>();
    // A reply too short for the record pops as none and leaves the group as it was.
    if (reply) m_szQQGroup = reply->szGroup.szText;
}
