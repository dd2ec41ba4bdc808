#pragma once

#include "testing/TestCertificates.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace freekick::testing {

// One accepted, handshaken connection as the handler sees it: blocking raw byte I/O.
// Errors (peer gone, server stopping) throw std::runtime_error, which ends the handler.
class TlsTestConnection {
public:
    virtual ~TlsTestConnection() = default;
    virtual std::vector<uint8_t> ReadExactly(std::size_t count) = 0;
    virtual void Write(std::span<const uint8_t> data) = 0;
    void Write(std::string_view text) {
        Write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    }
    // Sends the TLS close alert and closes the socket: the client sees a clean end of stream.
    virtual void Close() = 0;
    // Blocks until bytes can be read (true) or `wakeFd` becomes readable (false,
    // the wake-up taken). Without a way to wait, reading is always possible.
    virtual bool WaitReadable(int /*wakeFd*/) { return true; }
};

// A TLS server on 127.0.0.1 with an OS-chosen port. Each connection gets its own thread that
// completes the handshake with the given certificate and then runs the handler; returning from
// the handler closes the connection cleanly.
class TlsTestServer {
public:
    using Handler = std::function<void(TlsTestConnection&)>;

    TlsTestServer(const CertificateFiles& certificate, Handler handler);
    ~TlsTestServer();
    TlsTestServer(const TlsTestServer&) = delete;
    TlsTestServer& operator=(const TlsTestServer&) = delete;

    uint16_t Port() const;
    // Handshakes that failed (for example because the client rejected the certificate).
    int32_t FailedHandshakes() const;
    // Handlers that have returned or thrown.
    int32_t FinishedConnections() const;
    // Stops accepting and breaks every open connection; waits for the handlers to end.
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace freekick::testing
