#include "engine/platform/web_request.h"

#include "support/engine_test.h"
#include "support/loopback_server.h"

namespace {

using namespace engine;
using namespace testing;

class WebRequests : public EngineTest {
protected:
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
    const std::string body = std::string(2'000'000, '\0') + "end";

    const WebReply reply = Exchange({server.Url(), body, {{"Command", "9"}, {"Channel", ""}}});

    EXPECT_EQ(reply.error, "");
    EXPECT_TRUE(reply.body == body);
    const auto request = server.Requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_THAT(request.headers, IsSupersetOf({Pair("command", "9"), Pair("channel", "")}));
}

TEST_F(WebRequests, SayWhyTheyHaveFailed) {
    const std::pair<WebRequest, std::string> cases[] = {
        {{server.Url() + "gone"}, "404"},
        {{.url = server.Url() + "slow", .timeoutSeconds = 0.05f}, "Timeout"},
        {{"http://127.0.0.1:1/"}, "connect"},
        {{"gopher://127.0.0.1/"}, "protocol"},
        {{.url = server.Url(), .headers = {{"Language", "en\r\nCommand: 1"}}}, "line break"},
    };
    for (const auto& [request, reason] : cases) EXPECT_THAT(Exchange(request).error, HasSubstr(reason));
}

TEST_F(WebRequests, EndWithTheGameWithoutCallingBack) {
    SendWebRequest({server.Url() + "slow"}, [](const WebReply&) { ADD_FAILURE(); });
    Step();
    Restart();
    EXPECT_EQ(Exchange({server.Url()}).status, 200);
}

}  // namespace
