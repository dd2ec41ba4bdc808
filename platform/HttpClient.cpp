/*
 * Sends one HTTP request over libcurl and blocks until the answer, an error or an abort. Send sets
 * up an easy handle, and Perform drives it on a multi handle once per address, with the redirect
 * rules applied between the steps. Meanwhile curl's callbacks fill the HttpResponse, or a ".part"
 * file, through a TransferState that lives on Send's stack. An HttpTransfer, when given, is the
 * link to other threads: its atomics carry progress out and the abort flag in, and its mutex
 * guards the pointer that lets Abort wake the waiting loop.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <memory>
#include <system_error>

namespace platform {

// Does not own the handle. Send keeps one on its stack and publishes it in the HttpTransfer only
// while the transfer loop runs.
struct CurlMultiHandle {
    CURLM* multi = nullptr;
};

namespace {

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Takes off the line end that curl leaves on each header as well as the spaces: " text/html\r\n"
// becomes "text/html". A text of nothing but space becomes empty.
std::string Trim(std::string text) {
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

// Progress of one transfer as the callbacks see it; the counters point into the caller's
// HttpTransfer, when there is one.
struct TransferCounters {
    std::atomic<bool>* aborted = nullptr;
    std::atomic<uint64_t>* received = nullptr;
    std::atomic<int64_t>* expected = nullptr;
};

struct TransferState {
    CURL* easy = nullptr;
    TransferCounters counters;  // all null without an HttpTransfer
    HttpResponse* response = nullptr;
    FILE* file = nullptr;
    // Tells a failed disk write from the other reasons for which curl reports a write error.
    bool fileFailed = false;
    uint64_t maxBodyBytes = 0;
    bool tooLarge = false;
};

// Curl hands over one whole header line per call. The blank line that ends the headers has no
// colon and is skipped. Returning a count other than the one given would make curl fail the
// transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    const std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        state->response->headers.clear();  // a new response (after 100-continue or a redirect)
    } else if (const auto colon = line.find(':'); colon != std::string::npos) {
        state->response->headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    const size_t bytes = size * count;
    // Refused on the announced size before a byte is kept, else once the bytes pass the cap.
    if (state->response->bytesReceived == 0) {
        curl_off_t announced = -1;
        curl_easy_getinfo(state->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
        if (announced > 0 && static_cast<uint64_t>(announced) > state->maxBodyBytes) state->tooLarge = true;
    }
    // What is left of the cap, worked out so that the unsigned subtraction cannot wrap. With a cap
    // of 100 and 70 received, 30 more bytes pass and 31 are refused; a cap of 0 refuses the first
    // byte. The body of a redirect answer is measured here too.
    if (state->tooLarge || bytes > state->maxBodyBytes - std::min(state->maxBodyBytes, state->response->bytesReceived)) {
        state->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    // Counted before the write, so a watcher never sees more on disk than the transfer reports.
    if (const TransferCounters& c = state->counters; c.received != nullptr) {
        if (state->response->bytesReceived == 0) {
            curl_off_t length = -1;
            curl_easy_getinfo(state->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            *c.expected = length;
        }
        *c.received += bytes;
    }
    state->response->bytesReceived += bytes;
    if (state->file != nullptr) {
        if (std::fwrite(data, 1, bytes, state->file) != bytes) {
            state->fileFailed = true;
            return 0;  // makes curl stop with a write error
        }
    } else {
        state->response->body.append(data, bytes);
    }
    return bytes;
}

// Catches an abort mid-transfer.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const TransferCounters& c = static_cast<TransferState*>(user)->counters;
    // A nonzero return makes curl end with CURLE_ABORTED_BY_CALLBACK, which Send reports just like
    // an abort seen by Perform.
    return c.aborted != nullptr && c.aborted->load() ? 1 : 0;
}

// Adds the file's certificates to those already in the connection's store instead of replacing
// them. A file that cannot be loaded fails the request, and Classify turns that into BadRequest.
CURLcode AddExtraCa(CURL*, void* sslContext, void* user) {
    const auto* path = static_cast<const std::string*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslContext));
    return X509_STORE_load_file(store, path->c_str()) == 1 ? CURLE_OK : CURLE_SSL_CACERT_BADFILE;
}

HttpError Classify(CURLcode code) {
    switch (code) {
        case CURLE_OK: return HttpError::None;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::TimedOut;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT: return HttpError::CannotConnect;
        case CURLE_PEER_FAILED_VERIFICATION: return HttpError::CertificateRejected;
        case CURLE_ABORTED_BY_CALLBACK: return HttpError::Aborted;
        // A body over the cap also stops curl with this code, so Send has to look at tooLarge
        // before it comes here.
        case CURLE_WRITE_ERROR: return HttpError::FileError;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_SSL_CACERT_BADFILE: return HttpError::BadRequest;
        // Also takes in CURLE_FAILED_INIT, which Perform returns when the multi handle itself
        // fails.
        default: return HttpError::ConnectionLost;
    }
}

// Joins the fields in their given order, with both sides escaped: {"a b", "c&d"} becomes
// "a%20b=c%26d". The strings from curl_easy_escape belong to the caller and go back through
// curl_free, which accepts null.
std::string FormEncode(CURL* easy, const HttpHeaders& fields) {
    std::string encoded;
    for (const auto& [name, value] : fields) {
        if (!encoded.empty()) encoded += '&';
        char* n = curl_easy_escape(easy, name.data(), static_cast<int>(name.size()));
        char* v = curl_easy_escape(easy, value.data(), static_cast<int>(value.size()));
        encoded += std::string(n != nullptr ? n : "") + "=" + (v != nullptr ? v : "");
        curl_free(n);
        curl_free(v);
    }
    return encoded;
}

struct EasyFree { void operator()(CURL* c) const { curl_easy_cleanup(c); } };
struct MultiFree { void operator()(CURLM* m) const { curl_multi_cleanup(m); } };
struct ListFree { void operator()(curl_slist* l) const { curl_slist_free_all(l); } };

}  // namespace

// Names compare without regard to case, and the last match wins: after "X-A: 1" and "x-a: 2" the
// result is "2". No match gives nullopt, which differs from a header with an empty value.
std::optional<std::string> HttpResponse::Header(const std::string& name) const {
    std::optional<std::string> found;
    for (const auto& [key, value] : headers) {
        if (EqualsIgnoreCase(key, name)) found = value;
    }
    return found;
}

void HttpTransfer::Abort() {
    // The flag goes up before the wakeup, so the woken loop finds it set. If no transfer is active
    // yet, Send or Perform meets the flag later.
    aborted_ = true;
    // Send takes the same lock to clear active_ before its multi handle is freed, so the wakeup
    // cannot reach a dead handle.
    std::lock_guard lock(mutex_);
    if (active_ != nullptr) curl_multi_wakeup(active_->multi);
}

float HttpTransfer::DownloadProgress() const {
    const int64_t expected = expected_;
    // An unknown size (-1) and an empty body both read as 0 here. Otherwise 50 bytes of 200 give
    // 0.25.
    if (expected <= 0) return 0.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(received_) / static_cast<double>(expected)));
}

std::optional<HttpUrl> HttpUrl::Parse(const std::string& address) {
    struct UrlFree { void operator()(CURLU* u) const { curl_url_cleanup(u); } };
    std::unique_ptr<CURLU, UrlFree> url(curl_url());
    if (!url) return std::nullopt;
    // Any well-formed scheme parses (the client refuses what it does not fetch); the path stays as
    // written.
    if (curl_url_set(url.get(), CURLUPART_URL, address.c_str(), CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS) !=
        CURLUE_OK) {
        return std::nullopt;
    }
    // A part the address does not have comes back as an empty string. Curl allocates the text, so
    // it is copied and then freed.
    auto part = [&url](CURLUPart which) {
        char* text = nullptr;
        std::string value;
        if (curl_url_get(url.get(), which, &text, 0) == CURLUE_OK && text != nullptr) value = text;
        curl_free(text);
        return value;
    };
    HttpUrl parsed{part(CURLUPART_SCHEME), part(CURLUPART_HOST), part(CURLUPART_PATH)};
    std::transform(parsed.scheme.begin(), parsed.scheme.end(), parsed.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return parsed;
}

namespace {

// Other 3xx answers, such as 304, are final and go back to the caller.
bool IsFollowedRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Why a redirect from `from` to `to` is not followed; empty when it is.
std::string RedirectRefusal(const std::string& from, const std::string& to, int32_t followedSoFar,
                            bool toOtherHosts) {
    // The count is of redirects already followed, so exactly MaxRedirects are taken and the next
    // one is refused.
    if (followedSoFar >= HttpClient::MaxRedirects) {
        return "redirect not followed: more than " + std::to_string(HttpClient::MaxRedirects) + " redirects";
    }
    const std::optional<HttpUrl> target = HttpUrl::Parse(to);
    if (!target || (target->scheme != "http" && target->scheme != "https")) {
        return "redirect to " + to + " not followed: not an http or https address";
    }
    // The origin is the address of the previous step, not of the first request. A chain from http
    // to https and back to http is therefore refused at its second step.
    const std::optional<HttpUrl> origin = HttpUrl::Parse(from);
    if (origin && origin->scheme == "https" && target->scheme == "http") {
        return "redirect from https to " + to + " not followed";
    }
    // Only the hosts are compared, so a step to another port, or from http to https, on the same
    // host is taken. An origin that does not parse counts as another host.
    if (!toOtherHosts && (!origin || !EqualsIgnoreCase(origin->host, target->host))) {
        return "redirect to " + to + " not followed: another host";
    }
    return {};
}

// Runs the easy handle to its end on the multi handle, waking for an abort.
CURLcode Perform(CURLM* multi, CURL* easy, const HttpTransfer* transfer, bool& aborted) {
    curl_multi_add_handle(multi, easy);
    CURLcode result = CURLE_OK;
    // Finished messages are read before the abort flag is looked at, so a transfer that ends just
    // as the abort comes keeps its result. On an abort the result is still CURLE_OK, and callers
    // must check `aborted` first.
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        bool finished = false;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                finished = true;
            }
        }
        if (finished) break;
        if (transfer != nullptr && transfer->IsAborted()) {
            aborted = true;
            break;
        }
        // Sleeps until there is network activity, a timeout of curl's own, a wakeup from Abort, or
        // one second at most. A wakeup sent just before the call is not lost: the poll then
        // returns at once.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Done on each way out, because Send adds the same easy handle again for the next redirect.
    curl_multi_remove_handle(multi, easy);
    return result;
}

// Atomic because requests run on several threads at once, such as the workers of HttpAsyncRequest.
std::atomic<int32_t> inFlight{0};

// Counts a request from its start to its last return.
struct InFlightCount {
    InFlightCount() { inFlight.fetch_add(1); }
    ~InFlightCount() { inFlight.fetch_sub(1); }
    InFlightCount(const InFlightCount&) = delete;
    InFlightCount& operator=(const InFlightCount&) = delete;
};

}  // namespace

int32_t HttpClient::InFlight() { return inFlight.load(); }

HttpResponse HttpClient::Send(const HttpRequest& request, HttpTransfer* transfer) {
    const InFlightCount counted;
    static std::once_flag curlReady;
    // Curl's global set-up must run once, before any handle is made, even when the first requests
    // start together on different threads.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    HttpResponse response;
    // Used only for failures before the transfer starts, when there is no part file to close or
    // remove.
    auto fail = [&response](HttpError error, std::string message) {
        response.error = error;
        response.errorMessage = std::move(message);
        return response;
    };
    // Send does not clear the flag, so an HttpTransfer that was aborted before the call ends the
    // request without touching the network.
    if (transfer != nullptr && transfer->IsAborted()) return fail(HttpError::Aborted, "request aborted");

    std::unique_ptr<CURL, EasyFree> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiFree> multi(curl_multi_init());
    if (!easy || !multi) return fail(HttpError::BadRequest, "cannot create an HTTP handle");
    CURL* e = easy.get();

    // The values follow the order of TransferState's fields, so a field added in the middle shifts
    // them.
    TransferState state{e, {}, &response, nullptr, false, request.maxBodyBytes, false};
    if (transfer != nullptr) {
        state.counters = {&transfer->aborted_, &transfer->received_, &transfer->expected_};
    }
    char errorText[CURL_ERROR_SIZE] = {};
    // Addresses come from configuration and servers: never let one reach a local file or another protocol.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for its timeouts, which does not go with requests on several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    // Each redirect step is a transfer of its own, so both limits start anew with it. Zero means
    // curl's default for connecting and no limit for the whole transfer.
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 asks that the certificate also names the host being connected to.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // This is the lowest version accepted; newer ones are still negotiated.
    curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!request.extraCaFile.empty()) {
        curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, AddExtraCa);
        curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &request.extraCaFile);
    }
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &state);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &state);
    // Curl calls the progress function only when this is off.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &state);

    std::unique_ptr<curl_slist, ListFree> headers;
    auto addHeader = [&headers](const std::string& line) {
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (grown != nullptr) {
            // Curl usually returns the same head it was given, so the pointer must be released
            // first: reset would otherwise free the list it is about to hold. When the append
            // fails, the list stays as it was.
            headers.release();
            headers.reset(grown);
        }
    };
    for (const auto& [name, value] : request.headers) addHeader(name + ": " + value);
    if (request.noCache) {
        addHeader("Cache-Control: no-cache");
        addHeader("Pragma: no-cache");
    }
    if (!request.keepAlive) {
        addHeader("Connection: close");
        curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    }

    switch (request.method) {
        case HttpMethod::Get: curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Head: curl_easy_setopt(e, CURLOPT_NOBODY, 1L); break;
        case HttpMethod::Post: {
            // Form fields win over `body` and `contentType` when both are given.
            const bool isForm = !request.formFields.empty();
            const std::string body = isForm ? FormEncode(e, request.formFields) : request.body;
            // The size has to be set before the copy, or curl would measure the body as a C string
            // and cut it at its first zero byte. The copy is needed because `body` ends with this
            // case.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
            const std::string type = isForm ? "application/x-www-form-urlencoded" : request.contentType;
            if (!type.empty()) addHeader("Content-Type: " + type);
            addHeader("Expect:");  // send the body at once, without waiting for 100-continue
            break;
        }
    }
    // Set after the switch, since a post adds lines of its own. Curl keeps only the pointer, so
    // the list has to live until the last transfer is over.
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());

    std::filesystem::path partFile;
    if (!request.bodyFile.empty() && request.method != HttpMethod::Head) {
        partFile = request.bodyFile;
        // The body is written beside its target, so an existing file stays whole until the new one
        // is complete, and the final rename stays within one directory.
        partFile += ".part";
        state.file = std::fopen(partFile.c_str(), "wb");
        if (state.file == nullptr) {
            return fail(HttpError::FileError, "cannot write " + partFile.string() + ": " +
                                                  std::generic_category().message(errno));
        }
    }

    CurlMultiHandle active{multi.get()};
    if (transfer != nullptr) {
        std::lock_guard lock(transfer->mutex_);
        transfer->active_ = &active;
    }
    // Redirects are followed here rather than by libcurl, which cannot refuse a step down from
    // https to http. A posted body is never sent on to another address.
    const bool mayFollow = request.method != HttpMethod::Post;
    std::string url = request.url;
    CURLcode result = CURLE_OK;
    bool aborted = false;
    for (int32_t followed = 0;; ++followed) {
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        result = Perform(multi.get(), e, transfer, aborted);
        if (aborted || result != CURLE_OK) break;
        long status = 0;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        char* location = nullptr;
        if (!mayFollow || !IsFollowedRedirect(status) ||
            curl_easy_getinfo(e, CURLINFO_REDIRECT_URL, &location) != CURLE_OK || location == nullptr) {
            break;
        }
        // Copied because the text belongs to the handle, which replaces it on its next transfer.
        // Curl has already resolved a relative Location into a full address.
        const std::string target = location;
        if (std::string refusal = RedirectRefusal(url, target, followed, request.redirectsToOtherHosts); !refusal.empty()) {
            // The result is still CURLE_OK, so the redirect answer itself goes back with its
            // status code, and only the message says why it was not followed.
            response.errorMessage = std::move(refusal);
            break;
        }
        url = target;
        // Only the last answer's body is kept.
        response.body.clear();
        // Zero also makes OnBody treat the next bytes as the first of a new answer and check the
        // announced size again.
        response.bytesReceived = 0;
        if (transfer != nullptr) {
            transfer->received_ = 0;
            transfer->expected_ = -1;
        }
        // Reopening empties the file of the redirect's body. On failure the old stream is already
        // closed and state.file is null, which the fclose further down relies on.
        if (state.file != nullptr && (state.file = std::freopen(partFile.c_str(), "wb", state.file)) == nullptr) {
            state.fileFailed = true;
            result = CURLE_WRITE_ERROR;
            errorText[0] = '\0';
            break;
        }
    }
    if (transfer != nullptr) {
        std::lock_guard lock(transfer->mutex_);
        transfer->active_ = nullptr;
    }

    long status = 0;
    curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t length = -1;
    curl_easy_getinfo(e, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    response.statusCode = static_cast<int32_t>(status);
    response.contentLength = length;
    if (transfer != nullptr) {
        transfer->received_ = response.bytesReceived;
        if (length >= 0) transfer->expected_ = length;
    }

    // The order of these checks matters: an abort can leave the result at CURLE_OK, and an
    // oversized body looks like a plain write error to curl.
    if (aborted || result == CURLE_ABORTED_BY_CALLBACK) {
        response.error = HttpError::Aborted;
        response.errorMessage = "request aborted";
    } else if (state.tooLarge) {
        response.error = HttpError::TooLarge;
        response.errorMessage = "the answer is larger than the " + std::to_string(request.maxBodyBytes) +
                                " bytes this request takes: refused";
        response.body.clear();
    } else if (result != CURLE_OK) {
        response.error = state.fileFailed ? HttpError::FileError : Classify(result);
        // Curl's detailed text comes first, then the file that failed, then the general text for
        // the code.
        response.errorMessage = errorText[0] != '\0' ? errorText
                                : state.fileFailed      ? "cannot write " + partFile.string()
                                                        : curl_easy_strerror(result);
    }

    if (!partFile.empty()) {
        // Closing flushes the last buffered bytes, so a full disk may show only here. An error
        // found earlier is kept.
        const bool closed = state.file == nullptr || std::fclose(state.file) == 0;
        std::error_code ignored;
        if (!closed && response.error == HttpError::None) {
            response.error = HttpError::FileError;
            response.errorMessage = "cannot write " + partFile.string();
        }
        if (response.Succeeded()) {
            std::error_code renameError;
            std::filesystem::rename(partFile, request.bodyFile, renameError);
            if (renameError) {
                response.error = HttpError::FileError;
                response.errorMessage = "cannot replace " + request.bodyFile.string() + ": " + renameError.message();
            }
        }
        // After a successful rename there is nothing left to remove; in the other cases this drops
        // the partial body. The error code overload keeps a failure here from throwing.
        std::filesystem::remove(partFile, ignored);
    }
    return response;
}

}  // namespace platform
