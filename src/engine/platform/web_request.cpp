/*
 * Runs web requests through libcurl without holding up the frame. Sent requests wait in a shared
 * list; the frame step polls each, calls back for those that have ended and keeps the rest. A
 * transfer has a multi handle of its own with a single easy handle in it: Start sets it up,
 * Perform moves it on, and once `done` is set nothing more is performed.
 */
#include "engine/platform/web_request.h"

#include <curl/curl.h>

#include "engine/base/globals.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/registry.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

constexpr long kMostRedirects = 5;
constexpr long kFirstFailingStatus = 400;
// 268,435,456 bytes; a body of exactly this size still passes.
constexpr std::size_t kLargestReply = 256 << 20;
constexpr auto kFrameLength = 1000ms / kFramesPerSecond;

struct PendingRequest {
    std::unique_ptr<WebTransfer> transfer;
    Callback<const WebReply&> onDone;
};
using PendingRequests = std::vector<PendingRequest>;

// Curl passes 1 as the unnamed size, so the last number is the length in bytes. Taking fewer bytes
// than were offered makes curl end the transfer with an error, which is how too large a reply
// fails.
std::size_t Receive(char* bytes, std::size_t, std::size_t size, void* body) {
    auto& received = *static_cast<std::string*>(body);
    if (received.size() + size > kLargestReply) return 0;
    received.append(bytes, size);
    return size;
}

}  // namespace

struct WebTransfer::State {
    ~State() {
        // The easy handle leaves the multi handle before either is cleaned up. The headers go
        // last, since curl uses the list without copying it.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        curl_slist_free_all(headers);
    }

    void Start() {
        for (const auto& [name, value] : request.headers) {
            // A header that ends in ";" is sent with an empty value.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            // A line break would end the header early and turn the rest into another one. The
            // transfer then ends before it has begun, with the reason in its reply.
            if (line.find_first_of("\r\n") != line.npos) return Fail("a header contains a line break");
            headers = curl_slist_append(headers, line.c_str());
        }
        if (request.body) SetBody(*request.body);
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, request.body ? "http,https" : "http,https,ftp,file");
        // A request that began over https is not led on to plain http.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, request.url.starts_with("https:") ? "https" : "http,https");
        // A request with a body does not follow redirects: a 302 comes back as the reply, with
        // that status and no error.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.body ? 0L : 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        // Curl takes 0 as no limit at all, so a timeout of 0 seconds becomes 1 millisecond.
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max<long>(1, CeilToInt(request.timeoutSeconds * 1000)));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &reply.body);
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) Fail("the request cannot be started");
    }

    void SetBody(const std::string& body) {
        const auto isType = [](const auto& header) { return curl_strequal(header.first.c_str(), "Content-Type"); };
        if (std::ranges::none_of(request.headers, isType)) {
            headers = curl_slist_append(headers, "Content-Type: application/octet-stream");
        }
        // A large body is sent at once, without first asking the server for leave.
        headers = curl_slist_append(headers, "Expect:");
        // With the size given, the body may contain zero bytes. Curl keeps only the pointer to the
        // data, so the request must stay in the state until the end.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
    }

    void Perform() {
        int count = 0;
        if (const CURLMcode code = curl_multi_perform(multi, &count)) return Fail(curl_multi_strerror(code));
        // Null until the transfer has ended.
        const CURLMsg* end = curl_multi_info_read(multi, &count);
        if (!end) return;
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // Stored before the checks, so a failed reply keeps its status. A 404 ends with the error
        // "HTTP status 404" and whatever body came.
        reply.status = static_cast<int>(status);
        done = true;
        if (end->data.result != CURLE_OK) return Fail(curl_easy_strerror(end->data.result));
        if (status >= kFirstFailingStatus) Fail(fmt::format("HTTP status {}", status));
    }

    void Fail(std::string reason) {
        reply.error = std::move(reason);
        done = true;
    }

    WebRequest request;
    WebReply reply;
    bool done = false;
    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    curl_slist* headers = nullptr;
};

WebTransfer::WebTransfer(WebRequest request) : state_(std::make_unique<State>()) {
    // Moved in before Start, which hands curl a pointer into the body.
    state_->request = std::move(request);
    state_->Start();
}

// Defined here because the unique_ptr can delete State only where it is complete.
WebTransfer::~WebTransfer() = default;

bool WebTransfer::Poll() {
    return Advance(Engine::IsRepeatable() ? kFrameLength : 0ms);
}

// Each turn waits for about a second at most; the request's own timeout brings the loop to an end.
const WebReply& WebTransfer::Reply() {
    while (!state_->done) Advance(1s);
    return state_->reply;
}

// Performs at least once, even with no patience. After that it sleeps until the network stirs or
// the time is up; less than a millisecond left is rounded down to 0 and ends the wait.
bool WebTransfer::Advance(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!state_->done) {
        state_->Perform();
        const auto left = std::chrono::floor<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (state_->done || left <= 0ms) break;
        curl_multi_poll(state_->multi, nullptr, 0, static_cast<int>(left.count()), nullptr);
    }
    return state_->done;
}

void SendWebRequest(WebRequest request, Callback<const WebReply&> onDone) {
    // Even a request that failed in Start goes into the list, so its callback still waits for
    // PollWebRequests.
    Global<PendingRequests>().push_back({std::make_unique<WebTransfer>(std::move(request)), std::move(onDone)});
}

void PollWebRequests() {
    auto* pending = FindGlobal<PendingRequests>();
    if (!pending) return;
    // The list is emptied before the loop, so a callback may send a request without disturbing it.
    // The reply goes away with the taken list, so a callback must copy what it wants to keep.
    for (PendingRequest& request : std::exchange(*pending, {})) {
        if (request.transfer->Poll()) {
            Guarded(nullptr, [&] { request.onDone(request.transfer->Reply()); });
        } else {
            pending->push_back(std::move(request));
        }
    }
}

}  // namespace engine
