#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/signal.h"

namespace engine {

/// A request to an http, https, ftp or file address. Certificates are always checked.
struct WebRequest {
    std::string url;
    /// With a body it is a POST, without one a GET.
    std::optional<std::string> body;
    std::vector<std::pair<std::string, std::string>> headers;
    /// Real seconds for the whole exchange.
    float timeoutSeconds = 30;
};

/// The end of a request: what went wrong, if anything, the HTTP status (0 when none came), and whatever body came,
/// also with a failing status.
struct WebReply {
    /// Why the request failed; an HTTP status of 400 or more is a failure too. Empty on success.
    std::string error;
    int status = 0;
    std::string body;
};

/// Starts a request. The callback comes exactly once, at the start of a later frame, also while the game is paused.
void SendWebRequest(WebRequest request, Callback<const WebReply&> onDone);

/// One request under way, for those who poll it themselves. Destroying it cancels the request.
class WebTransfer {
public:
    explicit WebTransfer(WebRequest request);
    ~WebTransfer();

    /// Moves the transfer on and tells whether it has ended. In a repeatable game, whose frames take no time, it waits
    /// for as long as a frame would last.
    bool Poll();
    /// Waits for the end.
    const WebReply& Reply();

private:
    struct State;

    bool Advance(std::chrono::milliseconds patience);

    std::unique_ptr<State> state_;
};

/// Moves every request on, and calls back for those that have ended; a request that a callback sends waits for the next
/// frame. The engine does this at the start of each frame.
void PollWebRequests();

}  // namespace engine
