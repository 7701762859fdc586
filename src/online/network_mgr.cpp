/*
 * Sends a numbered command with a body of bytes to one of the configured servers and brings the
 * outcome back to the handler that asked. SendRequest finds the address and posts what MakeRequest
 * builds, a signed head followed by the body. Deliver then checks the reply and makes one call on
 * the handler: success, a refusal with the server's error code, or an error when no usable reply
 * came. Without an address, ReportNoAddress makes that error call instead.
 */
#include "online/network_mgr.h"

#include "core/kept_component.h"
#include "core/md5_util.h"
#include "data/language_mgr.h"
#include "data/text_ids.h"
#include "engine/base/log.h"
#include "engine/base/preferences.h"
#include "engine/platform/web_request.h"
#include "online/platform_util.h"
#include "ui/ui_mgr.h"

using namespace NetCore::Define::DNetwork;
using namespace NetCore::Util;

namespace {

constexpr int kTextNoConnection = 9111;
constexpr char kDefaultSigningString[] = "w1ck&tallow=7/ember+ok";

// AddressOf indexes the table below with the enum's value, so its rows must keep the enum's order.
struct sServerKind {
    const char* szSetting;
    /// The preference in which an address may be handed over for one run.
    const char* szPreference;
};

/// By eClientRequireUrl.
constexpr sServerKind kServerKinds[] = {
    {"server.launch", nullptr},
    {"server.game", "GameServer"},
    {"server.db", "DBServer"},
    {"server.desktop", nullptr},
};

// The setting wins, and the preference is read only when the setting is empty. A handed-over
// address is blanked as it is read, so the caller has to keep the result.
std::string TakeAddress(const sServerKind& kind) {
    std::string szAddress = engine::Settings::Shared().Get(kind.szSetting);
    if (!szAddress.empty() || !kind.szPreference) return szAddress;
    auto& preferences = engine::Preferences::Shared();
    szAddress = preferences.GetText(kind.szPreference);
    if (!szAddress.empty()) preferences.SetText(kind.szPreference, "");
    return szAddress;
}

// The signature covers the command's digits followed by the body's MD5, so for command 12 the
// signed text starts with "12".
engine::WebRequest MakeRequest(std::string szAddress, int nCommand, std::string_view reqStream) {
    const sNetwork_RequestHead head{nCommand, static_cast<int>(reqStream.size()),
                                    CNetworkMgr::Sign(fmt::format("{}{}", nCommand, CMD5Util::MD5(reqStream)))};
    return {.url = std::move(szAddress),
            .body = CStreamUtil::StructToBytes(head).append(reqStream),
            .headers = {
                {"Content-Type", "application/octet-stream"},
                {"Command", fmt::to_string(nCommand)},
                {"Version", CPlatformUtil::GetBuildVersionName()},
                {"Channel", engine::Settings::Shared().Get("server.channel", "desktop")},
                {"Language", fmt::to_string(static_cast<int>(CLanguageMgr::Instance().GetCurrentLanguage()))},
            }};
}

void Deliver(INetworkHandler& handler, int nCommand, std::string_view reqStream, const engine::WebReply& reply) {
    if (!reply.error.empty()) {
        engine::LogWarning("request {} failed: {}", nCommand, reply.error);
        return handler.OnHttpRequestError(nCommand, Tr(kTextNoConnection), reqStream);
    }
    CStreamReader reader(reply.body);
    const auto head = reader.Pop<sNetwork_ReplyHead>();
    const std::string_view resStream = reader.Rest();
    // The head must echo the command and give the exact length of what follows it: a head that
    // says 10 before 8 bytes is a bad reply.
    if (!head || head->nCommand != nCommand || head->nBodySize != std::ssize(resStream)) {
        return handler.OnHttpRequestError(nCommand, Tr(Texts::kBadReply), reqStream);
    }
    if (head->nErrorCode == 0) return handler.OnHttpRequestSucc(nCommand, resStream, reqStream);

    // resStream was taken before this read, so the handler still gets the whole body, error record
    // included.
    const auto error = reader.Pop<sNetwork_Error>();
    const std::string szMsg = error ? error->szMsg.szText : Tr(Texts::kBadReply);
    if (head->nErrorCode == kErrorMaintenance) ShowWnd(eUIWnd::UI_Game_TipsIsMaintain, szMsg);
    handler.OnHttpRequestFail(nCommand, head->nErrorCode, szMsg, reqStream, resStream);
}

}  // namespace

CNetworkMgr& CNetworkMgr::Instance() {
    return KeptComponent<CNetworkMgr>("NetworkMgr");
}

std::string CNetworkMgr::Sign(std::string_view szContent) {
    return CMD5Util::MD5(std::string(szContent) + engine::Settings::Shared().Get("key.signing", kDefaultSigningString));
}

// Keeps the address once found, because TakeAddress can yield a preference only once. An empty
// result is looked up again on the next call.
const std::string& CNetworkMgr::AddressOf(eClientRequireUrl eURL) {
    std::string& szAddress = m_dicAddress[eURL];
    if (szAddress.empty()) szAddress = TakeAddress(kServerKinds[static_cast<int>(eURL)]);
    return szAddress;
}

void CNetworkMgr::SendRequest(INetworkHandler* pHandler, eClientRequireUrl eURL, int nCommand, std::string reqStream) {
    const engine::Ref pReceiver(pHandler);
    if (!HasAddress(eURL)) {
        StartRoutine(ReportNoAddress(pReceiver, nCommand, std::move(reqStream)));
        return;
    }
    // The lambda copies reqStream for the handler's later use, and tests the reference because the
    // handler may be gone by then.
    engine::SendWebRequest(MakeRequest(AddressOf(eURL), nCommand, reqStream), [=](const engine::WebReply& reply) {
        if (pReceiver) Deliver(*pReceiver, nCommand, reqStream, reply);
    });
}

engine::Routine CNetworkMgr::ReportNoAddress(engine::Ref<INetworkHandler> pHandler, int nCommand,
                                             std::string reqStream) {
    // Waiting a frame keeps the handler from being called while it is still inside SendRequest.
    co_await engine::NextFrame{};
    if (pHandler) pHandler->OnHttpRequestError(nCommand, Tr(Texts::kNoServer), reqStream);
}
