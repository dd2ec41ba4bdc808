#include "testing/HttpTestHost.h"

#include "testing/LoopbackListener.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <list>
#include <mutex>
#include <sstream>
#include <thread>

namespace freekick::testing {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

std::optional<std::string> RecordedHttpRequest::Header(const std::string& name) const {
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    for (const auto& [key, value] : headers) {
        if (lower(key) == lower(name)) return value;
    }
    return std::nullopt;
}

namespace {

struct Connection {
    Connection(asio::io_context& io, asio::ssl::context* context) : socket(io) {
        if (context != nullptr) tls = std::make_unique<asio::ssl::stream<tcp::socket&>>(socket, *context);
    }
    tcp::socket socket;
    std::unique_ptr<asio::ssl::stream<tcp::socket&>> tls;
    int nativeHandle = -1;
};

}  // namespace

struct HttpTestHost::Impl {
    std::filesystem::path root;
    asio::io_context io;
    std::optional<asio::ssl::context> context;
    tcp::acceptor acceptor{io};
    uint16_t port = 0;
    std::thread acceptThread;
    std::atomic<bool> stopping{false};
    std::atomic<int32_t> accepted{0};
    std::atomic<int32_t> failedHandshakes{0};

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::chrono::milliseconds delay{0};
    int32_t failureStatus = 0;
    bool drop = false;
    std::vector<RecordedHttpRequest> requests;
    std::list<std::shared_ptr<Connection>> connections;
    std::list<std::thread> threads;

    void AcceptLoop() {
        while (!stopping) {
            auto connection = std::make_shared<Connection>(io, context ? &*context : nullptr);
            boost::system::error_code error;
            acceptor.accept(connection->socket, error);
            if (error || stopping) return;
            ++accepted;
            connection->nativeHandle = connection->socket.native_handle();
            std::lock_guard lock(mutex);
            connections.push_back(connection);
            threads.emplace_back([this, connection] {
                if (connection->tls) {
                    boost::system::error_code handshake;
                    connection->tls->handshake(asio::ssl::stream_base::server, handshake);
                    if (handshake) {
                        ++failedHandshakes;
                    } else {
                        Serve(*connection->tls);
                    }
                } else {
                    Serve(connection->socket);
                }
                ::shutdown(connection->nativeHandle, SHUT_RDWR);
            });
        }
    }

    // The file below the root that a target names, or nothing when it names none or leaves the root.
    std::optional<std::filesystem::path> FileFor(const std::string& target) const {
        std::string path = target.substr(0, target.find('?'));
        std::filesystem::path relative = std::filesystem::path(path).relative_path().lexically_normal();
        if (relative.empty() || *relative.begin() == "..") return std::nullopt;
        std::filesystem::path file = root / relative;
        if (!std::filesystem::is_regular_file(file)) return std::nullopt;
        return file;
    }

    template <class Stream>
    void Serve(Stream& stream) {
        boost::beast::flat_buffer buffer;
        while (!stopping) {
            http::request<http::string_body> request;
            boost::system::error_code error;
            http::read(stream, buffer, request, error);
            if (error) return;

            RecordedHttpRequest record{std::string(request.method_string()), std::string(request.target()), {},
                                       request.body()};
            for (const auto& field : request) {
                record.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
            }
            int32_t failWith = 0;
            {
                std::unique_lock lock(mutex);
                requests.push_back(record);
                if (drop) return;
                wake.wait_for(lock, delay, [this] { return stopping.load(); });
                if (stopping) return;
                failWith = failureStatus;
            }

            http::response<http::string_body> response;
            response.version(request.version());
            response.keep_alive(request.keep_alive());
            response.set(http::field::server, "freekick-test-host");
            std::optional<std::filesystem::path> file;
            if (failWith != 0) {
                response.result(static_cast<unsigned>(failWith));
                response.body() = "failed on purpose";
            } else if (request.method() == http::verb::post) {
                response.result(http::status::ok);
                response.body() = "ok";
            } else if (request.method() != http::verb::get && request.method() != http::verb::head) {
                response.result(http::status::method_not_allowed);
            } else if ((file = FileFor(record.target))) {
                std::ifstream in(*file, std::ios::binary);
                std::ostringstream content;
                content << in.rdbuf();
                response.result(http::status::ok);
                response.body() = content.str();
            } else {
                response.result(http::status::not_found);
                response.body() = "not found";
            }
            response.prepare_payload();
            if (request.method() == http::verb::head) {
                // Same headers as a GET, no body.
                http::response<http::empty_body> head(response.base());
                http::write(stream, head, error);
            } else {
                http::write(stream, response, error);
            }
            if (error || !request.keep_alive()) return;
        }
    }
};

HttpTestHost::HttpTestHost(std::filesystem::path root, std::optional<CertificateFiles> tls)
    : impl_(std::make_unique<Impl>()) {
    impl_->root = std::move(root);
    if (tls) {
        impl_->context.emplace(asio::ssl::context::tls_server);
        UseServerCertificate(*impl_->context, *tls);
    }
    impl_->port = ListenOnLoopback(impl_->acceptor);
    impl_->acceptThread = std::thread([this] { impl_->AcceptLoop(); });
}

HttpTestHost::~HttpTestHost() { Stop(); }

uint16_t HttpTestHost::Port() const { return impl_->port; }

std::string HttpTestHost::BaseUrl() const {
    return (impl_->context ? "https://localhost:" : "http://127.0.0.1:") + std::to_string(impl_->port);
}

void HttpTestHost::SetDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(impl_->mutex);
    impl_->delay = delay;
}

void HttpTestHost::SetFailureStatus(int32_t status) {
    std::lock_guard lock(impl_->mutex);
    impl_->failureStatus = status;
}

void HttpTestHost::SetDropConnections(bool drop) {
    std::lock_guard lock(impl_->mutex);
    impl_->drop = drop;
}

std::vector<RecordedHttpRequest> HttpTestHost::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::vector<RecordedHttpRequest> HttpTestHost::Posts() const {
    std::vector<RecordedHttpRequest> posts;
    for (auto& r : Requests()) {
        if (r.method == "POST") posts.push_back(std::move(r));
    }
    return posts;
}

int32_t HttpTestHost::ConnectionsAccepted() const { return impl_->accepted; }
int32_t HttpTestHost::FailedHandshakes() const { return impl_->failedHandshakes; }

void HttpTestHost::Stop() {
    Impl& d = *impl_;
    {
        std::lock_guard lock(d.mutex);
        if (d.stopping.exchange(true)) return;
    }
    d.wake.notify_all();
    ::shutdown(d.acceptor.native_handle(), SHUT_RDWR);
    if (d.acceptThread.joinable()) d.acceptThread.join();
    std::list<std::thread> threads;
    {
        std::lock_guard lock(d.mutex);
        for (auto& connection : d.connections) ::shutdown(connection->nativeHandle, SHUT_RDWR);
        threads.swap(d.threads);
    }
    for (auto& thread : threads) thread.join();
    boost::system::error_code ignored;
    d.acceptor.close(ignored);
}

}  // namespace freekick::testing
