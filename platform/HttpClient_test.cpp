#include "platform/HttpClient.h"

#include "platform/HttpAsyncRequest.h"
#include "testing/HttpTestHost.h"
#include "testing/TestCertificates.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <gtest/gtest.h>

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

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "freekick-http-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        std::filesystem::create_directories(folder / "www" / "bundles");
        WriteFile(folder / "www" / "latest.txt", "107");
        WriteFile(folder / "www" / "bundles" / "big.bin", std::string(300000, 'b'));
        WriteFile(folder / "secret.txt", "outside the root");
    }
    ~HttpClientTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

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
    EXPECT_EQ(found.contentLength, 3);
    EXPECT_EQ(found.Header("server"), "freekick-test-host");

    HttpResponse missing = HttpClient::Send(Get(host, "/nothing.txt"));
    EXPECT_FALSE(missing.IsNetworkError());
    EXPECT_TRUE(missing.IsHttpError());
    EXPECT_EQ(missing.statusCode, 404);

    // The host never serves above its root.
    HttpResponse escaped = HttpClient::Send(Get(host, "/../secret.txt"));
    EXPECT_NE(escaped.body, "outside the root");
}

TEST_F(HttpClientTest, HeadAnswersTheSizeWithoutABody) {
    HttpTestHost host(folder / "www");
    HttpRequest request = Get(host, "/bundles/big.bin");
    request.method = HttpMethod::Head;
    HttpResponse response = HttpClient::Send(request);
    EXPECT_TRUE(response.Succeeded()) << response.errorMessage;
    EXPECT_EQ(response.contentLength, 300000);
    EXPECT_TRUE(response.body.empty());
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
    EXPECT_TRUE(response.body.empty());
    EXPECT_EQ(response.bytesReceived, 300000u);
    EXPECT_EQ(ReadFile(target), std::string(300000, 'b'));

    // A failed download must not clobber what is already there, nor leave a partial file.
    WriteFile(target, "previous");
    struct Case {
        const char* name;
        std::string path;
        int32_t failureStatus;
        bool drop;
    };
    for (const Case& c : {Case{"not found", "/missing.bin", 0, false}, Case{"server error", "/bundles/big.bin", 500, false},
                          Case{"dropped", "/bundles/big.bin", 0, true}}) {
        SCOPED_TRACE(c.name);
        host.SetFailureStatus(c.failureStatus);
        host.SetDropConnections(c.drop);
        request.url = host.BaseUrl() + c.path;
        HttpResponse failed = HttpClient::Send(request);
        EXPECT_FALSE(failed.Succeeded());
        EXPECT_EQ(ReadFile(target), "previous");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 3)
            << "a partial file was left behind";
    }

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

    const auto posts = host.Posts();
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].target, "/dev/form");
    EXPECT_EQ(posts[0].body, "user%20id=42&note=a%26b%3Dc");
    EXPECT_EQ(posts[0].Header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(posts[0].Header("X-Checksum"), "abc123");
    EXPECT_EQ(posts[0].Header("Connection"), "close");
    EXPECT_EQ(posts[1].body, R"([{"event":"start"}])");
    EXPECT_EQ(posts[1].Header("Content-Type"), "application/json");
    EXPECT_FALSE(posts[1].Header("Connection").has_value());
}

TEST_F(HttpClientTest, NoCacheAddsBothCacheHeaders) {
    HttpTestHost host(folder / "www");
    HttpRequest request = Get(host, "/latest.txt");
    request.noCache = true;
    ASSERT_TRUE(HttpClient::Send(request).Succeeded());
    request.noCache = false;
    ASSERT_TRUE(HttpClient::Send(request).Succeeded());
    const auto requests = host.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Header("Cache-Control"), "no-cache");
    EXPECT_EQ(requests[0].Header("Pragma"), "no-cache");
    EXPECT_FALSE(requests[1].Header("Cache-Control").has_value());
}

