#pragma once
// Set-up shared by the loopback test peers: a server TLS context from a
// certificate, an acceptor on 127.0.0.1 at a port the OS chooses, and the
// accept loop that gives every connection its own thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>

#include <sys/socket.h>

#include "testing/TestCertificates.h"

namespace freekick::testing {

inline void UseServerCertificate(boost::asio::ssl::context& context, const CertificateFiles& certificate) {
    context.use_certificate_chain_file(certificate.certFile.string());
    context.use_private_key_file(certificate.keyFile.string(), boost::asio::ssl::context::pem);
}

// Returns the port the acceptor now listens on.
inline uint16_t ListenOnLoopback(boost::asio::ip::tcp::acceptor& acceptor) {
    const boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::address_v4::loopback(), 0);
    acceptor.open(endpoint.protocol());
    acceptor.bind(endpoint);
    acceptor.listen();
    return acceptor.local_endpoint().port();
}

// Runs `serve` on the accepted socket itself, or on a TLS stream over it once the server side of
// the handshake is done. False when that handshake failed (serve is not run).
template <class ServeStream>
bool ServePlainOrTls(boost::asio::ip::tcp::socket& socket, boost::asio::ssl::context* tls, ServeStream&& serve) {
    if (tls == nullptr) {
        serve(socket);
        return true;
    }
    boost::asio::ssl::stream<boost::asio::ip::tcp::socket&> stream(socket, *tls);
    boost::system::error_code handshake;
    stream.handshake(boost::asio::ssl::stream_base::server, handshake);
    if (handshake) return false;
    serve(stream);
    return true;
}

// Accepts on a loopback port and runs `serve` for each connection on a thread of its own.
// Stop wakes the accept and every open connection (by shutting the sockets down, which is safe
// from another thread), then joins them. A connection's socket is closed, and its thread joined,
// once its handler has returned: a client that keeps reconnecting must not run the host out of
// descriptors. The close and Stop's shutdowns take the same lock, so a stop never hits a
// descriptor the system has handed out again.
class LoopbackAcceptLoop {
public:
    using Serve = std::function<void(boost::asio::ip::tcp::socket& socket)>;

    LoopbackAcceptLoop() = default;
    ~LoopbackAcceptLoop() { Stop(); }
    LoopbackAcceptLoop(const LoopbackAcceptLoop&) = delete;
    LoopbackAcceptLoop& operator=(const LoopbackAcceptLoop&) = delete;

    // Listens and starts accepting; returns the port.
    uint16_t Start(Serve serve) {
        serve_ = std::move(serve);
        port_ = ListenOnLoopback(acceptor_);
        acceptThread_ = std::thread([this] { Accept(); });
        return port_;
    }

    uint16_t Port() const { return port_; }
    int32_t Accepted() const { return accepted_; }

    void Stop() {
        if (stopping_.exchange(true)) return;
        // Shutting the listening socket down makes the blocked accept fail at once.
        ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
        if (acceptThread_.joinable()) acceptThread_.join();
        std::list<Connection> connections;
        {
            std::lock_guard lock(mutex_);
            for (const Connection& connection : connections_) {
                if (!connection.finished) ::shutdown(connection.handle, SHUT_RDWR);
            }
            connections.swap(connections_);
        }
        for (Connection& connection : connections) connection.thread.join();
        boost::system::error_code ignored;
        acceptor_.close(ignored);
    }

private:
    void Accept() {
        while (!stopping_) {
            auto socket = std::make_shared<boost::asio::ip::tcp::socket>(io_);
            boost::system::error_code error;
            acceptor_.accept(*socket, error);
            if (error || stopping_) return;
            ++accepted_;
            std::lock_guard lock(mutex_);
            ReapFinished();
            // The handle is kept apart from the socket: the handler may close it meanwhile.
            const auto connection = connections_.insert(connections_.end(), Connection{socket->native_handle(), false, {}});
            connection->thread = std::thread([this, socket, connection] {
                serve_(*socket);
                std::lock_guard done(mutex_);
                boost::system::error_code ignored;
                socket->close(ignored);
                connection->finished = true;
            });
        }
    }

    // Under mutex_. A finished thread has nothing left to run but its unlock.
    void ReapFinished() {
        for (auto it = connections_.begin(); it != connections_.end();) {
            if (!it->finished) {
                ++it;
                continue;
            }
            it->thread.join();
            it = connections_.erase(it);
        }
    }

    struct Connection {
        int handle = -1;
        bool finished = false;  // under mutex_; the socket is closed then
        std::thread thread;
    };

    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_{io_};
    Serve serve_;
    uint16_t port_ = 0;
    std::thread acceptThread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int32_t> accepted_{0};
    std::mutex mutex_;
    std::list<Connection> connections_;
};

}  // namespace freekick::testing
