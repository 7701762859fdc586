#pragma once

#include <cstdint>
#include <string_view>

/// Hears how a server request ended: exactly one call for each request, in a later frame. It is held weakly, so a
/// handler is also an engine::Object. The streams are the bytes of the records, without their heads.
class INetworkHandler {
public:
    virtual ~INetworkHandler() = default;
    virtual void OnHttpRequestSucc(int nCommand, std::string_view resStream, std::string_view reqStream) = 0;
    /// The server answered with an error record.
    virtual void OnHttpRequestFail(int nCommand, std::uint32_t nErrorCode, std::string_view szMsg,
                                   std::string_view reqStream, std::string_view resStream) = 0;
    /// The request did not complete.
    virtual void OnHttpRequestError(int nCommand, std::string_view szMsg, std::string_view reqStream) = 0;
};
