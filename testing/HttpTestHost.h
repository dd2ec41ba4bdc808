#pragma once

#include "testing/TestCertificates.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace freekick::testing {

struct RecordedHttpRequest;

// What one request meets instead of the host's plain answer: a wait before it, a failure
// status, or a connection closed without an answer.
struct HttpFault {
    std::chrono::milliseconds delay{0};
    int32_t status = 0;
    bool drop = false;
};

struct RecordedHttpRequest {
    std::string method;
    std::string target;  // path and query as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Case-insensitive.
    std::optional<std::string> Header(const std::string& name) const;
};

// An HTTP host on 127.0.0.1 with an OS-chosen port, plain or with TLS. GET and HEAD serve the
// files below the root folder (HEAD answers with the size only); POST answers 200 "ok" or a
// scripted body. Every
// request is recorded with its headers and body. It can be told to delay its answers, to fail
// every request with a status, to drop connections without answering, to redirect paths, and to
// send files chunked, piece by piece on the test's cue.
class HttpTestHost {
public:
    explicit HttpTestHost(std::filesystem::path root, std::optional<CertificateFiles> tls = std::nullopt);
    ~HttpTestHost();
    HttpTestHost(const HttpTestHost&) = delete;
    HttpTestHost& operator=(const HttpTestHost&) = delete;

    uint16_t Port() const;
    // "http://127.0.0.1:<port>" or "https://localhost:<port>" (the test certificates name localhost).
    std::string BaseUrl() const;

    // Waits this long before answering; Stop ends the wait. With a path prefix, only requests whose
    // path starts with it wait (one rule at a time); a prefix holding '?' is matched against the
    // path and its query, so one file can wait while others that share its name's start do not.
    void SetDelay(std::chrono::milliseconds delay, std::string pathPrefix = {});
    // Answers requests for this path (the query aside) with the status and a Location header.
    void SetRedirect(const std::string& path, std::string location, int32_t status = 302);
    // Files then go out chunked, without a Content-Length, in pieces of this size (0 turns it
    // off). With `onCue` each piece waits for ReleaseChunks; Stop ends the wait.
    void SetChunkedBodies(size_t chunkBytes, bool onCue = false);
    void ReleaseChunks(int32_t count);
    // POSTs whose path starts with the prefix are answered with this body instead of "ok"; the
    // last matching rule wins.
    void SetPostAnswer(std::string pathPrefix, std::string body);
    // Every POST is answered with what this returns (it wins over the rules above); called on the
    // host's thread, outside its lock.
    void SetPostResponder(std::function<std::string(const RecordedHttpRequest&)> responder);
    // Answers every request with this status (0 turns it off).
    void SetFailureStatus(int32_t status);
    // Closes each connection as soon as a request has been read, without answering.
    void SetDropConnections(bool drop);
    // An https host then speaks no TLS version above this one (an OpenSSL version number such as
    // TLS1_1_VERSION), as an outdated server would. Call it before the first connection.
    void LimitTlsVersion(int maxVersion);
    // Asked about every request once it is recorded (on the host's thread, outside its lock);
    // what it returns comes on top of the rules above.
    void SetFaultPicker(std::function<HttpFault(const RecordedHttpRequest&)> picker);

    std::vector<RecordedHttpRequest> Requests() const;
    std::vector<RecordedHttpRequest> Posts() const;
    int32_t ConnectionsAccepted() const;
    int32_t FailedHandshakes() const;

    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace freekick::testing
