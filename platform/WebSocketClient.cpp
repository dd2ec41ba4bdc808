/*
 * Offers blocking websocket calls on top of asynchronous Beast operations. Each client owns one
 * I/O thread; a caller posts its operation there and waits on a future for the error code. Connect
 * comes first and works once per object; after it, SendBinary and Close share one mutex and
 * Receive has another, so a reader and a writer can overlap. An atomic state decides which calls
 * are allowed, and the first final state reached, Closed or Aborted, stays. Abort sets that state
 * before it breaks the socket, so a call that fails because of it can read the state and tell an
 * abort from a lost connection.
 */
#include "platform/WebSocketClient.h"

#include "platform/TlsClientContext.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <variant>

namespace platform {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

using PlainSocket = websocket::stream<tcp::socket>;
using SecureSocket = websocket::stream<asio::ssl::stream<tcp::socket>>;

struct Address {
    bool secure = false;
    std::string host;
    std::string port;
    std::string target;
};

Address ParseAddress(const std::string& url) {
    Address address;
    std::string rest;
    if (url.rfind("ws://", 0) == 0) {
        rest = url.substr(5);
    } else if (url.rfind("wss://", 0) == 0) {
        address.secure = true;
        rest = url.substr(6);
    } else {
        throw WebSocketError(WebSocketError::Kind::BadAddress, "not a websocket address: " + url);
    }
    const auto slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    address.target = slash == std::string::npos ? "/" : rest.substr(slash);
    const auto colon = authority.rfind(':');
    if (colon != std::string::npos) {
        address.port = authority.substr(colon + 1);
        authority.resize(colon);
        // The length limit comes before std::stoi so that the number always fits an int. "99999"
        // passes the digit test and is then refused as above 65535; "12ab" and an empty port fail
        // here.
        const bool digits = !address.port.empty() && address.port.size() <= 5 &&
                            address.port.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoi(address.port) > 65535) {
            throw WebSocketError(WebSocketError::Kind::BadAddress, "bad port in websocket address: " + url);
        }
    } else {
        address.port = address.secure ? "443" : "80";
    }
    if (authority.empty()) throw WebSocketError(WebSocketError::Kind::BadAddress, "no host in " + url);
    address.host = authority;
    return address;
}

}  // namespace

struct WebSocketClient::Impl {
    // The thread starts in the body, when all members exist; started from the initializer of
    // ioThread it could run before the members declared after it were built.
    explicit Impl(WebSocketSettings s) : settings(std::move(s)) {
        ioThread = std::thread([this] { io.run(); });
    }
    ~Impl() {
        // Dropping the work guard lets run() return once the handlers still outstanding are done.
        // The join must come before the members go, because those handlers use them.
        work.reset();
        ioThread.join();
    }

    WebSocketSettings settings;
    asio::io_context io;
    // Without this guard run() would return at once on an empty queue, and work posted later would
    // never be run.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work{io.get_executor()};
    std::thread ioThread;
    // The secure stream is built from this context and io, so both are declared before the socket
    // and destroyed after it.
    asio::ssl::context context{asio::ssl::context::tls_client};
    // Touched on the I/O thread only, once Connect has created it.
    std::variant<std::monostate, std::unique_ptr<PlainSocket>, std::unique_ptr<SecureSocket>> socket;
    std::optional<tcp::resolver> resolver;

    std::atomic<WebSocketState> state{WebSocketState::None};
    // Held for a whole Receive, since a Beast stream allows just one read at a time; the write
    // side has the same rule and its own mutex.
    std::mutex readMutex;
    std::mutex writeMutex;  // sends and the close frame

