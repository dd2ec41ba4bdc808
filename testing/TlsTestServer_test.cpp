/*
 * Runs the server against a real client stream over loopback, to check that stopping it frees a
 * handler stuck in a read and that refused handshakes are counted.
 */
#include "testing/TlsTestServer.h"

#include "platform/TlsStream.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using freekick::testing::TestCertificates;
using freekick::testing::TlsTestConnection;
using freekick::testing::TlsTestServer;

TEST(TlsTestServerTest, StopEndsHandlersBlockedOnAConnectedClient) {
    TestCertificates certs;
    // Both flags are declared before the server, whose destructor waits for the handlers that
    // write to them.
    std::atomic<bool> handlerStarted{false};
    std::atomic<bool> handlerEnded{false};
    TlsTestServer server(certs.Good(), [&](TlsTestConnection& c) {
        handlerStarted = true;
        try {
            c.ReadExactly(1);  // the client never sends
        } catch (...) {
            handlerEnded = true;
            throw;
        }
    });
    platform::TlsStreamSettings settings;
    settings.extraCaFile = certs.CaFile().string();
    platform::TlsStream client(settings);
    client.Connect("localhost", server.Port());
    while (!handlerStarted) std::this_thread::yield();
    // Returns once the handler has ended, so the checks below need no waiting.
    server.Stop();
    EXPECT_TRUE(handlerEnded);
    EXPECT_EQ(server.FinishedConnections(), 1);
    EXPECT_THROW(client.ReadExactly(1), platform::TlsError);
}

TEST(TlsTestServerTest, CountsHandshakesTheClientRefused) {
    TestCertificates certs;
    TlsTestServer server(certs.Expired(), [](TlsTestConnection&) {});
    platform::TlsStreamSettings settings;
    settings.extraCaFile = certs.CaFile().string();
    platform::TlsStream client(settings);
    EXPECT_THROW(client.Connect("localhost", server.Port()), platform::TlsError);
    // The client can throw before the server's thread has counted the failure; stopping waits for
    // that thread, so the count is final.
    server.Stop();
    EXPECT_EQ(server.FailedHandshakes(), 1);
}

}  // namespace
