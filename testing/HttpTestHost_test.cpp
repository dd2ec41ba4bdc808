/*
 * Checks the test host through the real HTTP client: which files it serves, how delays hold
 * requests and how Stop ends them, and whether ended connections free their descriptors. Delays of
 * an hour stand for "never", so these tests finish only when Stop really wakes the host. They poll
 * Requests to learn that a request has arrived before they go on.
 */
#include "testing/HttpTestHost.h"

#include "platform/HttpAsyncRequest.h"
#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

using freekick::testing::HttpTestHost;
using platform::HttpClient;
using platform::HttpRequest;

// Reading the folder opens a descriptor of its own, which is counted too; it is in both readings,
// so comparisons hold.
size_t OpenFileDescriptors() {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return static_cast<size_t>(std::distance(begin(fds), end(fds)));
}

// Gives each test its own folder, with "www" to serve and a file beside it that must stay out of
// reach.
class HttpTestHostTest : public ::testing::Test {
protected:
    HttpTestHostTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "freekick-host-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so `folder` is taken from the
        // pattern only afterwards.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = pattern;
        std::filesystem::create_directories(folder / "www");
        std::ofstream(folder / "www" / "file.txt") << "served";
        std::ofstream(folder / "private.txt") << "not served";
    }
    ~HttpTestHostTest() override {
        std::error_code ignored;
        // The error-code form does not throw on a failed removal, which in a destructor would end
        // the process.
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
};

TEST_F(HttpTestHostTest, ServesOnlyFilesBelowItsRoot) {
    HttpTestHost host(folder / "www");
    struct Case {
        const char* target;
        int32_t status;
    };
    for (const Case& c : {Case{"/file.txt", 200}, Case{"/file.txt?p=3", 200}, Case{"/../private.txt", 404},
                          Case{"/a/../../private.txt", 404}, Case{"/", 404}, Case{"/missing", 404}}) {
        SCOPED_TRACE(c.target);
        // curl tidies dot segments away itself; the host refuses them as well.
        HttpRequest request;
        request.url = host.BaseUrl() + c.target;
        request.headers = {{"X-Probe", "1"}};
        platform::HttpResponse response = HttpClient::Send(request);
        EXPECT_EQ(response.statusCode, c.status);
        EXPECT_NE(response.body, "not served");
    }
    // Refused and missing targets are recorded as well, hence six. The requests are sent one by
    // one, so the first is the first case.
    EXPECT_EQ(host.Requests().size(), 6u);
    EXPECT_EQ(host.Requests()[0].Header("x-probe"), "1");
}

// The host records a request and starts its wait under one hold of the lock, so once Requests
// shows it, the host is already waiting when Stop is called. The connection then ends without an
// answer, which the client reports as a network error.
TEST_F(HttpTestHostTest, StopEndsADelayedAnswer) {
    HttpTestHost host(folder / "www");
    host.SetDelay(std::chrono::hours(1));
    HttpRequest request;
    request.url = host.BaseUrl() + "/file.txt";
    platform::HttpAsyncRequest pending(request);
    while (host.Requests().empty()) std::this_thread::yield();
    host.Stop();
    pending.Wait();
    EXPECT_TRUE(pending.Result().IsNetworkError());
}

TEST_F(HttpTestHostTest, ADelayForAPathHoldsOnlyThatPath) {
    std::filesystem::create_directories(folder / "www" / "slow");
    std::ofstream(folder / "www" / "slow" / "file.txt") << "late";
    HttpTestHost host(folder / "www");
    host.SetDelay(std::chrono::hours(1), "/slow/");
    HttpRequest held;
    held.url = host.BaseUrl() + "/slow/file.txt";
    platform::HttpAsyncRequest pending(held);
    while (host.Requests().empty()) std::this_thread::yield();
    HttpRequest other;
    // The prefix has no '?', so the host compares it with "/file.txt" alone and the query plays no
    // part.
    other.url = host.BaseUrl() + "/file.txt?slow/";
    EXPECT_EQ(HttpClient::Send(other).body, "served");
    // Still pending after the other answer arrived, so one held connection does not block the
    // next.
    EXPECT_FALSE(pending.IsDone());
    host.Stop();
    pending.Wait();
    EXPECT_TRUE(pending.Result().IsNetworkError());
}

// A client that keeps coming back (a failing fetch retried every frame) must not run the host out
// of descriptors; a stop still ends the connections that are open.
TEST_F(HttpTestHostTest, EndedConnectionsGiveTheirDescriptorsBack) {
    HttpTestHost host(folder / "www");
    const size_t before = OpenFileDescriptors();
    for (int32_t i = 0; i < 200; ++i) {
        HttpRequest request;
        // Alternates found and missing files so that both kinds of answer are covered.
        request.url = host.BaseUrl() + (i % 2 == 0 ? "/file.txt" : "/missing");
        ASSERT_EQ(HttpClient::Send(request).statusCode, i % 2 == 0 ? 200 : 404);
    }
    // The last few may still be closing on the host's side.
    EXPECT_LE(OpenFileDescriptors(), before + 8);
    // One connection per request shows that the count above really covers 200 opened and ended
    // connections.
    EXPECT_EQ(host.ConnectionsAccepted(), 200);

    host.SetDelay(std::chrono::hours(1));
    HttpRequest held;
    held.url = host.BaseUrl() + "/file.txt";
    platform::HttpAsyncRequest pending(held);
    while (host.Requests().size() < 201) std::this_thread::yield();
    host.Stop();
    pending.Wait();
    EXPECT_TRUE(pending.Result().IsNetworkError());
}

}  // namespace
