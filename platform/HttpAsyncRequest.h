#pragma once

#include "platform/HttpClient.h"

#include <atomic>
#include <thread>

namespace platform {

// An HTTP request running on a worker thread of its own, for main-thread routines to poll
// (IsDone, Progress) each frame. The worker touches nothing but this object; the response is read
// on the polling side once IsDone is true. Destroying a running request aborts it and waits.
class HttpAsyncRequest {
public:
    explicit HttpAsyncRequest(HttpRequest request);
    ~HttpAsyncRequest();
    HttpAsyncRequest(const HttpAsyncRequest&) = delete;
    HttpAsyncRequest& operator=(const HttpAsyncRequest&) = delete;

    bool IsDone() const { return done_.load(std::memory_order_acquire); }
    // Download progress from 0 to 1; 1 once done.
    float Progress() const { return IsDone() ? 1.0f : transfer_.DownloadProgress(); }
    uint64_t BytesReceived() const { return transfer_.BytesReceived(); }
    // -1 while the size is unknown (a chunked body).
    int64_t BytesExpected() const { return transfer_.BytesExpected(); }
    // Any thread; the request then ends with HttpError::Aborted unless it had already finished.
    void Abort() { transfer_.Abort(); }
    // Blocks until done.
    void Wait();
    // Only once IsDone; throws std::logic_error before.
    const HttpResponse& Result() const;
    // The body, moved out so that a large one is not copied (Result().body is empty after).
    // Only once IsDone; throws std::logic_error before.
    std::string TakeBody();

private:
    HttpRequest request_;
    HttpTransfer transfer_;
    HttpResponse response_;
    std::atomic<bool> done_{false};
    std::thread worker_;
};

}  // namespace platform