TEST_F(HttpClientTest, TransferFailuresAreNetworkErrorsOfTheirKind) {
    HttpTestHost host(folder / "www");
    {
        host.SetDelay(std::chrono::seconds(30));
        HttpRequest request = Get(host, "/latest.txt");
        request.totalTimeout = std::chrono::milliseconds(200);
        HttpResponse response = HttpClient::Send(request);
        EXPECT_EQ(response.error, HttpError::TimedOut) << response.errorMessage;
        EXPECT_TRUE(response.IsNetworkError());
        host.SetDelay(std::chrono::milliseconds(0));
    }
    {
        host.SetDropConnections(true);
        HttpResponse response = HttpClient::Send(Get(host, "/latest.txt"));
        EXPECT_EQ(response.error, HttpError::ConnectionLost) << response.errorMessage;
        EXPECT_FALSE(response.IsHttpError());
        host.SetDropConnections(false);
    }
    {
        host.SetFailureStatus(503);
        HttpResponse response = HttpClient::Send(Get(host, "/latest.txt"));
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
    boost::asio::io_context io;
    using tcp = boost::asio::ip::tcp;
    // Accepts TCP in the kernel but never answers the handshake.
    tcp::acceptor silent(io, tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    HttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(silent.local_endpoint().port()) + "/latest.txt";
    request.connectTimeout = std::chrono::milliseconds(200);
    HttpResponse response = HttpClient::Send(request);
    EXPECT_EQ(response.error, HttpError::TimedOut) << response.errorMessage;
}

TEST_F(HttpClientTest, AbortFromAnotherThreadEndsABlockedRequest) {
    HttpTestHost host(folder / "www");
    host.SetDelay(std::chrono::seconds(30));
    HttpTransfer transfer;
    std::thread aborter([&] {
        // Abort once the request is in flight; an abort that comes first ends it just the same.
        while (host.Requests().empty()) std::this_thread::yield();
        transfer.Abort();
    });
    HttpResponse response = HttpClient::Send(Get(host, "/latest.txt"), &transfer);
    aborter.join();
    EXPECT_EQ(response.error, HttpError::Aborted) << response.errorMessage;
    EXPECT_TRUE(response.IsNetworkError());
}

TEST_F(HttpClientTest, AsyncRequestIsPolledToItsResult) {
    HttpTestHost host(folder / "www");
    HttpAsyncRequest request(Get(host, "/bundles/big.bin"));
    while (!request.IsDone()) std::this_thread::yield();
    EXPECT_EQ(request.Progress(), 1.0f);
    ASSERT_TRUE(request.Result().Succeeded()) << request.Result().errorMessage;
    EXPECT_EQ(request.Result().body.size(), 300000u);
    EXPECT_EQ(request.BytesReceived(), 300000u);
}

TEST_F(HttpClientTest, AsyncRequestCanBeAbortedAndIsNotDoneBeforeItsAnswer) {
    HttpTestHost host(folder / "www");
    host.SetDelay(std::chrono::seconds(30));
    HttpAsyncRequest request(Get(host, "/latest.txt"));
    EXPECT_FALSE(request.IsDone());
    EXPECT_THROW(request.Result(), std::logic_error);
    request.Abort();
    request.Wait();
    ASSERT_TRUE(request.IsDone());
    EXPECT_EQ(request.Result().error, HttpError::Aborted);
}

TEST_F(HttpClientTest, HttpsAcceptsTheGoodCertificateAndRejectsEachBadOne) {
    {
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
        if (!c.trustTestCa) request.extraCaFile.clear();
        HttpResponse response = HttpClient::Send(request);
        EXPECT_EQ(response.error, HttpError::CertificateRejected) << response.errorMessage;
        EXPECT_NE(response.errorMessage.find(c.reason), std::string::npos) << response.errorMessage;
        EXPECT_TRUE(response.body.empty());
        EXPECT_TRUE(host.Requests().empty());
    }
}

}  // namespace
