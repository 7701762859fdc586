// What the game's servers answer: a reply head, then the body that it announces, record by record.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "online/network_records.h"

namespace DNetwork = NetCore::Define::DNetwork;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NetCore::Util::CStreamReader reader(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto head = reader.Pop<DNetwork::sNetwork_ReplyHead>();
    if (!head) return 0;
    NetCore::Util::CStreamReader body(reader.Rest());
    if (head->nErrorCode != 0) {
        (void)body.Pop<DNetwork::sNetwork_Error>();
        return 0;
    }
    switch (head->nCommand) {
        case DNetwork::RequestExchange: (void)body.Pop<DNetwork::sNetwork_RequestExchange_Res>(); break;
        case DNetwork::GetQQGroup: (void)body.Pop<DNetwork::sNetwork_GetQQGroup_Res>(); break;
        default: (void)body.Pop<DNetwork::sNetwork_Verdict>(); break;
    }
    // The requests are read by the servers, and by the tests' stand-in for them.
    NetCore::Util::CStreamReader request(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)request.Pop<DNetwork::sNetwork_RequestHead>();
    (void)request.Pop<DNetwork::sNetwork_RequestExchange_Req>();
    (void)request.Pop<DNetwork::sNetwork_UploadDB_Req>();
    (void)request.Pop<DNetwork::sNetwork_ReportMilestone_Req>();
    return 0;
}
