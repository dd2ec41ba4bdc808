/*
 * Serves HTTP from inside the test process so that client code can be run against a real socket.
 * The accept loop hands each connection to ServeConnection, which lets Serve read requests one
 * after another, over TLS when a certificate was given. Serve records each request, copies the
 * rules that apply to it under the mutex, and writes the answer with the mutex released. The
 * setters change those rules from the test's thread, and one condition variable ends delays and
 * chunk waits, on a cue or on Stop.
 */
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
#include <map>
#include <mutex>
#include <sstream>

namespace freekick::testing {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

std::optional<std::string> RecordedHttpRequest::Header(const std::string& name) const {
    // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
    // char above 127 can be. When a header was sent twice, the first one is returned.
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        return s;
    };
    for (const auto& [key, value] : headers) {
        if (lower(key) == lower(name)) return value;
    }
    return std::nullopt;
}

// State shared by the test's thread and the connection threads. The mutex guards the rules and the
// recorded requests; root and context are read without it, so they are set before the loop starts.
struct HttpTestHost::Impl {
    std::filesystem::path root;
    std::optional<asio::ssl::context> context;
    std::atomic<bool> stopping{false};
    std::atomic<int32_t> failedHandshakes{0};

    mutable std::mutex mutex;
    // Shared by delayed requests and cued chunks, so notifiers wake all waiters and each waiter
    // tests its own condition again.
    std::condition_variable wake;
    std::chrono::milliseconds delay{0};
    // Empty matches every path, so a delay without a prefix holds all requests.
    std::string delayPrefix;
    int32_t failureStatus = 0;
    bool drop = false;
    std::map<std::string, std::pair<int32_t, std::string>> redirects;  // path -> status, location
    std::vector<std::pair<std::string, std::string>> postAnswers;      // path prefix -> body
    std::function<std::string(const RecordedHttpRequest&)> postResponder;
    std::function<HttpFault(const RecordedHttpRequest&)> faultPicker;
    size_t chunkBytes = 0;
    bool chunksOnCue = false;
    // Pieces that may still go out, counted for the whole host and not per connection. Unspent
    // ones stay for later bodies.
    int32_t chunkCredits = 0;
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
        // relative_path drops the leading slash; joined to root as an absolute path it would
        // replace root altogether. After normalising, ".." can stand only at the front, so testing
        // the first element is enough: "/a/../../private.txt" becomes "../private.txt" and is
        // refused, while "/" becomes empty.
        std::filesystem::path relative = std::filesystem::path(path).relative_path().lexically_normal();
        if (relative.empty() || *relative.begin() == "..") return std::nullopt;
        std::filesystem::path file = root / relative;
        if (!std::filesystem::is_regular_file(file)) return std::nullopt;
        return file;
    }

    // Sends the answer's body in chunks, each on its cue when cues are on; false when the
    // connection is to end.
    template <class Stream>
    bool WriteChunked(Stream& stream, const http::response<http::string_body>& whole, size_t pieceBytes);

    // Answers requests until the client closes, a write fails, keep-alive is off or the host
    // stops. Each return ends the connection; what follows it is left to ServeConnection.
    template <class Stream>
    void Serve(Stream& stream) {
        // Lives across the loop because a read may take in bytes of the next request, which the
        // next turn then needs.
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
            const std::string path = record.target.substr(0, record.target.find('?'));
            int32_t failWith = 0;
            std::optional<std::pair<int32_t, std::string>> redirect;
            size_t chunked = 0;
            std::string postBody = "ok";
            std::function<std::string(const RecordedHttpRequest&)> responder;
            HttpFault fault;
            {
                std::unique_lock lock(mutex);
                // Recorded before any drop or wait, so a test can see a request that never gets an
                // answer.
                requests.push_back(record);
                if (drop) return;
                if (faultPicker) {
                    // Copied because SetFaultPicker may replace the member while the lock is open.
                    // The lock is not recursive, so holding it here would deadlock a picker that
                    // calls the host's own methods.
                    const auto picker = faultPicker;
                    lock.unlock();
                    fault = picker(record);
                    lock.lock();
                }
                if (fault.drop) return;
                // Waiting releases the mutex, so setters and other connections go on. This wait
                // and the one below add up: 200 ms from the picker and 300 ms from the rule make
                // 500 ms. The rules after the waits are read late, so a failure status set during
                // a wait still applies to this request.
                if (fault.delay.count() > 0) wake.wait_for(lock, fault.delay, [this] { return stopping.load(); });
                const bool withQuery = delayPrefix.find('?') != std::string::npos;
                // rfind with position 0 tests only the start, which makes it a "starts with".
                if ((withQuery ? record.target : path).rfind(delayPrefix, 0) == 0) wake.wait_for(lock, delay, [this] { return stopping.load(); });
                if (stopping) return;
                failWith = fault.status != 0 ? fault.status : failureStatus;
                if (auto it = redirects.find(path); it != redirects.end()) redirect = it->second;
                chunked = chunkBytes;
                // No break, so a later rule overwrites an earlier one: with "/a" added first and
                // "/a/b" second, "/a/b" gets the second body; added the other way round, it gets
                // the first.
                for (const auto& [prefix, body] : postAnswers) {
                    if (path.rfind(prefix, 0) == 0) postBody = body;
                }
                responder = postResponder;
            }
            // Runs after the waits and even when a failure status or redirect is about to win, in
            // which case its body goes unused.
            if (responder && request.method() == http::verb::post) postBody = responder(record);

            http::response<http::string_body> response;
            response.version(request.version());
            response.keep_alive(request.keep_alive());
            response.set(http::field::server, "freekick-test-host");
            std::optional<std::filesystem::path> file;
            // The order sets the precedence: a failure status beats a redirect, and both beat the
            // method and file rules.
            if (failWith != 0) {
                response.result(static_cast<unsigned>(failWith));
                // These statuses carry no body.
                if (failWith >= 200 && failWith != 204 && failWith != 304) response.body() = "failed on purpose";
            } else if (redirect) {
                response.result(static_cast<unsigned>(redirect->first));
                response.set(http::field::location, redirect->second);
            } else if (request.method() == http::verb::post) {
                response.result(http::status::ok);
                response.body() = postBody;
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
            // `file` is set only when the file branch was reached, so failures, redirects and POST
            // answers are never chunked.
            if (chunked > 0 && file && request.method() == http::verb::get) {
                if (!WriteChunked(stream, response, chunked) || !request.keep_alive()) return;
                continue;
            }
            // Sets Content-Length from the body. It must come before the HEAD copy below, which
            // takes its headers from this response, and is skipped for chunked answers, which must
            // not carry a length.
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

// The header goes out at once, without a cue; then the body follows in pieces: 10 bytes with a
// piece size of 4 go as 4, 4 and 2. An empty file sends only the closing chunk.
template <class Stream>
bool HttpTestHost::Impl::WriteChunked(Stream& stream, const http::response<http::string_body>& whole, size_t pieceBytes) {
    http::response<http::empty_body> head(whole.base());
    head.chunked(true);
    http::response_serializer<http::empty_body> serializer(head);
    boost::system::error_code error;
    http::write_header(stream, serializer, error);
    const std::string& body = whole.body();
    for (size_t at = 0; !error && at < body.size(); at += pieceBytes) {
        {
            std::unique_lock lock(mutex);
            if (chunksOnCue) {
                wake.wait(lock, [this] { return stopping.load() || chunkCredits > 0; });
                if (stopping) return false;
                // Taken under the lock so that two connections cannot spend the same credit. The
                // lock is gone before the write, which may block on a slow client.
                --chunkCredits;
            }
        }
        asio::write(stream, http::make_chunk(asio::buffer(body.data() + at, std::min(pieceBytes, body.size() - at))),
                    error);
    }
    // The closing chunk needs no credit: releasing as many as there are pieces completes the body.
    if (!error) asio::write(stream, http::make_chunk_last(), error);
    return !error;
}

HttpTestHost::HttpTestHost(std::filesystem::path root, std::optional<CertificateFiles> tls)
    : impl_(std::make_unique<Impl>()) {
    impl_->root = std::move(root);
    if (tls) {
        impl_->context.emplace(asio::ssl::context::tls_server);
        UseServerCertificate(*impl_->context, *tls);
    }
    // Started last, since a connection may arrive at once and reads root and context.
    impl_->loop.Start([this](tcp::socket& socket) { impl_->ServeConnection(socket); });
}

HttpTestHost::~HttpTestHost() { Stop(); }

void HttpTestHost::LimitTlsVersion(int maxVersion) {
    if (!impl_->context) return;
    SSL_CTX* ctx = impl_->context->native_handle();
    // Old versions sign with SHA-1, which only the lowest security level takes.
    SSL_CTX_set_security_level(ctx, 0);
    // 0 means the lowest version the library supports, so a low maximum does not fall below the
    // minimum.
    SSL_CTX_set_min_proto_version(ctx, 0);
    SSL_CTX_set_max_proto_version(ctx, maxVersion);
}

uint16_t HttpTestHost::Port() const { return impl_->loop.Port(); }

std::string HttpTestHost::BaseUrl() const {
    return (impl_->context ? "https://localhost:" : "http://127.0.0.1:") + std::to_string(impl_->loop.Port());
}

void HttpTestHost::SetDelay(std::chrono::milliseconds delay, std::string pathPrefix) {
    std::lock_guard lock(impl_->mutex);
    impl_->delay = delay;
    impl_->delayPrefix = std::move(pathPrefix);
}

// The path is compared whole and without its query; setting it again replaces the earlier
// redirect.
void HttpTestHost::SetRedirect(const std::string& path, std::string location, int32_t status) {
    std::lock_guard lock(impl_->mutex);
    impl_->redirects[path] = {status, std::move(location)};
}

void HttpTestHost::SetChunkedBodies(size_t chunkBytes, bool onCue) {
    std::lock_guard lock(impl_->mutex);
    impl_->chunkBytes = chunkBytes;
    impl_->chunksOnCue = onCue;
}

void HttpTestHost::ReleaseChunks(int32_t count) {
    {
        std::lock_guard lock(impl_->mutex);
        impl_->chunkCredits += count;
    }
    // Waking just one waiter could pick a delayed request and leave the chunk waiting.
    impl_->wake.notify_all();
}

void HttpTestHost::SetPostAnswer(std::string pathPrefix, std::string body) {
    std::lock_guard lock(impl_->mutex);
    impl_->postAnswers.emplace_back(std::move(pathPrefix), std::move(body));
}

void HttpTestHost::SetPostResponder(std::function<std::string(const RecordedHttpRequest&)> responder) {
    std::lock_guard lock(impl_->mutex);
    impl_->postResponder = std::move(responder);
}

void HttpTestHost::SetFailureStatus(int32_t status) {
    std::lock_guard lock(impl_->mutex);
    impl_->failureStatus = status;
}

void HttpTestHost::SetDropConnections(bool drop) {
    std::lock_guard lock(impl_->mutex);
    impl_->drop = drop;
}

void HttpTestHost::SetFaultPicker(std::function<HttpFault(const RecordedHttpRequest&)> picker) {
    std::lock_guard lock(impl_->mutex);
    impl_->faultPicker = std::move(picker);
}

std::vector<RecordedHttpRequest> HttpTestHost::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

std::vector<RecordedHttpRequest> HttpTestHost::Posts() const {
    std::vector<RecordedHttpRequest> posts;
    // Requests returns a copy, so moving out of it leaves the host's record whole.
    for (auto& r : Requests()) {
        if (r.method == "POST") posts.push_back(std::move(r));
    }
    return posts;
}

int32_t HttpTestHost::ConnectionsAccepted() const { return impl_->loop.Accepted(); }
int32_t HttpTestHost::FailedHandshakes() const { return impl_->failedHandshakes; }

// The flag is set under the mutex so that a waiter between its test and its sleep cannot miss the
// wake-up. The mutex is released before the loop is stopped, because waiting connections need it
// to get out. Later calls return at once, so the destructor may follow an explicit Stop.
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
