/*
 * Checks the HTTP client by sending real requests over loopback to in-process test hosts. A
 * fixture gives every test its own temporary folder, whose "www" part the hosts serve, and its own
 * set of certificates. A test sets up how a host behaves (delay, dropped connections, forced
 * status, redirects, chunking), sends through HttpClient::Send or HttpAsyncRequest, then compares
 * the response with the files on disk and with the requests the host recorded. Host settings stay
 * in force until they are set again, so tests that reuse one host have to put them back between
 * steps.
 */
#include "platform/HttpClient.h"

#include "platform/HttpAsyncRequest.h"
#include "testing/HttpTestHost.h"
#include "testing/TestCertificates.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <gtest/gtest.h>
#include <openssl/ssl.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using freekick::testing::CertificateFiles;
using freekick::testing::HttpTestHost;
using freekick::testing::TestCertificates;
using platform::HttpAsyncRequest;
using platform::HttpClient;
using platform::HttpError;
using platform::HttpMethod;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::HttpTransfer;

// Opens in binary so that the bytes compare exactly. A file that does not exist reads as an empty
// string, so a comparison with "previous" also fails when the file has vanished.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the text is on disk before a request or a host can look at it.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// GoogleTest builds a new fixture object for each test, so files written by one test are not seen
// by another.
class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() {
        // mkdtemp overwrites the six X's in place, which is why it is given the string's own
        // writable buffer and why the folder is taken from the same string afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "freekick-http-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        std::filesystem::create_directories(folder / "www" / "bundles");
        WriteFile(folder / "www" / "latest.txt", "107");
        // 300000 bytes is enough to split into three chunks of 100000, yet stays under the default
        // body cap of 1024 * 1024, so tests can fetch it without raising the cap.
        WriteFile(folder / "www" / "bundles" / "big.bin", std::string(300000, 'b'));
        WriteFile(folder / "secret.txt", "outside the root");
    }
    ~HttpClientTest() override {
        // The error_code overload reports a failed removal instead of throwing, and an exception
        // leaving a destructor would end the whole test run.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Makes a GET with default limits; tests change the method or other fields on the returned
    // copy. The path brings its own leading slash. The test CA is added for plain http hosts too,
    // where it has no effect, so one helper serves both kinds.
    HttpRequest Get(const HttpTestHost& host, const std::string& path) const {
        HttpRequest request;
        request.url = host.BaseUrl() + path;
        request.extraCaFile = certs.CaFile().string();
        return request;
    }

    std::filesystem::path folder;
    TestCertificates certs;
};

TEST_F(HttpClientTest, GetReturnsTheBodyAndStatus) {
    HttpTestHost host(folder / "www");
    HttpResponse found = HttpClient::Send(Get(host, "/latest.txt?p=1"));
    EXPECT_TRUE(found.Succeeded()) << found.errorMessage;
    EXPECT_EQ(found.statusCode, 200);
    EXPECT_EQ(found.body, "107");
    // "107" is three characters, so the announced length must be 3.
    EXPECT_EQ(found.contentLength, 3);
    // Asked for in lower case to exercise the case-insensitive lookup. A missing header gives an
    // empty optional, which simply compares unequal.
    EXPECT_EQ(found.Header("server"), "freekick-test-host");

    HttpResponse missing = HttpClient::Send(Get(host, "/nothing.txt"));
    // A 404 is still a complete answer: error stays None, and the status being 300 or more makes
    // it an HTTP error.
    EXPECT_FALSE(missing.IsNetworkError());
    EXPECT_TRUE(missing.IsHttpError());
    EXPECT_EQ(missing.statusCode, 404);

    // The host never serves above its root.
    HttpResponse escaped = HttpClient::Send(Get(host, "/../secret.txt"));
    // Only the body is compared, so the test holds whichever end deals with the dots in the path.
    EXPECT_NE(escaped.body, "outside the root");
}

