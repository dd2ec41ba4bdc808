#pragma once

#include "testing/TestCertificates.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace freekick::testing {

struct RecordedHttpRequest {
    std::string method;
    std::string target;  // path and query as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Case-insensitive.
    std::optional<std::string> Header(const std::string& name) const;
};

// An HTTP host on 127.0.0.1 with an OS-chosen port, plain or with TLS. GET and HEAD serve the
// files below the root folder (HEAD answers with the size only); POST answers 200 "ok". Every
// request is recorded with its headers and body. It can be told to delay its answers, to fail
// every request with a status, or to drop connections without answering.
class HttpTestHost {
public:
    explicit HttpTestHost(std::filesystem::path root, std::optional<CertificateFiles> tls = std::nullopt);
    ~HttpTestHost();
    HttpTestHost(const HttpTestHost&) = delete;
    HttpTestHost& operator=(const HttpTestHost&) = delete;

    uint16_t Port() const;
    // "http://127.0.0.1:<port>" or "https://localhost:<port>" (the test certificates name localhost).
    std::string BaseUrl() const;

    // Waits this long before answering; Stop ends the wait.
    void SetDelay(std::chrono::milliseconds delay);
    // Answers every request with this status (0 turns it off).
    void SetFailureStatus(int32_t status);
    // Closes each connection as soon as a request has been read, without answering.
    void SetDropConnections(bool drop);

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