    // Runs fn(ws) on the I/O thread and waits for the error code it completes with.
    template <class Start>
    error_code RunOnIo(Start start) {
        std::promise<error_code> promise;
        std::future<error_code> done = promise.get_future();
        // Capturing start and promise by reference works because this frame stays blocked in
        // done.get() until the operation completes. For the same reason start must call complete
        // exactly once on every path, and RunOnIo must not be called from the I/O thread, which
        // would then wait for itself.
        asio::post(io, [this, &start, &promise] {
            auto complete = [&promise](const error_code& error) { promise.set_value(error); };
            std::visit(
                [&](auto& ws) {
                    if constexpr (std::is_same_v<std::decay_t<decltype(ws)>, std::monostate>) {
                        // No socket was ever created, so the waiting caller gets an error instead
                        // of blocking for good.
                        complete(asio::error::not_connected);
                    } else {
                        start(*ws, complete);
                    }
                },
                socket);
        });
        return done.get();
    }

    // On the I/O thread.
    void BreakSocket() {
        // Covers a connect that is still looking up the host, when there is no open socket to
        // close yet.
        if (resolver) resolver->cancel();
        std::visit(
            [](auto& ws) {
                if constexpr (!std::is_same_v<std::decay_t<decltype(ws)>, std::monostate>) {
                    error_code ignored;
                    // Closing the TCP socket makes pending reads, writes and handshakes complete
                    // with an error, which is what wakes the blocked callers. Errors are dropped
                    // because the socket may be unconnected or already closed.
                    boost::beast::get_lowest_layer(*ws).shutdown(tcp::socket::shutdown_both, ignored);
                    boost::beast::get_lowest_layer(*ws).close(ignored);
                }
            },
            socket);
    }

    // Null for a plain socket or before one exists; the TLS stream is the layer just below the
    // websocket.
    SSL* Ssl() {
        auto* secure = std::get_if<std::unique_ptr<SecureSocket>>(&socket);
        return secure != nullptr ? (*secure)->next_layer().native_handle() : nullptr;
    }

    // Moves to a final state unless one was already reached.
    void Finish(WebSocketState final) {
        // A failed exchange reloads current, so the loop ends either with the new state stored or
        // on a final state set by another thread. If Abort has stored Aborted, a later
        // Finish(Closed) changes nothing.
        WebSocketState current = state;
        while (current != WebSocketState::Closed && current != WebSocketState::Aborted &&
               !state.compare_exchange_weak(current, final)) {
        }
    }
};

WebSocketClient::WebSocketClient(WebSocketSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}

WebSocketClient::~WebSocketClient() { Abort(); }

WebSocketState WebSocketClient::State() const { return impl_->state; }