TEST_F(HttpClientTest, HeadAnswersTheSizeWithoutABody) {
    HttpTestHost host(folder / "www");
    HttpRequest request = Get(host, "/bundles/big.bin");
    request.method = HttpMethod::Head;
    HttpResponse response = HttpClient::Send(request);
    EXPECT_TRUE(response.Succeeded()) << response.errorMessage;
    // The size comes from the Content-Length header alone, since an answer to HEAD carries no body
    // to count.
    EXPECT_EQ(response.contentLength, 300000);
    EXPECT_TRUE(response.body.empty());
    // Fatal on purpose: indexing the first request below would be out of range if none had been
    // recorded.
    ASSERT_EQ(host.Requests().size(), 1u);
    EXPECT_EQ(host.Requests()[0].method, "HEAD");
}

TEST_F(HttpClientTest, BodyToFileReplacesTheFileOnlyOnSuccess) {
    HttpTestHost host(folder / "www");
    const std::filesystem::path target = folder / "big.bin";
    HttpRequest request = Get(host, "/bundles/big.bin");
    request.bodyFile = target;
    HttpResponse response = HttpClient::Send(request);
    EXPECT_TRUE(response.Succeeded()) << response.errorMessage;
    // With a body file set, the bytes go to disk only; bytesReceived still counts them.
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(response.bytesReceived, 300000u);
    EXPECT_EQ(ReadFile(target), std::string(300000, 'b'));

    // A failed download must not clobber what is already there, nor leave a partial file.
    WriteFile(target, "previous");
    // A failureStatus of 0 leaves the host's normal answer in place, so "not found" gets its error
    // from the missing path, while "server error" asks for a file that does exist.
    struct Case {
        const char* name;
        std::string path;
        int32_t failureStatus;
        bool drop;
    };
    for (const Case& c : {Case{"not found", "/missing.bin", 0, false}, Case{"server error", "/bundles/big.bin", 500, false},
                          Case{"dropped", "/bundles/big.bin", 0, true}}) {
        SCOPED_TRACE(c.name);
        // Both switches are set in each round, because the host keeps them: without this the 500
        // of the second case would still be in force in the third.
        host.SetFailureStatus(c.failureStatus);
        host.SetDropConnections(c.drop);
        request.url = host.BaseUrl() + c.path;
        HttpResponse failed = HttpClient::Send(request);
        EXPECT_FALSE(failed.Succeeded());
        EXPECT_EQ(ReadFile(target), "previous");
        // The three entries are "www", "secret.txt" and "big.bin". A fourth would be a leftover of
        // the failed download, under whatever name.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 3)
            << "a partial file was left behind";
    }

    // The parent folder does not exist, so the file cannot be created. The host is put back to
    // normal below, since otherwise the dropped connection of the last case could be the error
    // reported instead.
    request.bodyFile = folder / "no-such-folder" / "file.bin";
    request.url = host.BaseUrl() + "/latest.txt";
    host.SetFailureStatus(0);
    host.SetDropConnections(false);
    EXPECT_EQ(HttpClient::Send(request).error, HttpError::FileError);
}

TEST_F(HttpClientTest, PostsSendTheirBodiesAndHeaders) {
    HttpTestHost host(folder / "www");
    HttpRequest form = Get(host, "/dev/form");
    form.method = HttpMethod::Post;
    // Both fields hold characters that have a meaning in a form body, so they arrive intact only
    // if names and values are encoded separately from the "&" and "=" that join them.
    form.formFields = {{"user id", "42"}, {"note", "a&b=c"}};
    form.headers = {{"X-Checksum", "abc123"}};
    form.keepAlive = false;
    HttpResponse formAnswer = HttpClient::Send(form);
    EXPECT_EQ(formAnswer.statusCode, 200) << formAnswer.errorMessage;
    EXPECT_EQ(formAnswer.body, "ok");

    HttpRequest raw = Get(host, "/collect");
    raw.method = HttpMethod::Post;
    raw.body = R"([{"event":"start"}])";
    raw.contentType = "application/json";
    EXPECT_EQ(HttpClient::Send(raw).statusCode, 200);

    // The two sends are blocking and in sequence, so index 0 is the form and index 1 the raw body.
    const auto posts = host.Posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].target, "/dev/form");
    // The space becomes %20, and the "&" and "=" inside the note become %26 and %3D; only the
    // separators between fields stay bare.
    EXPECT_EQ(posts[0].body, "user%20id=42&note=a%26b%3Dc");
    // The request named no content type: the client has to supply this one for form fields.
    EXPECT_EQ(posts[0].Header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(posts[0].Header("X-Checksum"), "abc123");
    EXPECT_EQ(posts[0].Header("Connection"), "close");
    EXPECT_EQ(posts[1].body, R"([{"event":"start"}])");
    EXPECT_EQ(posts[1].Header("Content-Type"), "application/json");
    // keepAlive was left on here, and then no Connection header is sent at all.
    EXPECT_FALSE(posts[1].Header("Connection").has_value());
}

