#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

class TlsError : public std::runtime_error {
public:
    enum class Kind {
        ConnectFailed,        // name lookup or TCP connect failed
        TimedOut,             // connect and handshake did not finish within the time-out
        CertificateRejected,  // the server's chain or host name did not check out
        HandshakeFailed,      // any other TLS failure while opening
        ConnectionLost,       // the peer ended the stream or the transport broke
        Closed,               // the stream was shut down or closed on our side
    };
    TlsError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind GetKind() const { return kind_; }

private:
    Kind kind_;
};

struct TlsStreamSettings {
    std::chrono::milliseconds connectTimeout{10000};
    // A CA trusted in addition to the system store (tests point it at their own CA).
    std::string extraCaFile;
};

// A blocking TLS client stream. All TLS work runs on one I/O thread owned by the stream, so one
// thread may block in ReadExactly while another calls WriteAll; Shutdown and Close may be called
// from any thread and wake a blocked reader or writer with TlsError(Closed).
// Every failure throws TlsError; a clean end of stream from the peer is ConnectionLost.
class TlsStream {
public:
    explicit TlsStream(TlsStreamSettings settings = {});
    ~TlsStream();
    TlsStream(const TlsStream&) = delete;
    TlsStream& operator=(const TlsStream&) = delete;

    // Resolves, connects and completes the handshake, checking the chain and the host name.
    void Connect(const std::string& host, uint16_t port);

    void ReadExactly(std::span<uint8_t> buffer);
    std::vector<uint8_t> ReadExactly(std::size_t count);
    void WriteAll(std::span<const uint8_t> data);

    // Breaks the connection at once; pending and later reads and writes fail with Closed.
    void Shutdown();
    // Shutdown, then releases the socket and the I/O thread. Must not be called from a thread
    // blocked in ReadExactly or WriteAll of this stream (it would wait for itself).
    void Close();

    bool IsOpen() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