void WebSocketClient::Connect(const std::string& url, std::stop_token cancel) {
    Impl& d = *impl_;
    // Parsed before the state is touched, so a bad address leaves the client in None and Connect
    // can be called again.
    const Address address = ParseAddress(url);
    WebSocketState expected = WebSocketState::None;
    // Only one caller can move None to Connecting; a second Connect, even after a failure, ends
    // here.
    if (!d.state.compare_exchange_strong(expected, WebSocketState::Connecting)) {
        throw WebSocketError(WebSocketError::Kind::InvalidState, "websocket already used; open a new one");
    }
    const std::string where = address.host + ":" + address.port;
    // Settles the final state and hands back the error for the caller to throw: Aborted for a
    // cancel, Closed for the other kinds, unless a final state is already there.
    auto fail = [&d](WebSocketError::Kind kind, const std::string& message) {
        d.Finish(kind == WebSocketError::Kind::Cancelled ? WebSocketState::Aborted : WebSocketState::Closed);
        return WebSocketError(kind, message);
    };

    // Stages, timer and socket live on the I/O thread; this thread only waits.
    enum class Stage { Resolve, Connect, Tls, Upgrade };
    struct Progress {
        Stage stage = Stage::Resolve;
        bool timedOut = false;
        bool finished = false;
    };
    // Shared with the handlers because the cancelled timer's handler can still be queued when the
    // result is delivered, so the flags must not depend on this frame.
    auto progress = std::make_shared<Progress>();
    std::promise<error_code> promise;
    std::future<error_code> done = promise.get_future();
    asio::steady_timer timer(d.io);
    std::optional<std::string> setupError;

    asio::post(d.io, [&] {
        try {
            if (address.secure) {
                ConfigureTlsClientContext(d.context, d.settings.extraCaFile);
                auto ws = std::make_unique<SecureSocket>(d.io, d.context);
                SetTlsPeerHost(ws->next_layer().native_handle(), address.host);
                d.socket = std::move(ws);
            } else {
                d.socket = std::make_unique<PlainSocket>(d.io);
            }
        } catch (const std::exception& e) {
            // An exception must not escape into run() on the I/O thread. The text is stored before
            // set_value, so the waiting thread sees it once the future is ready.
            setupError = e.what();
            promise.set_value(asio::error::invalid_argument);
            return;
        }
        d.resolver.emplace(d.io);
        auto finish = [&promise, &timer, progress](const error_code& error) {
            // Cancelling can't recall a timer handler that is already queued with success, so the
            // flag is set first and that handler then returns without breaking the new connection.
            progress->finished = true;
            timer.cancel();
            promise.set_value(error);
        };
        timer.expires_after(d.settings.connectTimeout);
        timer.async_wait([&d, progress](const error_code& error) {
            if (error || progress->finished) return;
            progress->timedOut = true;
            // The timer doesn't deliver a result itself. Breaking the socket makes the current
            // stage fail, that stage calls finish, and timedOut then explains the error.
            d.BreakSocket();
        });
        d.resolver->async_resolve(address.host, address.port, [&, finish](const error_code& error,
                                                                          tcp::resolver::results_type hosts) {
            if (error) return finish(error);
            progress->stage = Stage::Connect;
            std::visit(
                [&, finish, hosts](auto& ws) {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(ws)>, std::monostate>) {
                        auto* socket = ws.get();
                        // The last step for both kinds of socket: the plain one gets here straight
                        // after TCP connects, the secure one after its TLS handshake. "host:port"
                        // goes out as the Host header and the target as the request path.
                        auto upgrade = [&, socket, finish] {
                            progress->stage = Stage::Upgrade;
                            socket->async_handshake(where, address.target, finish);
                        };
                        asio::async_connect(
                            boost::beast::get_lowest_layer(*socket), hosts,
                            [&, socket, finish, upgrade](const error_code& error, const tcp::endpoint&) {
                                if (error) return finish(error);
                                if constexpr (std::is_same_v<std::decay_t<decltype(*socket)>, SecureSocket>) {
                                    progress->stage = Stage::Tls;
                                    socket->next_layer().async_handshake(
                                        asio::ssl::stream_base::client, [finish, upgrade](const error_code& error) {
                                            if (error) return finish(error);
                                            upgrade();
                                        });
                                } else {
                                    upgrade();
                                }
                            });
                    }
                },
                d.socket);
        });
    });

    error_code error;
    {
        // If stop was already requested, the callback runs right here; its BreakSocket is queued
        // behind the set-up posted above and so finds the socket. Leaving the scope waits for a
        // callback running on another thread, so Abort is over before the outcome is judged.
        std::stop_callback onCancel(cancel, [this] { Abort(); });
        error = done.get();
    }
    // The timer must not outlive this frame with a pending wait.
    std::promise<void> timerGone;
    asio::post(d.io, [&] {
        timer.cancel();
        // The resolver is dropped on the I/O thread because BreakSocket reads it there.
        d.resolver.reset();
        timerGone.set_value();
    });
    timerGone.get_future().wait();

    if (setupError) throw fail(WebSocketError::Kind::ConnectFailed, "websocket set-up failed: " + *setupError);
    if (!error && d.state == WebSocketState::Connecting) {
        WebSocketState connecting = WebSocketState::Connecting;
        // An Abort can slip in after the check above. The exchange then fails and the code falls
        // through to the cancelled case rather than reporting an open socket.
        if (d.state.compare_exchange_strong(connecting, WebSocketState::Open)) return;
    }
    // Tested before the timeout and the raw error, since a cancel also shows up as a failed stage
    // and would otherwise be reported as ConnectFailed.
    if (d.state == WebSocketState::Aborted || cancel.stop_requested()) {
        throw fail(WebSocketError::Kind::Cancelled, "websocket connect to " + where + " cancelled");
    }
    if (progress->timedOut) throw fail(WebSocketError::Kind::TimedOut, "websocket connect to " + where + " timed out");
    SSL* ssl = d.Ssl();
    // The stage is compared first: Tls is reached only with a secure socket, so ssl is not null
    // when it is examined.
    if (progress->stage == Stage::Tls && IsCertificateRejected(ssl)) {
        throw fail(WebSocketError::Kind::CertificateRejected,
                   "websocket TLS handshake with " + where + " failed: " + DescribeTlsFailure(ssl, error));
    }
    throw fail(WebSocketError::Kind::ConnectFailed, "websocket connect to " + where + " failed: " + error.message());
}

