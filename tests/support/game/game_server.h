#pragma once

#include <string>
#include <string_view>

#include "support/loopback_server.h"

// The wire format spelled out by hand, so that tests do not check the game's streams against themselves.

inline std::string LittleEndian(std::int64_t nValue, int nBytes = 4) {
    std::string bytes;
    for (int i = 0; i < nBytes; ++i) bytes += static_cast<char>(nValue >> (8 * i));
    return bytes;
}

inline std::string WideText(std::string_view szAscii, std::size_t nUnits = 64) {
    std::string bytes(2 * nUnits, '\0');
    for (std::size_t i = 0; i < szAscii.size(); ++i) bytes[2 * i] = szAscii[i];
    return bytes;
}

inline LoopbackServer::Reply ServerReply(int nCommand, const std::string& record, int nErrorCode = 0) {
    return {.body = LittleEndian(nCommand) + LittleEndian(nErrorCode) + LittleEndian(std::ssize(record)) + record};
}

inline int CommandOf(const LoopbackServer::Request& request) {
    return std::stoi(request.headers.at("command"));
}

/// What follows the request's head.
inline std::string RecordOf(const LoopbackServer::Request& request) {
    return request.body.substr(136);
}
