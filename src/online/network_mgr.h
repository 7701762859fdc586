#pragma once

#include <map>

#include "engine/scene/component.h"
#include "online/network_records.h"
#include "save/network_handler.h"

/// Posts signed requests to the servers that the settings name.
class CNetworkMgr final : public engine::Component {
public:
    using eClientRequireUrl = NetCore::Define::DNetwork::eClientRequireUrl;

    /// Made on first use, on a node of its own kept across loads.
    static CNetworkMgr& Instance();
    /// The MD5 of the text followed by the signing string, which never leaves this class.
    static std::string Sign(std::string_view szContent);

    /// Whether the settings, or a preference left for it, give that server's address. A preference is taken at the
    /// first ask, kept for the run and cleared from the preferences.
    bool HasAddress(eClientRequireUrl eURL) { return !AddressOf(eURL).empty(); }
    /// The handler hears exactly once, and never before this returns. Without an address it hears an error.
    void SendRequest(INetworkHandler* pHandler, eClientRequireUrl eURL, int nCommand, std::string reqStream);

private:
    const std::string& AddressOf(eClientRequireUrl eURL);
    engine::Routine ReportNoAddress(engine::Ref<INetworkHandler> pHandler, int nCommand, std::string reqStream);

    std::map<eClientRequireUrl, std::string> m_dicAddress;
};
