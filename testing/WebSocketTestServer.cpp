#include "testing/WebSocketTestServer.h"

#include "testing/LoopbackListener.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <sys/socket.h>

#include <atomic>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace freekick::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

struct Socket {
    Socket(asio::io_context& io, asio::ssl::context* context) : tcpSocket(io) {
        if (context != nullptr) tls = std::make_unique<asio::ssl::stream<tcp::socket&>>(tcpSocket, *context);
    }
    tcp::socket tcpSocket;
    std::unique_ptr<asio::ssl::stream<tcp::socket&>> tls;
    int nativeHandle = -1;
};

template <class Next>
class Connection final : public WebSocketTestConnection {
public:
    Connection(Next& next, int nativeHandle, std::function<void(WebSocketCloseRecord)> onClose)
        : ws_(next), nativeHandle_(nativeHandle), onClose_(std::move(onClose)) {}

    websocket::stream<Next&>& Socket() { return ws_; }

    std::optional<WebSocketTestMessage> Read() override {
        beast::flat_buffer buffer;
        boost::system::error_code error;
        ws_.read(buffer, error);
        if (error == websocket::error::closed) {
            onClose_({ws_.reason().code, std::string(ws_.reason().reason.data(), ws_.reason().reason.size())});
            return std::nullopt;
        }
        if (error) throw std::runtime_error("test websocket server: read failed: " + error.message());
        return WebSocketTestMessage{ws_.got_binary(), beast::buffers_to_string(buffer.data())};
    }

    void Write(const WebSocketTestMessage& message) override {
        ws_.binary(message.binary);
        boost::system::error_code error;
        ws_.write(asio::buffer(message.data), error);
        if (error) throw std::runtime_error("test websocket server: write failed: " + error.message());
    }

    void Close(uint16_t code, const std::string& description) override {
        websocket::close_reason reason;
        reason.code = code;
        reason.reason.assign(description.data(), description.size());
        boost::system::error_code error;
        ws_.close(reason, error);
        if (error) throw std::runtime_error("test websocket server: close failed: " + error.message());
    }

    void Drop() override { ::shutdown(nativeHandle_, SHUT_RDWR); }

private:
    websocket::stream<Next&> ws_;
    int nativeHandle_;
    std::function<void(WebSocketCloseRecord)> onClose_;
};

}  // namespace

struct WebSocketTestServer::Impl {
    Handler handler;
    asio::io_context io;
    std::optional<asio::ssl::context> context;
    tcp::acceptor acceptor{io};
    uint16_t port = 0;
    std::thread acceptThread;
    std::atomic<bool> stopping{false};
    std::atomic<int32_t> finished{0};

    mutable std::mutex mutex;
    std::vector<WebSocketCloseRecord> closes;
    std::vector<std::string> targets;
    std::list<std::shared_ptr<Socket>> sockets;
    std::list<std::thread> threads;

    void AcceptLoop() {
        while (!stopping) {
            auto socket = std::make_shared<Socket>(io, context ? &*context : nullptr);
            boost::system::error_code error;
            acceptor.accept(socket->tcpSocket, error);
            if (error || stopping) return;
            socket->nativeHandle = socket->tcpSocket.native_handle();
            std::lock_guard lock(mutex);
            sockets.push_back(socket);
            threads.emplace_back([this, socket] {
                if (socket->tls) {
                    boost::system::error_code handshake;
                    socket->tls->handshake(asio::ssl::stream_base::server, handshake);
                    if (!handshake) Serve(*socket->tls, socket->nativeHandle);
                } else {
                    Serve(socket->tcpSocket, socket->nativeHandle);
                }
                ::shutdown(socket->nativeHandle, SHUT_RDWR);
                ++finished;
            });
        }
    }

    template <class Next>
    void Serve(Next& next, int nativeHandle) {
        Connection<Next> connection(next, nativeHandle, [this](WebSocketCloseRecord record) {
            std::lock_guard lock(mutex);
            closes.push_back(std::move(record));
        });
        beast::flat_buffer buffer;
        beast::http::request<beast::http::string_body> upgrade;
        boost::system::error_code error;
        beast::http::read(next, buffer, upgrade, error);
        if (error) return;
        {
            std::lock_guard lock(mutex);
            targets.emplace_back(upgrade.target());
        }
        connection.Socket().accept(upgrade, error);
        if (error) return;
        try {
            handler(connection);
        } catch (const std::exception&) {
            // The client went away or the server is stopping.
        }
    }
};

WebSocketTestServer::WebSocketTestServer(Handler handler, std::optional<CertificateFiles> tls)
    : impl_(std::make_unique<Impl>()) {
    impl_->handler = std::move(handler);
    if (tls) {
        impl_->context.emplace(asio::ssl::context::tls_server);
        UseServerCertificate(*impl_->context, *tls);
    }
    impl_->port = ListenOnLoopback(impl_->acceptor);
    impl_->acceptThread = std::thread([this] { impl_->AcceptLoop(); });
}

WebSocketTestServer::~WebSocketTestServer() { Stop(); }

void WebSocketTestServer::Echo(WebSocketTestConnection& connection) {
    while (auto message = connection.Read()) connection.Write(*message);
}

uint16_t WebSocketTestServer::Port() const { return impl_->port; }

std::string WebSocketTestServer::Url() const {
    return (impl_->context ? "wss://localhost:" : "ws://127.0.0.1:") + std::to_string(impl_->port) + "/chat";
}

std::vector<WebSocketCloseRecord> WebSocketTestServer::ReceivedCloses() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->closes;
}

std::vector<std::string> WebSocketTestServer::Targets() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->targets;
}

int32_t WebSocketTestServer::FinishedConnections() const { return impl_->finished; }

void WebSocketTestServer::Stop() {
    Impl& d = *impl_;
    if (d.stopping.exchange(true)) return;
    ::shutdown(d.acceptor.native_handle(), SHUT_RDWR);
    if (d.acceptThread.joinable()) d.acceptThread.join();
    std::list<std::thread> threads;
    {
        std::lock_guard lock(d.mutex);
        for (auto& socket : d.sockets) ::shutdown(socket->nativeHandle, SHUT_RDWR);
        threads.swap(d.threads);
    }
    for (auto& thread : threads) thread.join();
    boost::system::error_code ignored;
    d.acceptor.close(ignored);
}

}  // namespace freekick::testing
