/*
 * Runs one HttpClient::Send on a worker thread and publishes its response through done_, whose
 * release store pairs with the acquire load in IsDone.
 */
#include "platform/HttpAsyncRequest.h"

#include <stdexcept>

namespace platform {

HttpAsyncRequest::HttpAsyncRequest(HttpRequest request) : request_(std::move(request)) {
    worker_ = std::thread([this] {
        response_ = HttpClient::Send(request_, &transfer_);
        done_.store(true, std::memory_order_release);
    });
}

HttpAsyncRequest::~HttpAsyncRequest() {
    if (!IsDone()) transfer_.Abort();
    // The join is needed even after an abort: the worker still writes to these members, and
    // destroying a joinable thread ends the process.
    if (worker_.joinable()) worker_.join();
}

void HttpAsyncRequest::Wait() {
    if (worker_.joinable()) worker_.join();
}

const HttpResponse& HttpAsyncRequest::Result() const {
    if (!IsDone()) throw std::logic_error("HTTP request still running");
    return response_;
}

std::string HttpAsyncRequest::TakeBody() {
    if (!IsDone()) throw std::logic_error("HTTP request still running");
    return std::move(response_.body);
}

}  // namespace platform
