#pragma once

#include "testing/TestCertificates.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace freekick::testing {

struct WebSocketTestMessage {
    bool binary = true;
    std::string data;
};

struct WebSocketCloseRecord {
    uint16_t code = 0;
    std::string description;
};

// One accepted websocket as the handler sees it; blocking calls. Errors throw std::runtime_error.
class WebSocketTestConnection {
public:
    virtual ~WebSocketTestConnection() = default;
    // The next whole message, or nothing once the client has closed (the close is answered and
    // recorded by the server).
    virtual std::optional<WebSocketTestMessage> Read() = 0;
    virtual void Write(const WebSocketTestMessage& message) = 0;
    // Starts the closing handshake from the server side.
    virtual void Close(uint16_t code, const std::string& description) = 0;
    // Cuts the TCP connection without a closing handshake.
    virtual void Drop() = 0;
};

// A websocket server on 127.0.0.1 with an OS-chosen port, plain or with TLS. Each connection gets
// its own thread running the handler; the default handler echoes every message until the
// client closes.
class WebSocketTestServer {
public:
    using Handler = std::function<void(WebSocketTestConnection&)>;

    explicit WebSocketTestServer(Handler handler = Echo, std::optional<CertificateFiles> tls = std::nullopt);
    ~WebSocketTestServer();
    WebSocketTestServer(const WebSocketTestServer&) = delete;
    WebSocketTestServer& operator=(const WebSocketTestServer&) = delete;

    static void Echo(WebSocketTestConnection& connection);

    uint16_t Port() const;
    // "ws://127.0.0.1:<port>/chat" or "wss://localhost:<port>/chat".
    std::string Url() const;
    // Close frames received from clients, in order.
    std::vector<WebSocketCloseRecord> ReceivedCloses() const;
    // Request targets of the upgrades, in order.
    std::vector<std::string> Targets() const;
    int32_t FinishedConnections() const;
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace freekick::testing
