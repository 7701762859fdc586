/*
 * Sends web requests to servers on the loopback address and checks the replies as the game steps.
 * A plain server echoes bodies, reports a missing page or stays silent, depending on the path,
 * while a separate openssl process plays the server with an untrusted certificate. Most tests go
 * through Exchange, which sends, steps a fixed number of frames and expects exactly one reply.
 */
#include "engine/platform/web_request.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "support/engine_test.h"
#include "support/loopback_server.h"

namespace {

using namespace engine;
using namespace testing;

/// A TLS server on the loopback address whose certificate nobody vouches for, as a stranger on the way might offer.
class UntrustedServer {
public:
    UntrustedServer() {
        const std::string key = folder_.Path() / "key.pem";
        const std::string certificate = folder_.Path() / "certificate.pem";
        // The certificate signs itself but names the very host that is asked for, so that what is
        // left to object to is that nobody vouches for it. Run waits for the files, which the
        // server needs when it starts.
        Run({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj", "/CN=127.0.0.1",
             "-keyout", key, "-out", certificate});
        const int port = FreePort();
        url_ = fmt::format("https://127.0.0.1:{}/", port);
        server_ = Start({"openssl", "s_server", "-quiet", "-www", "-key", key, "-cert", certificate, "-accept",
                         fmt::format("127.0.0.1:{}", port)});
        // Without this wait a request could fail because nothing listens yet, and never get as far
        // as the certificate.
        AwaitListening(port);
    }
    ~UntrustedServer() {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }

    const std::string& Url() const { return url_; }

private:
    static pid_t Start(std::vector<std::string> arguments) {
        std::vector<char*> pointers;
        // The spawn call wants writable, null-terminated arrays of pointers. They point into the
        // strings of this function's own copy, which must stay unchanged until the call returns.
        for (std::string& argument : arguments) pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t process = 0;
        if (posix_spawnp(&process, pointers[0], &files, nullptr, pointers.data(), environ) != 0) {
            throw std::runtime_error("openssl cannot be started");
        }
        posix_spawn_file_actions_destroy(&files);
        return process;
    }
    static void Run(std::vector<std::string> arguments) {
        int status = -1;
        waitpid(Start(std::move(arguments)), &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("openssl made no certificate");
    }
    static sockaddr_in Loopback(int port) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    static int FreePort() {
        const int probe = socket(AF_INET, SOCK_STREAM, 0);
        // Port 0 lets the system pick a free port, which getsockname then reads back into the same
        // address.
        sockaddr_in address = Loopback(0);
        socklen_t length = sizeof address;
        bind(probe, reinterpret_cast<sockaddr*>(&address), length);
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        close(probe);
        return ntohs(address.sin_port);
    }
    static void AwaitListening(int port) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < limit) {
            // Each attempt takes a new socket, since the state of one whose connect has failed is
            // unspecified.
            const int probe = socket(AF_INET, SOCK_STREAM, 0);
            const sockaddr_in address = Loopback(port);
            const bool open = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            close(probe);
            if (open) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        throw std::runtime_error("the TLS server does not listen");
    }

    TempFolder folder_;
    std::string url_;
    pid_t server_ = 0;
};

class WebRequests : public EngineTest {
protected:
    // The callback must not run inside the send itself, hence the check before the first step. All
    // 600 frames are run even if the reply comes early, so that a second one would be noticed.
    // With no reply at all, at(0) throws and ends the test.
    WebReply Exchange(WebRequest request) {
        std::vector<WebReply> replies;
        SendWebRequest(std::move(request), [&](const WebReply& reply) { replies.push_back(reply); });
        EXPECT_THAT(replies, IsEmpty());
        for (int frame = 0; frame < 600; ++frame) Step();
        EXPECT_THAT(replies, SizeIs(1));
        return replies.at(0);
    }

    LoopbackServer server{[](const LoopbackServer::Request& request) -> std::optional<LoopbackServer::Reply> {
        if (request.path == "/slow") return std::nullopt;
        return LoopbackServer::Reply{request.path == "/gone" ? 404 : 200, request.body};
    }};
};

TEST_F(WebRequests, PostBytesAndHeadersWhileTheGameIsPaused) {
    Time::SetScale(0);
    // The zero bytes in front would cut the body short wherever it was handled as a C string; the
    // end mark shows that all of it arrived.
    const std::string body = std::string(2'000'000, '\0') + "end";

    const WebReply reply = Exchange({server.Url(), body, {{"Command", "9"}, {"Channel", ""}}});

    EXPECT_EQ(reply.error, "");
    // Compared as a bool, so that a failure does not print two megabytes.
    EXPECT_TRUE(reply.body == body);
    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_THAT(request.headers, IsSupersetOf({Pair("command", "9"), Pair("channel", "")}));
}

TEST_F(WebRequests, SayWhyTheyHaveFailed) {
    // Each reason is a part of the error text. The last header value holds a line break, which
    // would otherwise let it add a second header of its own.
    const std::pair<WebRequest, std::string> cases[] = {
        {{server.Url() + "gone"}, "404"},
        {{.url = server.Url() + "slow", .timeoutSeconds = 0.05f}, "Timeout"},
        {{"http://127.0.0.1:1/"}, "connect"},
        {{"gopher://127.0.0.1/"}, "protocol"},
        {{.url = server.Url(), .headers = {{"Language", "en\r\nCommand: 1"}}}, "line break"},
    };
    for (const auto& [request, reason] : cases) EXPECT_THAT(Exchange(request).error, HasSubstr(reason));
}

TEST_F(WebRequests, RefuseAServerWhoseCertificateNobodyVouchesFor) {
    const UntrustedServer stranger;
    EXPECT_THAT(Exchange({stranger.Url(), "secret"}).error, HasSubstr("certificate"));
}

TEST_F(WebRequests, EndWithTheGameWithoutCallingBack) {
    // The request is still waiting when the game restarts. The exchange afterwards shows that
    // requests work again, and its frames give a late callback time to show up as a failure.
    SendWebRequest({server.Url() + "slow"}, [](const WebReply&) { ADD_FAILURE(); });
    Step();
    Restart();
    EXPECT_EQ(Exchange({server.Url()}).status, 200);
}

}  // namespace
