/*
 * Serves one connection at a time on its own thread: it reads a request, records it, asks the
 * handler and sends the reply if there is one. Client sockets stay open until the accept loop
 * ends, which the destructor brings about.
 */
#include "support/loopback_server.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/base/strings.h"

namespace {

constexpr std::string_view kEndOfHead = "\r\n\r\n";

// False means that the client closed, the wait timed out or the read failed.
bool ReceiveMore(int client, std::string& bytes) {
    char block[1 << 14];
    const ssize_t size = recv(client, block, sizeof block, 0);
    if (size > 0) bytes.append(block, size);
    return size > 0;
}

LoopbackServer::Request ParseHead(std::string_view head) {
    const auto lines = engine::Split(head, '\n');
    const auto words = engine::Split(lines[0], ' ');
    LoopbackServer::Request request{.method = words.at(0), .path = words.at(1)};
    for (const std::string& line : std::span(lines).subspan(1)) {
        std::string name = line.substr(0, line.find(':'));
        for (char& letter : name) letter = static_cast<char>(std::tolower(letter));
        // For "Content-Length: 5" the name becomes "content-length", and Trim gets the rest,
        // including the '\r' that splitting on '\n' leaves.
        request.headers[name] = engine::Trim(line.substr(name.size() + 1));
    }
    return request;
}

std::optional<LoopbackServer::Request> ReceiveRequest(int client) {
    std::string bytes;
    while (bytes.find(kEndOfHead) == bytes.npos) {
        if (!ReceiveMore(client, bytes)) return std::nullopt;
    }
    auto request = ParseHead(bytes.substr(0, bytes.find(kEndOfHead)));
    request.body = bytes.substr(bytes.find(kEndOfHead) + kEndOfHead.size());
    const auto length = request.headers.find("content-length");
    // Part of the body may have arrived with the head, so only the remainder is awaited. Without a
    // length, the body is whatever came along.
    while (length != request.headers.end() && request.body.size() < std::stoul(length->second)) {
        if (!ReceiveMore(client, request.body)) return std::nullopt;
    }
    return request;
}

void SendReply(int client, const LoopbackServer::Reply& reply) {
    const std::string bytes = fmt::format("HTTP/1.1 {} Reply\r\nContent-Length: {}\r\nConnection: close{}{}",
                                          reply.status, reply.body.size(), kEndOfHead, reply.body);
    // MSG_NOSIGNAL keeps a client that has hung up from ending the test process with SIGPIPE.
    send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

}  // namespace

LoopbackServer::LoopbackServer(Handler handler)
    : handler_(std::move(handler)), socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // A proxy of the machine could not reach this server.
    setenv("no_proxy", "127.0.0.1", 1);
    // The port is left 0, so the system picks a free one, and getsockname writes it back for the
    // URL.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(socket_, generic, size) || listen(socket_, SOMAXCONN) || getsockname(socket_, generic, &size)) {
        throw std::runtime_error("the loopback server cannot listen");
    }
    url_ = fmt::format("http://127.0.0.1:{}/", ntohs(address.sin_port));
    thread_ = std::thread(&LoopbackServer::Serve, this);
}

LoopbackServer::~LoopbackServer() {
    // Shutting the socket down wakes the blocked accept with an error. The descriptor is closed
    // only after the join, while no thread uses it.
    shutdown(socket_, SHUT_RDWR);
    thread_.join();
    close(socket_);
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackServer::Serve() {
    std::vector<int> clients;
    for (int client; (client = accept(socket_, nullptr, nullptr)) >= 0;) {
        clients.push_back(client);
        // The limit applies to each read, so a silent client cannot hold up the only thread for
        // good.
        const timeval patience{.tv_sec = 2};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
        const auto request = ReceiveRequest(client);
        if (!request) continue;
        {
            // Recorded before the reply, so a client that has its answer finds its request listed.
            // The lock ends before the handler runs, which may therefore call Requests.
            const std::lock_guard lock(mutex_);
            requests_.push_back(*request);
        }
        if (const auto reply = handler_(*request)) SendReply(client, *reply);
    }
    for (const int client : clients) close(client);
}
