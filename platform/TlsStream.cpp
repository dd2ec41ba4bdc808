/*
 * Gives callers blocking connect, read and write on top of asynchronous TLS operations. The
 * calling thread posts work to a private I/O thread and waits on a future that the completion
 * handler fulfils, so the socket and TLS state are used by one thread while the stream runs.
 * Shutdown sets flags and posts the break of the connection, which makes pending operations
 * complete with an error; Close then waits for the reader and writer to leave before it joins the
 * thread. A stream makes one connection attempt in its life.
 */
#include "platform/TlsStream.h"

#include "platform/TlsClientContext.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <atomic>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using boost::system::error_code;

namespace {

// State of one connection attempt. The handlers share ownership of it, so one that completes late
// still finds a live object.
struct ConnectOp {
    // The stage reached decides how a failure is reported: an error before Handshake counts as
    // ConnectFailed.
    enum class Stage { Resolve, Connect, Handshake };
    explicit ConnectOp(asio::io_context& io) : resolver(io), timer(io) {}
    tcp::resolver resolver;
    asio::steady_timer timer;
    Stage stage = Stage::Resolve;
    bool timedOut = false;
    // Guards the promise, since setting its value a second time would throw.
    bool finished = false;
    std::promise<error_code> done;
};

}  // namespace

struct TlsStream::Impl {
    explicit Impl(TlsStreamSettings s) : settings(std::move(s)) {}

    TlsStreamSettings settings;
    // Members are destroyed in reverse order, so the stream and the pending attempt, declared
    // later, go before the io_context and TLS context they use.
    asio::io_context io;
    // Keeps io.run() from returning while no operation is pending, for example between two reads.
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::thread ioThread;
    asio::ssl::context context{asio::ssl::context::tls_client};
    std::unique_ptr<asio::ssl::stream<tcp::socket>> stream;
    std::shared_ptr<ConnectOp> pendingConnect;  // touched on the I/O thread only

    std::mutex readMutex;   // one reader at a time
    std::mutex writeMutex;  // one writer at a time
    std::mutex closeMutex;
    bool ioRunning = false;  // guarded by readMutex and writeMutex together
    std::atomic<bool> connectStarted{false};
    std::atomic<bool> open{false};
    std::atomic<bool> shutDown{false};

    void StartIoThread() {
        work.emplace(io.get_executor());
        ioThread = std::thread([this] { io.run(); });
        std::scoped_lock lock(readMutex, writeMutex);
        ioRunning = true;
    }

    void StopIoThread() {
        // Holding both mutexes means no read or write is still waiting on the I/O thread. The
        // connection must be broken first, or this would wait for as long as a blocked reader
        // does.
        std::scoped_lock lock(readMutex, writeMutex);
        ioRunning = false;
        // With the guard gone, run() returns once the handlers already queued have finished, so a
        // break posted earlier still runs before the join ends.
        work.reset();
        if (ioThread.joinable()) ioThread.join();
    }

    // Runs on the I/O thread.
    void BreakConnection() {
        if (pendingConnect) {
            pendingConnect->resolver.cancel();
            pendingConnect->timer.cancel();
        }
        if (stream) {
            // The socket may not be connected, or may already be closed, so errors from either
            // call carry no news.
            error_code ignored;
            stream->lowest_layer().shutdown(tcp::socket::shutdown_both, ignored);
            stream->lowest_layer().close(ignored);
        }
    }

    TlsError TransferError(const error_code& error, const char* what) const {
        // Checked first because breaking the connection ourselves also produces transport errors,
        // which would otherwise be blamed on the server.
        if (shutDown) return TlsError(TlsError::Kind::Closed, std::string("TLS stream closed during ") + what);
        if (error == asio::error::eof || error == asio::ssl::error::stream_truncated) {
            return TlsError(TlsError::Kind::ConnectionLost, "TLS connection closed by the server");
        }
        return TlsError(TlsError::Kind::ConnectionLost,
                        std::string("TLS connection lost during ") + what + ": " + error.message());
    }
};

