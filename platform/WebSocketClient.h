#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <stop_token>
#include <string>

namespace platform {

enum class WebSocketState { None, Connecting, Open, CloseSent, CloseReceived, Closed, Aborted };

enum class WebSocketMessageType { Text, Binary, Close };

struct WebSocketReceiveResult {
    std::size_t count = 0;
    bool endOfMessage = false;
    WebSocketMessageType type = WebSocketMessageType::Binary;
    // Set for a Close result: what the peer sent (1005 "no status" when it sent none).
    uint16_t closeStatus = 0;
    std::string closeDescription;
};

class WebSocketError : public std::runtime_error {
public:
    enum class Kind {
        BadAddress,           // not a ws:// or wss:// address
        ConnectFailed,        // lookup, TCP connect or the upgrade failed
        TimedOut,
        CertificateRejected,
        Cancelled,            // the connect was cancelled or the socket aborted
        ConnectionLost,
        InvalidState,         // the operation does not fit the socket's state
    };
    WebSocketError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind GetKind() const { return kind_; }

private:
    Kind kind_;
};

struct WebSocketSettings {
    std::chrono::milliseconds connectTimeout{10000};
    // How long Close waits for the peer's answer before giving up on it.
    std::chrono::milliseconds closeTimeout{5000};
    // A CA trusted in addition to the system store, for wss (tests point it at their own CA).
    std::string extraCaFile;
};

// A websocket client, plain or secure by the address's scheme. The calls block; one thread may
// wait in Receive while another sends or closes. All socket work runs on one I/O thread owned by
// the client. Abort may be called from any thread and ends every pending call.
class WebSocketClient {
public:
    explicit WebSocketClient(WebSocketSettings settings = {});
    // Aborts the socket; no other thread may still be inside a call.
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // "ws://host:port/path" or "wss://host:port/path". A stop request on the token aborts the
    // connect. Throws WebSocketError; the state is then Closed, or Aborted when cancelled.
    void Connect(const std::string& url, std::stop_token cancel = {});
    // Sends one complete binary message.
    void SendBinary(std::span<const uint8_t> message);
    // Reads the next part of a message into the buffer (which must not be empty). A Close result
    // means the peer closed (the close is answered at once and the state becomes Closed; Beast
    // gives no chance to linger in CloseReceived), or that Close was called meanwhile.
    WebSocketReceiveResult Receive(std::span<uint8_t> buffer);
    // Sends a close with a status and a description, then waits for the peer's answer.
    void Close(uint16_t status, const std::string& description);
    void Abort();

    WebSocketState State() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