void WebSocketClient::SendBinary(std::span<const uint8_t> message) {
    Impl& d = *impl_;
    // Taken before the state is read, so a Close on another thread either waits for this message
    // or has already moved the state and makes the send throw.
    std::lock_guard lock(d.writeMutex);
    const WebSocketState state = d.state;
    if (state == WebSocketState::Aborted) throw WebSocketError(WebSocketError::Kind::Cancelled, "websocket aborted");
    if (state != WebSocketState::Open && state != WebSocketState::CloseReceived) {
        throw WebSocketError(WebSocketError::Kind::InvalidState, "websocket is not open for sending");
    }
    // The bytes are not copied; the caller's span must stay valid until this returns, which the
    // blocking wait ensures as long as nobody else changes it.
    const error_code error = d.RunOnIo([message](auto& ws, auto complete) {
        ws.binary(true);
        ws.async_write(asio::buffer(message.data(), message.size()),
                       [complete](const error_code& error, std::size_t) { complete(error); });
    });
    if (error) {
        // Read before Finish, which sets Aborted itself and would make every failure look like a
        // cancel.
        const bool aborted = d.state == WebSocketState::Aborted;
        d.Finish(WebSocketState::Aborted);
        throw WebSocketError(aborted ? WebSocketError::Kind::Cancelled : WebSocketError::Kind::ConnectionLost,
                             "websocket send failed: " + error.message());
    }
}

WebSocketReceiveResult WebSocketClient::Receive(std::span<uint8_t> buffer) {
    Impl& d = *impl_;
    if (buffer.empty()) throw WebSocketError(WebSocketError::Kind::InvalidState, "websocket receive needs room");
    std::lock_guard lock(d.readMutex);
    const WebSocketState state = d.state;
    if (state == WebSocketState::Aborted) throw WebSocketError(WebSocketError::Kind::Cancelled, "websocket aborted");
    // CloseSent is allowed, so a reader can still come in while Close waits for the peer and gets
    // a Close result.
    if (state != WebSocketState::Open && state != WebSocketState::CloseSent) {
        throw WebSocketError(WebSocketError::Kind::InvalidState, "websocket is not open for receiving");
    }
    WebSocketReceiveResult result;
    const error_code error = d.RunOnIo([&result, buffer](auto& ws, auto complete) {
        ws.async_read_some(asio::buffer(buffer.data(), buffer.size()),
                           [&ws, &result, complete](const error_code& error, std::size_t count) {
                               result.count = count;
                               result.endOfMessage = ws.is_message_done();
                               result.type = ws.got_text() ? WebSocketMessageType::Text : WebSocketMessageType::Binary;
                               // The reason is filled in when the peer's close frame has been
                               // read; it is copied here, on the I/O thread, along with the rest
                               // of the result.
                               const websocket::close_reason& reason = ws.reason();
                               result.closeStatus = reason.code;
                               result.closeDescription = std::string(reason.reason.data(), reason.reason.size());
                               complete(error);
                           });
    });
    if (!error) return result;
    // Read again because the state may have changed during the wait: a Close on another thread can
    // have set CloseSent or already finished with Closed.
    const WebSocketState now = d.state;
    const bool closingOurselves = now == WebSocketState::CloseSent || now == WebSocketState::Closed;
    if (error == websocket::error::closed || closingOurselves) {
        // The peer's close frame (Beast has already answered it), or our own Close taking over the
        // read of the peer's answer: either way the socket is closing, not broken.
        if (!closingOurselves) d.Finish(WebSocketState::Closed);
        // A close carries no message bytes. Ending the message as well lets a loop that reads
        // until endOfMessage stop here.
        result.count = 0;
        result.endOfMessage = true;
        result.type = WebSocketMessageType::Close;
        if (result.closeStatus == 0) result.closeStatus = websocket::close_code::no_status;
        return result;
    }
    const bool aborted = d.state == WebSocketState::Aborted;
    d.Finish(WebSocketState::Aborted);
    throw WebSocketError(aborted ? WebSocketError::Kind::Cancelled : WebSocketError::Kind::ConnectionLost,
                         "websocket receive failed: " + error.message());
}

