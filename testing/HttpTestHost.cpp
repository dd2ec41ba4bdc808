#include "testing/HttpTestHost.h"

#include "testing/LoopbackListener.h"

#include <boost/asio/ssl.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>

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

struct HttpTestHost::Impl {
    std::filesystem::path root;
    std::optional<asio::ssl::context> context;
    std::atomic<bool> stopping{false};
    std::atomic<int32_t> failedHandshakes{0};

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::chrono::milliseconds delay{0};
    int32_t failureStatus = 0;
    bool drop = false;
    std::vector<RecordedHttpRequest> requests;
    // Last, so its threads end before the state they use goes.
    LoopbackAcceptLoop loop;

    void ServeConnection(tcp::socket& socket) {
        const int handle = socket.native_handle();
        if (!ServePlainOrTls(socket, context ? &*context : nullptr, [this](auto& stream) { Serve(stream); }))
            ++failedHandshakes;
        ::shutdown(handle, SHUT_RDWR);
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
    impl_->loop.Start([this](tcp::socket& socket) { impl_->ServeConnection(socket); });
}

HttpTestHost::~HttpTestHost() { Stop(); }

uint16_t HttpTestHost::Port() const { return impl_->loop.Port(); }

std::string HttpTestHost::BaseUrl() const {
    return (impl_->context ? "https://localhost:" : "http://127.0.0.1:") + std::to_string(impl_->loop.Port());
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

int32_t HttpTestHost::ConnectionsAccepted() const { return impl_->loop.Accepted(); }
int32_t HttpTestHost::FailedHandshakes() const { return impl_->failedHandshakes; }

void HttpTestHost::Stop() {
    Impl& d = *impl_;
    {
        std::lock_guard lock(d.mutex);
        if (d.stopping.exchange(true)) return;
    }
    d.wake.notify_all();
    d.loop.Stop();
}

}  // namespace freekick::testing