TlsStream::TlsStream(TlsStreamSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {}

TlsStream::~TlsStream() { Close(); }

void TlsStream::Connect(const std::string& host, uint16_t port) {
    Impl& d = *impl_;
    // The flag is never cleared, so a second call fails even when the first one did, and the
    // caller needs a new stream.
    if (d.connectStarted.exchange(true)) {
        throw TlsError(TlsError::Kind::Closed, "TLS stream already used; open a new one");
    }
    const std::string where = host + ":" + std::to_string(port);
    try {
        // A TLS stream takes settings such as the verify mode from its context when it is created,
        // so the context must be complete before the next line.
        ConfigureTlsClientContext(d.context, d.settings.extraCaFile);
        d.stream = std::make_unique<asio::ssl::stream<tcp::socket>>(d.io, d.context);
        SetTlsPeerHost(d.stream->native_handle(), host);
    } catch (const std::exception& e) {
        throw TlsError(TlsError::Kind::HandshakeFailed, e.what());
    }

    auto op = std::make_shared<ConnectOp>(d.io);
    std::future<error_code> done = op->done.get_future();
    d.StartIoThread();
    asio::post(d.io, [&d, op, host, port] {
        auto finish = [op](const error_code& error) {
            if (op->finished) return;
            op->finished = true;
            op->timer.cancel();
            op->done.set_value(error);
        };
        // Shutdown may have come before this handler ran; starting the attempt now would miss its
        // break.
        if (d.shutDown) {
            finish(asio::error::operation_aborted);
            return;
        }
        d.pendingConnect = op;
        // One timer covers lookup, TCP connect and handshake together, so the time-out limits
        // their sum and not each step.
        op->timer.expires_after(d.settings.connectTimeout);
        op->timer.async_wait([&d, op](const error_code& error) {
            // An error here means the timer was cancelled, as happens when the attempt finishes.
            if (error || op->finished) return;
            // Recorded before the break, because the aborted operation itself does not report that
            // time ran out.
            op->timedOut = true;
            d.BreakConnection();
        });
        // Each step starts the next from its handler, and any error goes straight to finish with
        // the stage left where it failed.
        op->resolver.async_resolve(
            host, std::to_string(port), [&d, op, finish](const error_code& error, tcp::resolver::results_type hosts) {
                if (error) return finish(error);
                op->stage = ConnectOp::Stage::Connect;
                asio::async_connect(d.stream->lowest_layer(), hosts,
                                    [&d, op, finish](const error_code& error, const tcp::endpoint&) {
                                        if (error) return finish(error);
                                        op->stage = ConnectOp::Stage::Handshake;
                                        d.stream->async_handshake(asio::ssl::stream_base::client,
                                                                  [finish](const error_code& error) { finish(error); });
                                    });
            });
    });

    const error_code error = done.get();
    // The field belongs to the I/O thread, so even clearing it is posted.
    asio::post(d.io, [&d] { d.pendingConnect.reset(); });
    if (!error && !d.shutDown) {
        d.open = true;
        return;
    }
    SSL* ssl = d.stream->native_handle();
    // The failure is built before Close, which sets shutDown and would make every failure look
    // like a cancellation.
    std::optional<TlsError> failure;
    // Cancellation and time-out are tested before the stage, because both end the current step
    // with an error that says nothing of the cause.
    if (d.shutDown) {
        failure.emplace(TlsError::Kind::Closed, "TLS connect to " + where + " cancelled");
    } else if (op->timedOut) {
        failure.emplace(TlsError::Kind::TimedOut, "TLS connect to " + where + " timed out");
    } else if (op->stage != ConnectOp::Stage::Handshake) {
        failure.emplace(TlsError::Kind::ConnectFailed, "cannot connect to " + where + ": " + error.message());
    } else if (IsCertificateRejected(ssl)) {
        failure.emplace(TlsError::Kind::CertificateRejected,
                        "TLS handshake with " + where + " failed: " + DescribeTlsFailure(ssl, error));
    } else {
        failure.emplace(TlsError::Kind::HandshakeFailed,
                        "TLS handshake with " + where + " failed: " + DescribeTlsFailure(ssl, error));
    }
    Close();
    throw *failure;
}

void TlsStream::ReadExactly(std::span<uint8_t> buffer) {
    Impl& d = *impl_;
    // Held until the read completes, which keeps two readers from mixing their bytes and holds off
    // StopIoThread.
    std::lock_guard lock(d.readMutex);
    if (!d.ioRunning || !d.open || d.shutDown) throw TlsError(TlsError::Kind::Closed, "TLS stream is not open");
    // Placed after the open check, so an empty read on a closed stream still throws.
    if (buffer.empty()) return;
    std::promise<error_code> promise;
    std::future<error_code> done = promise.get_future();
    // The handler uses the caller's buffer and the promise on this stack frame, so the function
    // must not return before done.get() does.
    asio::post(d.io, [&d, buffer, &promise] {
        asio::async_read(*d.stream, asio::buffer(buffer.data(), buffer.size()),
                         [&promise](const error_code& error, std::size_t) { promise.set_value(error); });
    });
    const error_code error = done.get();
    if (error) throw d.TransferError(error, "read");
}

std::vector<uint8_t> TlsStream::ReadExactly(std::size_t count) {
    std::vector<uint8_t> data(count);
    ReadExactly(std::span<uint8_t>(data));
    return data;
}

void TlsStream::WriteAll(std::span<const uint8_t> data) {
    Impl& d = *impl_;
    // Separate from the read mutex, so a writer can go ahead while a reader is blocked.
    std::lock_guard lock(d.writeMutex);
    if (!d.ioRunning || !d.open || d.shutDown) throw TlsError(TlsError::Kind::Closed, "TLS stream is not open");
    if (data.empty()) return;
    std::promise<error_code> promise;
    std::future<error_code> done = promise.get_future();
    // The data is not copied, so the caller must leave it unchanged until the call returns.
    asio::post(d.io, [&d, data, &promise] {
        asio::async_write(*d.stream, asio::buffer(data.data(), data.size()),
                          [&promise](const error_code& error, std::size_t) { promise.set_value(error); });
    });
    const error_code error = done.get();
    if (error) throw d.TransferError(error, "write");
}

void TlsStream::Shutdown() {
    Impl& d = *impl_;
    // The flags are set before the break is posted, so an operation woken by it finds shutDown set
    // and reports Closed.
    d.shutDown = true;
    d.open = false;
    asio::post(d.io, [&d] { d.BreakConnection(); });
}

void TlsStream::Close() {
    Impl& d = *impl_;
    // Lets concurrent calls take turns; a later one finds the thread no longer joinable and skips
    // the join, as the destructor does after an explicit Close.
    std::lock_guard lock(d.closeMutex);
    Shutdown();
    d.StopIoThread();
}

// Both flags are needed: Connect may set open just after a Shutdown has cleared it, but shutDown
// is never reset.
bool TlsStream::IsOpen() const { return impl_->open && !impl_->shutDown; }

}  // namespace platform