void WebSocketClient::Close(uint16_t status, const std::string& description) {
    Impl& d = *impl_;
    std::lock_guard lock(d.writeMutex);
    WebSocketState open = WebSocketState::Open;
    // Under the write mutex no send is in progress, and the exchange lets one Close through; later
    // sends and closes find the state changed and throw InvalidState.
    if (!d.state.compare_exchange_strong(open, WebSocketState::CloseSent)) {
        throw WebSocketError(WebSocketError::Kind::InvalidState, "websocket is not open for closing");
    }
    asio::steady_timer timer(d.io);
    const error_code error = d.RunOnIo([&d, &timer, status, &description](auto& ws, auto complete) {
        timer.expires_after(d.settings.closeTimeout);
        timer.async_wait([&d](const error_code& error) {
            // Breaking the socket makes async_close complete with an error, so RunOnIo returns and
            // Close throws ConnectionLost.
            if (!error) d.BreakSocket();  // the peer never answered
        });
        websocket::close_reason reason;
        reason.code = status;
        // A close frame carries at most 123 bytes of description; cut on a character boundary.
        std::size_t length = std::min(description.size(), reason.reason.max_size());
        while (length < description.size() && length > 0 &&
               (static_cast<unsigned char>(description[length]) & 0xC0) == 0x80) {
            --length;
        }
        reason.reason.assign(description.data(), length);
        ws.async_close(reason, [&timer, complete](const error_code& error) {
            timer.cancel();
            complete(error);
        });
    });
    // Let the cancelled timer's handler run before the timer goes.
    std::promise<void> settled;
    asio::post(d.io, [&settled] { settled.set_value(); });
    settled.get_future().wait();
    if (error) {
        d.Finish(WebSocketState::Aborted);
        throw WebSocketError(WebSocketError::Kind::ConnectionLost, "websocket close failed: " + error.message());
    }
    d.Finish(WebSocketState::Closed);
}

void WebSocketClient::Abort() {
    Impl& d = *impl_;
    // The state changes before the socket breaks, so a call woken by the break already sees
    // Aborted and reports Cancelled.
    WebSocketState current = d.state;
    while (current != WebSocketState::Closed && current != WebSocketState::Aborted &&
           !d.state.compare_exchange_weak(current, WebSocketState::Aborted)) {
    }
    // Posted without waiting, so Abort itself never blocks on the network. The reference to Impl
    // stays good because its destructor joins the I/O thread after the queued handlers have run. A
    // client that is already Closed gets its socket closed too.
    asio::post(d.io, [&d] { d.BreakSocket(); });
}

}  // namespace platform
