/*
 * Serves websocket clients on blocking calls, one connection at a time per serving call. The
 * accept loop hands over a TCP socket, TLS is put on it when a context is set, the HTTP upgrade is
 * read and accepted, and the handler then runs on a connection object until it returns or throws.
 * Close records and upgrade targets are shared with the test's thread and guarded by one mutex,
 * while the count of finished connections is atomic.
 */
#include "testing/WebSocketTestServer.h"

#include "testing/LoopbackListener.h"

#include <boost/asio/ssl.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <sys/socket.h>

#include <atomic>
#include <mutex>

namespace freekick::testing {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// Next is the plain or the TLS stream beneath the websocket. It is held by reference, so it must
// outlive this object. The native handle is kept beside it so the socket can be cut the same way
// in both cases.
template <class Next>
class Connection final : public WebSocketTestConnection {
public:
    Connection(Next& next, int nativeHandle, std::function<void(WebSocketCloseRecord)> onClose)
        : ws_(next), nativeHandle_(nativeHandle), onClose_(std::move(onClose)) {}

    websocket::stream<Next&>& Socket() { return ws_; }

    std::optional<WebSocketTestMessage> Read() override {
        beast::flat_buffer buffer;
        boost::system::error_code error;
        // Blocks until a whole message has arrived. When the client sends a close frame, Beast
        // answers it inside this call and then reports error::closed, which is why the reason can
        // be recorded here without writing a reply.
        ws_.read(buffer, error);
        if (error == websocket::error::closed) {
            onClose_({ws_.reason().code, std::string(ws_.reason().reason.data(), ws_.reason().reason.size())});
            return std::nullopt;
        }
        // A client that went away ends the connection; it is not the handler's fault.
        if (error) return std::nullopt;
        return WebSocketTestMessage{ws_.got_binary(), beast::buffers_to_string(buffer.data())};
    }

    void Write(const WebSocketTestMessage& message) override {
        // The binary or text setting stays on the stream, so it is set anew for each message; an
        // echo thus keeps the kind it received.
        ws_.binary(message.binary);
        boost::system::error_code error;
        ws_.write(asio::buffer(message.data), error);
        // A client may drop its end while an answer is on its way (a broken pipe): the
        // socket is cut so the handler's next read ends the connection.
        if (error) Drop();
    }

    void Close(uint16_t code, const std::string& description) override {
        websocket::close_reason reason;
        reason.code = code;
        reason.reason.assign(description.data(), description.size());
        boost::system::error_code error;
        // Sends the close frame and waits for the client's side of the handshake, so it can block.
        // Nothing is recorded here: only a close met by Read reaches onClose_. A close frame
        // leaves at most 123 bytes for the description.
        ws_.close(reason, error);
        if (error) Drop();
    }

    // Shuts the socket down without closing the descriptor, which the asio socket still owns and
    // will close itself. A read blocked on it returns.
    void Drop() override { ::shutdown(nativeHandle_, SHUT_RDWR); }

private:
    websocket::stream<Next&> ws_;
    int nativeHandle_;
    std::function<void(WebSocketCloseRecord)> onClose_;
};

}  // namespace

struct WebSocketTestServer::Impl {
    Handler handler;
    // Empty means plain websockets; its presence also decides the scheme in Url.
    std::optional<asio::ssl::context> context;
    std::atomic<int32_t> finished{0};

    mutable std::mutex mutex;
    std::vector<WebSocketCloseRecord> closes;
    std::vector<std::string> targets;
    // Last, so its threads end before the state they use goes.
    LoopbackAcceptLoop loop;

    void ServeConnection(tcp::socket& socket) {
        const int handle = socket.native_handle();
        // The generic lambda lets the same serving code be built for both stream types.
        ServePlainOrTls(socket, context ? &*context : nullptr, [this, handle](auto& stream) { Serve(stream, handle); });
        ::shutdown(handle, SHUT_RDWR);
        // Counted after the shutdown, so a test that sees the number rise knows the socket has
        // already been cut.
        ++finished;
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
        // The request is read by hand, rather than by accept, so that its target can be recorded.
        // It is recorded before the accept, so an upgrade that then fails is listed too.
        beast::http::read(next, buffer, upgrade, error);
        if (error) return;
        {
            // The lock covers only the append; holding it through the handler would block other
            // connections and the accessors.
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
    // The handler and the context are set before the loop starts, because connection threads read
    // them without a lock.
    impl_->handler = std::move(handler);
    if (tls) {
        impl_->context.emplace(asio::ssl::context::tls_server);
        UseServerCertificate(*impl_->context, *tls);
    }
    impl_->loop.Start([this](tcp::socket& socket) { impl_->ServeConnection(socket); });
}

WebSocketTestServer::~WebSocketTestServer() { Stop(); }

void WebSocketTestServer::Echo(WebSocketTestConnection& connection) {
    while (auto message = connection.Read()) connection.Write(*message);
}

uint16_t WebSocketTestServer::Port() const { return impl_->loop.Port(); }

std::string WebSocketTestServer::Url() const {
    return (impl_->context ? "wss://localhost:" : "ws://127.0.0.1:") + std::to_string(impl_->loop.Port()) + "/chat";
}

std::vector<WebSocketCloseRecord> WebSocketTestServer::ReceivedCloses() const {
    // Returns a copy made under the lock, so the caller can inspect it while connections go on
    // adding.
    std::lock_guard lock(impl_->mutex);
    return impl_->closes;
}

std::vector<std::string> WebSocketTestServer::Targets() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->targets;
}

int32_t WebSocketTestServer::FinishedConnections() const { return impl_->finished; }

void WebSocketTestServer::Stop() { impl_->loop.Stop(); }

}  // namespace freekick::testing
