#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

/// A small HTTP server on the loopback address, on a thread of its own.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  ///< By their names in lower case.
        std::string body;
    };
    struct Reply {
        int status = 200;
        std::string body;
    };
    /// Runs on the server's thread. With no reply, the client is left waiting.
    using Handler = std::function<std::optional<Reply>(const Request&)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();

    /// "http://127.0.0.1:PORT/"
    const std::string& Url() const { return url_; }
    /// Every request so far.
    std::vector<Request> Requests() const;

private:
    void Serve();

    Handler handler_;
    int socket_;
    std::string url_;
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::thread thread_;
};
