#include "testing/TlsTestServer.h"

#include "testing/LoopbackListener.h"

#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace freekick::testing {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

class Connection final : public TlsTestConnection {
public:
    Connection(tcp::socket& socket, asio::ssl::context& context)
        : stream(socket, context), nativeHandle(socket.native_handle()) {}

    std::vector<uint8_t> ReadExactly(std::size_t count) override {
        std::vector<uint8_t> data(count);
        boost::system::error_code error;
        asio::read(stream, asio::buffer(data), error);
        if (error) throw std::runtime_error("test TLS server: read failed: " + error.message());
        return data;
    }

    void Write(std::span<const uint8_t> data) override {
        boost::system::error_code error;
        asio::write(stream, asio::buffer(data.data(), data.size()), error);
        if (error) throw std::runtime_error("test TLS server: write failed: " + error.message());
    }

    bool WaitReadable(int wakeFd) override {
        // Bytes the TLS layer already took off the socket (decrypted, or still
        // in its read buffer) never show there again.
        SSL* ssl = stream.native_handle();
        if (SSL_pending(ssl) > 0 || SSL_has_pending(ssl) == 1) return true;
        if (BIO* in = SSL_get_rbio(ssl); in != nullptr && BIO_ctrl_pending(in) > 0) return true;
        pollfd fds[2] = {{nativeHandle, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        for (;;) {
            const int ready = ::poll(fds, 2, -1);
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) throw std::runtime_error("test TLS server: poll failed");
            break;
        }
        if (fds[1].revents & POLLIN) {
            uint64_t count = 0;
            [[maybe_unused]] const ssize_t n = ::read(wakeFd, &count, sizeof count);
            return false;
        }
        return true;
    }

    void Close() override {
        if (closed.exchange(true)) return;
        // Stop reading first so the close alert is sent without waiting for the client's reply.
        // The descriptor itself stays open until the server goes, so a stop never hits a reused one.
        ::shutdown(nativeHandle, SHUT_RD);
        boost::system::error_code ignored;
        stream.shutdown(ignored);
        ::shutdown(nativeHandle, SHUT_RDWR);
    }

    asio::ssl::stream<tcp::socket&> stream;
    const int nativeHandle;
    std::atomic<bool> closed{false};
};

}  // namespace

struct TlsTestServer::Impl {
    asio::ssl::context context{asio::ssl::context::tls_server};
    Handler handler;
    std::atomic<int32_t> failedHandshakes{0};
    std::atomic<int32_t> finished{0};
    // Last, so its threads end before the state they use goes.
    LoopbackAcceptLoop loop;

    void Serve(tcp::socket& socket) {
        Connection connection(socket, context);
        boost::system::error_code error;
        connection.stream.handshake(asio::ssl::stream_base::server, error);
        if (error) {
            ++failedHandshakes;
        } else {
            try {
                handler(connection);
            } catch (const std::exception&) {
                // The client went away or the server is stopping: nothing to report.
            }
        }
        connection.Close();
        ++finished;
    }
};

TlsTestServer::TlsTestServer(const CertificateFiles& certificate, Handler handler) : impl_(std::make_unique<Impl>()) {
    impl_->handler = std::move(handler);
    UseServerCertificate(impl_->context, certificate);
    impl_->loop.Start([this](tcp::socket& socket) { impl_->Serve(socket); });
}

TlsTestServer::~TlsTestServer() { Stop(); }

uint16_t TlsTestServer::Port() const { return impl_->loop.Port(); }
int32_t TlsTestServer::FailedHandshakes() const { return impl_->failedHandshakes; }
int32_t TlsTestServer::FinishedConnections() const { return impl_->finished; }

void TlsTestServer::Stop() { impl_->loop.Stop(); }

}  // namespace freekick::testing