TEST_F(HttpClientTest, NoCacheAddsBothCacheHeaders) {
    HttpTestHost host(folder / "www");
    HttpRequest request = Get(host, "/latest.txt");
    request.noCache = true;
    ASSERT_TRUE(HttpClient::Send(request).Succeeded());
    // Sending the same request again with the flag off shows that the headers come from the flag
    // and do not linger from the earlier send.
    request.noCache = false;
    ASSERT_TRUE(HttpClient::Send(request).Succeeded());
    const auto requests = host.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Header("Cache-Control"), "no-cache");
    EXPECT_EQ(requests[0].Header("Pragma"), "no-cache");
    EXPECT_FALSE(requests[1].Header("Cache-Control").has_value());
}

TEST_F(HttpClientTest, AddressesAreReadAsTheClientFetchesThem) {
    struct Case {
        const char* address;
        std::optional<std::string> scheme;  // nothing: refused
        std::string host;
        std::string path;
    };
    const Case cases[] = {
        {"HTTPS://cdn.example:8443/a/../b.zip?v=1?p=2", "https", "cdn.example", "/a/../b.zip"},
        {"http://127.0.0.1/latest.txt", "http", "127.0.0.1", "/latest.txt"},
        {"file:///data/packaged/a%20b.bin", "file", "", "/data/packaged/a%20b.bin"},
        {"http://host:notaport/", std::nullopt, "", ""},
        {"http://host:70000/", std::nullopt, "", ""},
        {"http://:80/", std::nullopt, "", ""},
        {"http://a b/", std::nullopt, "", ""},
        {"file://elsewhere/x", std::nullopt, "", ""},
        {"/relative/path", std::nullopt, "", ""},
        {"not an address", std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const std::optional<platform::HttpUrl> url = platform::HttpUrl::Parse(c.address);
        // Fatal, so that past the next line both optionals are known to hold a value and can be
        // dereferenced.
        ASSERT_EQ(url.has_value(), c.scheme.has_value());
        if (!url) continue;
        EXPECT_EQ(url->scheme, *c.scheme);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->path, c.path);
    }
}

TEST_F(HttpClientTest, TransferFailuresAreNetworkErrorsOfTheirKind) {
    HttpTestHost host(folder / "www");
    {
        // The answer is held back for 30 s against a limit of 200 ms, so the client's own limit is
        // what ends the request.
        host.SetDelay(std::chrono::seconds(30));
        HttpRequest request = Get(host, "/latest.txt");
        request.totalTimeout = std::chrono::milliseconds(200);
        HttpResponse response = HttpClient::Send(request);
        EXPECT_EQ(response.error, HttpError::TimedOut) << response.errorMessage;
        EXPECT_TRUE(response.IsNetworkError());
        // Each block undoes its setting, as the next one uses the same host and expects a failure
        // of another kind.
        host.SetDelay(std::chrono::milliseconds(0));
    }
    {
        host.SetDropConnections(true);
        HttpResponse response = HttpClient::Send(Get(host, "/latest.txt"));
        // The host is listening and takes the connection before dropping it, so this must not be
        // reported as CannotConnect.
        EXPECT_EQ(response.error, HttpError::ConnectionLost) << response.errorMessage;
        EXPECT_FALSE(response.IsHttpError());
        host.SetDropConnections(false);
    }
    {
        host.SetFailureStatus(503);
        HttpResponse response = HttpClient::Send(Get(host, "/latest.txt"));
        // A 503 arrives as a proper response, the counterpart to the two failures above:
        // IsNetworkError and IsHttpError are never both true.
        EXPECT_FALSE(response.IsNetworkError());
        EXPECT_TRUE(response.IsHttpError());
        EXPECT_EQ(response.statusCode, 503);
    }
    {
        // A local file is not something a configured address may reach.
        HttpRequest request;
        request.url = "file://" + (folder / "secret.txt").string();
        HttpResponse response = HttpClient::Send(request);
        EXPECT_EQ(response.error, HttpError::BadRequest) << response.errorMessage;
        EXPECT_TRUE(response.body.empty());
    }
}

