#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post, Head };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    // POST: either form fields (sent url-encoded; they win when both are set) or a raw body with
    // its content type.
    HttpHeaders formFields;
    std::string body;
    std::string contentType;
    // Adds "Cache-Control: no-cache" and "Pragma: no-cache".
    bool noCache = false;
    // Off: asks the server to close the connection after the answer ("Connection: close").
    bool keepAlive = true;
    // The connect time-out covers the TLS handshake too; zero falls back to libcurl's 300 s.
    std::chrono::milliseconds connectTimeout{10000};
    // The whole request; zero means no limit.
    std::chrono::milliseconds totalTimeout{0};
    // When set, the body goes to this file instead of memory. The file is replaced only when the
    // whole body arrived with a success status; otherwise an existing file is left as it was.
    std::filesystem::path bodyFile;
    // A CA trusted in addition to the system store (tests point it at their own CA).
    std::string extraCaFile;
    // The most body bytes taken, in memory or in the body file; a larger body (announced or
    // sent) ends the request with HttpError::TooLarge before more of it is kept. Size it for what
    // the request fetches: the default suits a small answer.
    uint64_t maxBodyBytes = kDefaultMaxBodyBytes;
    // Off: a GET or HEAD follows redirects only on the request's own host.
    bool redirectsToOtherHosts = false;

    static constexpr uint64_t kDefaultMaxBodyBytes = 1024 * 1024;
};

enum class HttpError {
    None,
    TimedOut,
    CannotConnect,        // name lookup or TCP connect failed
    CertificateRejected,  // the server's chain or host name did not check out
    ConnectionLost,       // the transfer broke (dropped connection, bad reply, TLS failure)
    Aborted,
    FileError,            // the body file could not be written
    BadRequest,           // the request itself was unusable (bad URL, unknown scheme)
    TooLarge,             // the body is larger than the request's maxBodyBytes
};

struct HttpResponse {
    // Zero when no status line arrived.
    int32_t statusCode = 0;
    HttpError error = HttpError::None;
    std::string errorMessage;
    HttpHeaders headers;
    std::string body;  // empty when the body went to a file
    // The server's Content-Length (also answered to HEAD), -1 when it sent none.
    int64_t contentLength = -1;
    uint64_t bytesReceived = 0;

    // The transfer itself failed: no usable response.
    bool IsNetworkError() const { return error != HttpError::None; }
    // A response arrived with an error status; a redirect that was not followed counts as one.
    bool IsHttpError() const { return error == HttpError::None && statusCode >= 300; }
    bool Succeeded() const { return error == HttpError::None && statusCode >= 200 && statusCode < 300; }
    // Case-insensitive; the last value when the header repeats.
    std::optional<std::string> Header(const std::string& name) const;
};

// An absolute address as libcurl reads it, so that a check and the fetch agree on what it means.
struct HttpUrl {
    std::string scheme;  // lower case
    std::string host;    // empty for a local file
    std::string path;    // as written: neither decoded nor tidied
    // Nothing when the address is not absolute or libcurl refuses it (bad port, no host, blanks...).
    static std::optional<HttpUrl> Parse(const std::string& address);
};

struct CurlMultiHandle;

// Progress and abort of one transfer, shared between the thread running it and any other.
class HttpTransfer {
public:
    // Ends the transfer as soon as possible with HttpError::Aborted. Any thread.
    void Abort();
    bool IsAborted() const { return aborted_; }
    uint64_t BytesReceived() const { return received_; }
    // -1 until the size is known.
    int64_t BytesExpected() const { return expected_; }
    // 0 to 1 as the body arrives (0 while the size is unknown: a chunked body shows only in
    // BytesReceived).
    float DownloadProgress() const;

private:
    friend class HttpClient;
    std::atomic<bool> aborted_{false};
    std::atomic<uint64_t> received_{0};
    std::atomic<int64_t> expected_{-1};
    std::mutex mutex_;
    CurlMultiHandle* active_ = nullptr;  // guarded by mutex_, to wake the transfer on Abort
};

class HttpClient {
public:
    // GET and HEAD follow up to this many redirects, only to http or https, never from https
    // down to http, and on the request's own host unless it allows others. A redirect that is not
    // followed comes back as it is: an HTTP error with its 3xx status. Every connection asks for
    // TLS 1.2 or later, as the game server's stream does.
    static constexpr int32_t MaxRedirects = 5;

    // Blocking. Never throws for transfer failures: they are reported in the response.
    static HttpResponse Send(const HttpRequest& request, HttpTransfer* transfer = nullptr);
    // Requests being sent now, on any thread.
    static int32_t InFlight();
};

}  // namespace platform
