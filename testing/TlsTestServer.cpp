#include "testing/TlsTestServer.h"

#include "testing/LoopbackListener.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>

#include <sys/socket.h>

#include <atomic>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace freekick::testing {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

class Connection final : public TlsTestConnection {
public:
    Connection(asio::io_context& io, asio::ssl::context& context) : stream(io, context) {}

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

    void Close() override {
        if (closed.exchange(true)) return;
        // Stop reading first so the close alert is sent without waiting for the client's reply.
        // The descriptor itself stays open until the server goes, so Break never hits a reused one.
        ::shutdown(nativeHandle, SHUT_RD);
        boost::system::error_code ignored;
        stream.shutdown(ignored);
        ::shutdown(nativeHandle, SHUT_RDWR);
    }

    // From another thread: wakes a blocked read or write without touching the TLS state.
    void Break() { ::shutdown(nativeHandle, SHUT_RDWR); }

    asio::ssl::stream<tcp::socket> stream;
    int nativeHandle = -1;
    std::atomic<bool> closed{false};
};

}  // namespace

struct TlsTestServer::Impl {
    asio::io_context io;
    asio::ssl::context context{asio::ssl::context::tls_server};
    tcp::acceptor acceptor{io};
    Handler handler;
    std::thread acceptThread;
    std::atomic<bool> stopping{false};
    std::atomic<int32_t> failedHandshakes{0};
    std::atomic<int32_t> finished{0};
    uint16_t port = 0;

    std::mutex mutex;
    std::list<std::shared_ptr<Connection>> connections;
    std::list<std::thread> threads;

    void AcceptLoop() {
        while (!stopping) {
            auto connection = std::make_shared<Connection>(io, context);
            boost::system::error_code error;
            acceptor.accept(connection->stream.lowest_layer(), error);
            if (error || stopping) return;
            connection->nativeHandle = connection->stream.lowest_layer().native_handle();
            std::lock_guard lock(mutex);
            connections.push_back(connection);
            threads.emplace_back([this, connection] { Serve(*connection); });
        }
    }

    void Serve(Connection& connection) {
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
    impl_->port = ListenOnLoopback(impl_->acceptor);
    impl_->acceptThread = std::thread([this] { impl_->AcceptLoop(); });
}

TlsTestServer::~TlsTestServer() { Stop(); }

uint16_t TlsTestServer::Port() const { return impl_->port; }
int32_t TlsTestServer::FailedHandshakes() const { return impl_->failedHandshakes; }
int32_t TlsTestServer::FinishedConnections() const { return impl_->finished; }

void TlsTestServer::Stop() {
    Impl& d = *impl_;
    if (d.stopping.exchange(true)) return;
    // Wake the blocked accept: shutting the listening socket down makes accept fail at once.
    ::shutdown(d.acceptor.native_handle(), SHUT_RDWR);
    if (d.acceptThread.joinable()) d.acceptThread.join();
    std::list<std::thread> threads;
    {
        std::lock_guard lock(d.mutex);
        for (auto& connection : d.connections) connection->Break();
        threads.swap(d.threads);
    }
    for (auto& thread : threads) thread.join();
    boost::system::error_code ignored;
    d.acceptor.close(ignored);
}

}  // namespace freekick::testing