TEST_F(HttpClientTest, ConnectTimeOutCoversTheTlsHandshake) {
    // Never run: the acceptor only needs it to exist. Opening, binding and listening happen in the
    // acceptor's constructor, with port 0 letting the system pick a free one.
    boost::asio::io_context io;
    using tcp = boost::asio::ip::tcp;
    // Accepts TCP in the kernel but never answers the handshake.
    tcp::acceptor silent(io, tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    HttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(silent.local_endpoint().port()) + "/latest.txt";
    // totalTimeout stays at zero, meaning no limit, so only the connect limit can end this
    // request. TCP itself connects at once, so a limit that stopped counting there would leave the
    // call hanging.
    request.connectTimeout = std::chrono::milliseconds(200);
    HttpResponse response = HttpClient::Send(request);
    EXPECT_EQ(response.error, HttpError::TimedOut) << response.errorMessage;
}

TEST_F(HttpClientTest, AbortFromAnotherThreadEndsABlockedRequest) {
    HttpTestHost host(folder / "www");
    host.SetDelay(std::chrono::seconds(30));
    HttpTransfer transfer;
    // Send blocks the test's own thread, so the abort has to come from a second one. It captures
    // host and transfer by reference, and both outlive it because it is joined before the test
    // returns.
    std::thread aborter([&] {
        // Abort once the request is in flight; an abort that comes first ends it just the same.
        while (host.Requests().empty()) std::this_thread::yield();
        transfer.Abort();
    });
    HttpResponse response = HttpClient::Send(Get(host, "/latest.txt"), &transfer);
    // Joined before the checks; destroying a thread that is still joinable would terminate the
    // program.
    aborter.join();
    EXPECT_EQ(response.error, HttpError::Aborted) << response.errorMessage;
    EXPECT_TRUE(response.IsNetworkError());
}

TEST_F(HttpClientTest, AsyncRequestIsPolledToItsResult) {
    HttpTestHost host(folder / "www");
    // Construction starts the request; the test then only polls until the result is there.
    HttpAsyncRequest request(Get(host, "/bundles/big.bin"));
    while (!request.IsDone()) std::this_thread::yield();
    // Exact equality is meant: a finished request reports precisely 1, not a rounded value close
    // to it.
    EXPECT_EQ(request.Progress(), 1.0f);
    ASSERT_TRUE(request.Result().Succeeded()) << request.Result().errorMessage;
    EXPECT_EQ(request.Result().body.size(), 300000u);
    EXPECT_EQ(request.BytesReceived(), 300000u);
}

TEST_F(HttpClientTest, AsyncRequestCanBeAbortedAndIsNotDoneBeforeItsAnswer) {
    HttpTestHost host(folder / "www");
    // Holds the answer back long enough that the request cannot have finished by the two checks
    // that follow its start.
    host.SetDelay(std::chrono::seconds(30));
    HttpAsyncRequest request(Get(host, "/latest.txt"));
    EXPECT_FALSE(request.IsDone());
    // There is no result to hand out yet, so asking early throws instead of returning a
    // half-filled response.
    EXPECT_THROW(request.Result(), std::logic_error);
    request.Abort();
    // Abort only asks for the end. Wait blocks until the request has really finished, and only
    // then may Result be read.
    request.Wait();
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result().error, HttpError::Aborted);
}

TEST_F(HttpClientTest, ARequestCountsAsInFlightFromItsStartToItsReturn) {
    HttpTestHost host(folder / "www");
    host.SetDelay(std::chrono::seconds(30));
    // The count covers the whole process, not one client or host, so the test needs to start from
    // zero for the 1 below to mean its own request.
    EXPECT_EQ(HttpClient::InFlight(), 0);
    HttpAsyncRequest request(Get(host, "/latest.txt"));
    while (host.Requests().empty()) std::this_thread::yield();
    EXPECT_EQ(HttpClient::InFlight(), 1);
    request.Abort();
    // Without waiting, the count could still be 1, since the aborted request leaves it only when
    // its Send returns.
    request.Wait();
    EXPECT_EQ(HttpClient::InFlight(), 0);
    // A request refused before it leaves counts no longer than its call.
    HttpRequest bad;
    bad.url = "not an address";
    EXPECT_FALSE(HttpClient::Send(bad).Succeeded());
    EXPECT_EQ(HttpClient::InFlight(), 0);
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyWhereTheyMayGo) {
    // Both hosts serve the same folder, so "/latest.txt" gives "107" wherever a redirect ends up.
    HttpTestHost plain(folder / "www");
    HttpTestHost secure(folder / "www", certs.Good());
    // A chain of exactly the limit, and one step longer.
    for (int i = 0; i < HttpClient::MaxRedirects; ++i) {
        // With a limit of 5 this links /hop0 to /hop1 and so on up to /hop4 to /hop5; the line
        // after the loop sends /hop5 on to the real file.
        plain.SetRedirect("/hop" + std::to_string(i), "/hop" + std::to_string(i + 1));
    }
    // The 307 differs from the default 302 of the other hops, so the status handed back tells at
    // which hop the client stopped.
    plain.SetRedirect("/hop" + std::to_string(HttpClient::MaxRedirects), "/latest.txt", 307);
    plain.SetRedirect("/loop-a", "/loop-b");
    // An absolute address on the same host, so the loop also covers redirects that are not just a
    // path. Its 301 sets it apart from the 302 of /loop-a.
    plain.SetRedirect("/loop-b", plain.BaseUrl() + "/loop-a", 301);
    plain.SetRedirect("/to-https", secure.BaseUrl() + "/latest.txt");
    plain.SetRedirect("/to-file", "file://" + (folder / "secret.txt").string());
    plain.SetRedirect("/to-ftp", "ftp://127.0.0.1/latest.txt");
    plain.SetRedirect("/nowhere", "http://127.0.0.1:notaport/latest.txt");
    secure.SetRedirect("/to-http", plain.BaseUrl() + "/latest.txt");
    secure.SetRedirect("/moved", "/latest.txt", 308);
    // The same host under another name: another host as far as a request can tell.
    plain.SetRedirect("/to-other-host", "http://localhost:" + std::to_string(plain.Port()) + "/latest.txt");

    // Where a case starts on one host and ends on the other, requests counts only those reaching
    // the first: "up to https" expects 1, as its second request goes to the secure host.
    struct Case {
        const char* name;
        const HttpTestHost& host;
        std::string path;
        HttpMethod method;
        int32_t status;     // of the answer handed back
        size_t requests;    // reaching the host the case starts on
        bool otherHosts = false;
    };
    // Traced through: /hop4 takes two redirects, so 3 requests. /hop1 takes exactly five (hop2,
    // hop3, hop4, hop5, the file), so 6 requests. /hop0 uses up its five on reaching /hop5 and
    // gets that hop's 307 back. The loop asks for a, b, a, b, a, b and ends on the 301 of /loop-b.
    const Case cases[] = {
        {"two redirects", plain, "/hop4", HttpMethod::Get, 200, 3},
        {"the most that are followed", plain, "/hop1", HttpMethod::Get, 200, 6},
        {"one too many", plain, "/hop0", HttpMethod::Get, 307, 6},
        {"a loop", plain, "/loop-a", HttpMethod::Get, 301, 6},
        // The secure host is named localhost, the plain one 127.0.0.1.
        {"up to https", plain, "/to-https", HttpMethod::Get, 200, 1, true},
        {"up to https on another host", plain, "/to-https", HttpMethod::Get, 302, 1},
        {"within https", secure, "/moved", HttpMethod::Get, 200, 2},
        {"HEAD follows too", secure, "/moved", HttpMethod::Head, 200, 2},
        {"down from https to http", secure, "/to-http", HttpMethod::Get, 302, 1},
        {"to a local file", plain, "/to-file", HttpMethod::Get, 302, 1},
        {"to another protocol", plain, "/to-ftp", HttpMethod::Get, 302, 1},
        {"to a bad address", plain, "/nowhere", HttpMethod::Get, 302, 1},
        {"a posted body goes nowhere else", plain, "/hop4", HttpMethod::Post, 302, 1},
        {"to another host", plain, "/to-other-host", HttpMethod::Get, 302, 1},
        {"HEAD to another host", plain, "/to-other-host", HttpMethod::Head, 302, 1},
        {"to another host, allowed", plain, "/to-other-host", HttpMethod::Get, 200, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hosts keep recording through all cases, so each case measures the growth since its
        // start and not the total.
        const size_t before = c.host.Requests().size();
        const size_t plainBefore = plain.Requests().size();
        HttpRequest request = Get(c.host, c.path);
        request.method = c.method;
        request.redirectsToOtherHosts = c.otherHosts;
        HttpResponse response = HttpClient::Send(request);
        // Holds for refused redirects too: stopping at a redirect is not a transfer failure, even
        // when its target is a malformed address.
        EXPECT_EQ(response.error, HttpError::None) << response.errorMessage;
        EXPECT_EQ(response.statusCode, c.status);
        EXPECT_EQ(c.host.Requests().size() - before, c.requests);
        if (c.status == 200) {
            EXPECT_TRUE(response.Succeeded());
            // A followed HEAD stays a HEAD and therefore still has no body.
            EXPECT_EQ(response.body, c.method == HttpMethod::Head ? "" : "107");
        } else {
            // An unfollowed redirect is an error that keeps its status, never a success.
            EXPECT_FALSE(response.Succeeded());
            EXPECT_TRUE(response.IsHttpError());
            // Posts are left out because redirects are followed for GET and HEAD only, so a 302 to
            // a post is passed on without a refusal to explain.
            if (c.method != HttpMethod::Post) {
                EXPECT_FALSE(response.errorMessage.empty()) << "a refusal says why";
            }
        }
        // Compares addresses to pick the cases that start on the secure host. For the refused step
        // down to http, the plain host must not have seen even one request.
        if (&c.host == &secure && c.status != 200) {
            EXPECT_EQ(plain.Requests().size(), plainBefore);
        }
    }
}

TEST_F(HttpClientTest, RedirectedDownloadKeepsOnlyTheLastBody) {
    HttpTestHost host(folder / "www");
    host.SetRedirect("/old/big.bin", "/bundles/big.bin");
    // The two addresses point at each other with the same status, so the answer is 301 on
    // whichever of them the client gives up.
    host.SetRedirect("/gone.bin", "/gone-too.bin", 301);
    host.SetRedirect("/gone-too.bin", "/gone.bin", 301);
    const std::filesystem::path target = folder / "big.bin";
    HttpRequest request = Get(host, "/old/big.bin");
    request.bodyFile = target;
    HttpTransfer transfer;
    HttpResponse moved = HttpClient::Send(request, &transfer);
    ASSERT_TRUE(moved.Succeeded()) << moved.errorMessage;
    EXPECT_EQ(ReadFile(target), std::string(300000, 'b'));
    // The count covers the final body alone: anything received with the redirect answer must not
    // be added, in the response or in the shared transfer.
    EXPECT_EQ(moved.bytesReceived, 300000u);
    EXPECT_EQ(transfer.BytesReceived(), 300000u);

    // Neither a loop nor "not modified" may pass for a download: the previous copy stays.
    WriteFile(target, "previous");
    // The request still has its body file set, so both failures below are aimed at the file that
    // now holds "previous".
    request.url = host.BaseUrl() + "/gone.bin";
    EXPECT_EQ(HttpClient::Send(request).statusCode, 301);
    // 304 is neither a success nor a redirect to follow. Taken for a success, its empty body would
    // replace the good copy.
    host.SetFailureStatus(304);
    request.url = host.BaseUrl() + "/bundles/big.bin";
    HttpResponse notModified = HttpClient::Send(request);
    EXPECT_EQ(notModified.statusCode, 304);
    EXPECT_TRUE(notModified.IsHttpError());
    EXPECT_EQ(ReadFile(target), "previous");
    EXPECT_FALSE(std::filesystem::exists(folder / "big.bin.part"));
}

TEST_F(HttpClientTest, ChunkedBodyCountsItsBytesWithoutASize) {
    HttpTestHost host(folder / "www");
    // 300000 bytes in pieces of 100000 make three chunks, each held back until the test releases
    // it, which lets the test look at a transfer stopped halfway.
    host.SetChunkedBodies(100000, true);
    HttpAsyncRequest request(Get(host, "/bundles/big.bin"));
    host.ReleaseChunks(1);
    while (request.BytesReceived() < 100000u) std::this_thread::yield();
    // The loop above ends at 100000 or more; equality shows that nothing beyond the one released
    // chunk was counted.
    EXPECT_EQ(request.BytesReceived(), 100000u);
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(request.Progress(), 0.0f);  // no size to measure against
    host.ReleaseChunks(2);
    request.Wait();
    ASSERT_TRUE(request.Result().Succeeded()) << request.Result().errorMessage;
    EXPECT_EQ(request.Result().contentLength, -1);
    EXPECT_EQ(request.Result().body, std::string(300000, 'b'));
    // Once done, progress is 1 even though no size was ever known; until then it stays at 0.
    EXPECT_EQ(request.Progress(), 1.0f);
}

// A body past the request's cap is refused, whether its size is announced or
// only shows as it arrives, and nothing of it is kept: not in memory, not in
// the body file, whose earlier copy stays.
TEST_F(HttpClientTest, ABodyPastTheRequestsCapIsRefused) {
    HttpTestHost host(folder / "www");
    const std::filesystem::path target = folder / "kept.bin";
    struct Case {
        const char* name;
        uint64_t cap;
        bool chunked;
        bool toFile;
        bool refused;
    };
    // The file has 300000 bytes, so a cap of 300000 just admits it and 299999 is one too few. With
    // chunks of 100000 and a cap of 150000 the first chunk fits and the second brings the total to
    // 200000, so the excess shows only in mid-transfer, after some of the body was already taken.
    const Case cases[] = {
        {"announced, at the cap", 300000, false, false, false},
        {"announced, one byte over", 299999, false, false, true},
        {"announced, to a file, one byte over", 299999, false, true, true},
        {"chunked, at the cap", 300000, true, true, false},
        {"chunked, over", 150000, true, false, true},
        {"chunked, to a file, over", 150000, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A chunk size of 0 turns chunking off, and the host announces the size again.
        host.SetChunkedBodies(c.chunked ? 100000 : 0);
        // Written anew in every round, because an accepted download to the file replaces it.
        WriteFile(target, "previous");
        HttpRequest request = Get(host, "/bundles/big.bin");
        request.maxBodyBytes = c.cap;
        if (c.toFile) request.bodyFile = target;
        HttpResponse response = HttpClient::Send(request);
        if (!c.refused) {
            EXPECT_TRUE(response.Succeeded()) << response.errorMessage;
            EXPECT_EQ(c.toFile ? ReadFile(target) : response.body, std::string(300000, 'b'));
            continue;
        }
        EXPECT_EQ(response.error, HttpError::TooLarge) << response.errorMessage;
        EXPECT_FALSE(response.Succeeded());
        // The message has to name the cap that was hit, so that a reader can tell which limit to
        // raise.
        EXPECT_NE(response.errorMessage.find("larger than the " + std::to_string(c.cap) + " bytes"), std::string::npos)
            << response.errorMessage;
        EXPECT_TRUE(response.body.empty());
        EXPECT_EQ(ReadFile(target), "previous");
        EXPECT_FALSE(std::filesystem::exists(folder / "kept.bin.part"));
    }
    // Unset, a request takes a small answer only.
    host.SetChunkedBodies(0);
    EXPECT_EQ(HttpClient::Send(Get(host, "/latest.txt")).body, "107");
    HttpRequest big = Get(host, "/bundles/big.bin");
    big.maxBodyBytes = 1000;
    EXPECT_EQ(HttpClient::Send(big).error, HttpError::TooLarge);
}

// As the game server's stream, the client speaks TLS 1.2 or later only.
TEST_F(HttpClientTest, AServerBelowTls12IsRefused) {
    HttpTestHost outdated(folder / "www", certs.Good());
    // Leaves the host and the client without a version in common, so the handshake cannot
    // complete.
    outdated.LimitTlsVersion(TLS1_1_VERSION);
    HttpResponse response = HttpClient::Send(Get(outdated, "/latest.txt"));
    EXPECT_TRUE(response.IsNetworkError());
    EXPECT_NE(response.error, HttpError::None);
    // The refusal comes during the handshake, before any HTTP request is sent.
    EXPECT_TRUE(outdated.Requests().empty());
    // Same certificate and same file as before: only the TLS version differs, so the first refusal
    // cannot be blamed on anything else.
    HttpTestHost current(folder / "www", certs.Good());
    current.LimitTlsVersion(TLS1_2_VERSION);
    EXPECT_TRUE(HttpClient::Send(Get(current, "/latest.txt")).Succeeded());
}

TEST_F(HttpClientTest, HttpsAcceptsTheGoodCertificateAndRejectsEachBadOne) {
    {
        // The baseline: with the good certificate and the test CA trusted the fetch works, so each
        // failure below comes from the one thing its case changes.
        HttpTestHost host(folder / "www", certs.Good());
        HttpResponse response = HttpClient::Send(Get(host, "/latest.txt"));
        EXPECT_TRUE(response.Succeeded()) << response.errorMessage;
        EXPECT_EQ(response.body, "107");
    }
    struct Case {
        const char* name;
        const CertificateFiles& certificate;
        bool trustTestCa;
        const char* reason;
    };
    // Each reason is a piece of the error text, so a certificate refused for the wrong cause fails
    // the test. The last two rows share "local issuer" because in both the signer is not among the
    // trusted CAs: once through the certificate, once by withholding the test CA.
    const Case cases[] = {
        {"wrong host", certs.WrongHost(), true, "subject name"},
        {"expired", certs.Expired(), true, "expired"},
        {"unknown CA", certs.UnknownCa(), true, "local issuer"},
        {"test CA not trusted", certs.Good(), false, "local issuer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpTestHost host(folder / "www", c.certificate);
        HttpRequest request = Get(host, "/latest.txt");
        // Leaves only the system store, which does not know the test CA.
        if (!c.trustTestCa) request.extraCaFile.clear();
        HttpResponse response = HttpClient::Send(request);
        EXPECT_EQ(response.error, HttpError::CertificateRejected) << response.errorMessage;
        EXPECT_NE(response.errorMessage.find(c.reason), std::string::npos) << response.errorMessage;
        EXPECT_TRUE(response.body.empty());
        // The certificate is checked before the request goes out, so the host must not have
        // learned even the path.
        EXPECT_TRUE(host.Requests().empty());
    }
}

}  // namespace
