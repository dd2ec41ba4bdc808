/*
 * Runs the client against a local test server, over plain and secure sockets, and checks results,
 * error kinds and the final state of each scenario. A server takes a handler that scripts the
 * peer's side: echo, close, drop the connection or stay silent. Tests with a second thread accept
 * each order the threads can run in and read that thread's results only after joining it. Two
 * timeouts are cut to 200 ms so that the waits stay short.
 */
#include "platform/WebSocketClient.h"

#include "testing/TestCertificates.h"
#include "testing/WebSocketTestServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using freekick::testing::TestCertificates;
using freekick::testing::WebSocketTestConnection;
using freekick::testing::WebSocketTestMessage;
using freekick::testing::WebSocketTestServer;
using platform::WebSocketClient;
using platform::WebSocketError;
using platform::WebSocketMessageType;
using platform::WebSocketReceiveResult;
using platform::WebSocketSettings;
using platform::WebSocketState;

// A view, not a copy: the text must live until the send returns. String literals and named strings
// do.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

class WebSocketClientTest : public ::testing::Test {
protected:
    // For wss the client must accept the test CA, which the system store doesn't hold; for ws the
    // setting goes unused.
    WebSocketSettings Trusting() const {
        WebSocketSettings settings;
        settings.extraCaFile = certs.CaFile().string();
        return settings;
    }

    // Reads parts until the end of one message.
    static std::string ReceiveMessage(WebSocketClient& client, std::size_t bufferSize,
                                      WebSocketMessageType* type = nullptr) {
        std::string message;
        std::vector<uint8_t> buffer(bufferSize);
        // A Close result also has endOfMessage set and a count of 0, so the loop ends on a close
        // too and returns the text gathered so far. The type, taken from the last part, tells the
        // two apart.
        for (;;) {
            WebSocketReceiveResult part = client.Receive(buffer);
            message.append(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(part.count));
            if (type != nullptr) *type = part.type;
            if (part.endOfMessage) return message;
        }
    }

    TestCertificates certs;
};

TEST_F(WebSocketClientTest, EchoesAndClosesWithCodeAndDescriptionOverWsAndWss) {
    // The same steps run for both schemes, and the trace names the one that failed. A null
    // certificate option gives the plain server.
    for (bool secure : {false, true}) {
        SCOPED_TRACE(secure ? "wss" : "ws");
        WebSocketTestServer server(WebSocketTestServer::Echo,
                                   secure ? std::optional(certs.Good()) : std::nullopt);
        WebSocketClient client(Trusting());
        EXPECT_EQ(client.State(), WebSocketState::None);
        client.Connect(server.Url());
        EXPECT_EQ(client.State(), WebSocketState::Open);

        client.SendBinary(Bytes("hello chat"));
        std::vector<uint8_t> buffer(64);
        WebSocketReceiveResult result = client.Receive(buffer);
        EXPECT_EQ(result.type, WebSocketMessageType::Binary);
        EXPECT_TRUE(result.endOfMessage);
        EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(result.count)),
                  "hello chat");

        client.Close(4000, "leaving the club");
        // Close returns only after the peer has answered, so the state is final here without any
        // waiting.
        EXPECT_EQ(client.State(), WebSocketState::Closed);
        server.Stop();
        ASSERT_EQ(server.ReceivedCloses().size(), 1u);
        EXPECT_EQ(server.ReceivedCloses()[0].code, 4000);
        EXPECT_EQ(server.ReceivedCloses()[0].description, "leaving the club");
        EXPECT_EQ(server.Targets(), std::vector<std::string>{"/chat"});
        // The state check refuses this send before the socket is used.
        EXPECT_THROW(client.SendBinary(Bytes("late")), WebSocketError);
    }
}

TEST_F(WebSocketClientTest, ReceiveSplitsAMessageToFitTheBuffer) {
    WebSocketTestServer server;
    WebSocketClient client;
    client.Connect(server.Url());
    const std::string message(25, 'm');
    client.SendBinary(Bytes(message));
    std::vector<uint8_t> buffer(10);
    // Each entry pairs the byte count of a part with its end flag.
    std::vector<std::pair<std::size_t, bool>> parts;
    for (bool end = false; !end;) {
        WebSocketReceiveResult part = client.Receive(buffer);
        parts.emplace_back(part.count, part.endOfMessage);
        end = part.endOfMessage;
    }
    // The frame may arrive in pieces smaller than the buffer; only the sum and the last flag count.
    std::size_t total = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        total += parts[i].first;
        EXPECT_LE(parts[i].first, 10u);
        // True for the last part only: with three parts the flags must be false, false, true.
        EXPECT_EQ(parts[i].second, i + 1 == parts.size());
    }
    EXPECT_EQ(total, 25u);
    // Two parts of at most 10 bytes carry no more than 20 of the 25, so at least three are needed,
    // such as 10 + 10 + 5.
    EXPECT_GE(parts.size(), 3u);
}

TEST_F(WebSocketClientTest, ReportsTextMessagesAndTheServersClose) {
    WebSocketTestServer server([](WebSocketTestConnection& c) {
        c.Write(WebSocketTestMessage{false, "welcome"});
        c.Close(4001, "kicked from club");
    });
    WebSocketClient client;
    client.Connect(server.Url());
    // Starts as Binary so that the check for Text below proves the value was set by the receive.
    WebSocketMessageType type = WebSocketMessageType::Binary;
    EXPECT_EQ(ReceiveMessage(client, 64, &type), "welcome");
    EXPECT_EQ(type, WebSocketMessageType::Text);

    std::vector<uint8_t> buffer(64);
    // The message was read to its end, so this call meets the close frame and returns it as a
    // result, not as an exception.
    WebSocketReceiveResult close = client.Receive(buffer);
    EXPECT_EQ(close.type, WebSocketMessageType::Close);
    EXPECT_EQ(close.count, 0u);
    EXPECT_EQ(close.closeStatus, 4001);
    EXPECT_EQ(close.closeDescription, "kicked from club");
    EXPECT_EQ(client.State(), WebSocketState::Closed);
    // Closed is final, so a further read throws at the state check instead of waiting for data.
    EXPECT_THROW(client.Receive(buffer), WebSocketError);
}

TEST_F(WebSocketClientTest, ALostConnectionAbortsTheSocket) {
    WebSocketTestServer server([](WebSocketTestConnection& c) {
        // Waits for the client's message before dropping, so the connection is lost after the send
        // has something to deliver and while the client expects an answer.
        c.Read();
        c.Drop();
    });
    WebSocketClient client;
    client.Connect(server.Url());
    client.SendBinary(Bytes("x"));
    std::vector<uint8_t> buffer(16);
    try {
        client.Receive(buffer);
        FAIL() << "received from a dropped connection";
    } catch (const WebSocketError& e) {
        // The state was still Open when the read failed, which is what separates ConnectionLost
        // from Cancelled.
        EXPECT_EQ(e.GetKind(), WebSocketError::Kind::ConnectionLost) << e.what();
    }
    EXPECT_EQ(client.State(), WebSocketState::Aborted);
}

TEST_F(WebSocketClientTest, AbortFromAnotherThreadEndsABlockedReceive) {
    WebSocketTestServer server([](WebSocketTestConnection& c) { c.Read(); });
    WebSocketClient client;
    client.Connect(server.Url());
    std::optional<WebSocketError::Kind> receiveError;
    std::thread receiver([&] {
        std::vector<uint8_t> buffer(16);
        try {
            client.Receive(buffer);
        } catch (const WebSocketError& e) {
            receiveError = e.GetKind();
        }
    });
    // The receiver may not have reached Receive yet. Then it finds Aborted at the state check; if
    // it is already blocked, the broken socket wakes it. Both ways give Cancelled, so no delay is
    // needed.
    client.Abort();
    receiver.join();
    ASSERT_TRUE(receiveError.has_value());
    EXPECT_EQ(*receiveError, WebSocketError::Kind::Cancelled);
    EXPECT_EQ(client.State(), WebSocketState::Aborted);
}

TEST_F(WebSocketClientTest, CloseWhileAnotherThreadReceives) {
    WebSocketTestServer server;
    WebSocketClient client;
    client.Connect(server.Url());
    // One of the two is filled by the receiver, depending on whether Receive returned or threw.
    std::optional<WebSocketReceiveResult> received;
    std::optional<WebSocketError::Kind> receiveError;
    std::thread receiver([&] {
        std::vector<uint8_t> buffer(16);
        try {
            received = client.Receive(buffer);
        } catch (const WebSocketError& e) {
            receiveError = e.GetKind();
        }
    });
    client.Close(1000, "bye");
    receiver.join();
    EXPECT_EQ(client.State(), WebSocketState::Closed);
    // Whether the reader started before or after the close, it ends with the close.
    if (received) {
        EXPECT_EQ(received->type, WebSocketMessageType::Close);
    } else {
        ASSERT_TRUE(receiveError.has_value());
        // Happens when the reader starts after the close has finished: the state is Closed and
        // Receive refuses. During the close the state is CloseSent, which Receive accepts.
        EXPECT_EQ(*receiveError, WebSocketError::Kind::InvalidState);
    }
    server.Stop();
    ASSERT_EQ(server.ReceivedCloses().size(), 1u);
    EXPECT_EQ(server.ReceivedCloses()[0].description, "bye");
}

TEST_F(WebSocketClientTest, CloseGivesUpOnAPeerThatNeverAnswers) {
    // Declared before the server so that it outlives the handler polling it; atomic because the
    // handler spins while this thread goes on.
    std::atomic<bool> release{false};
    WebSocketTestServer server([&](WebSocketTestConnection&) {
        while (!release) std::this_thread::yield();  // never reads, so never answers the close
    });
    WebSocketSettings settings;
    // Well below the default of 5 seconds, so the test doesn't wait that long for an answer that
    // never comes.
    settings.closeTimeout = std::chrono::milliseconds(200);
    WebSocketClient client(settings);
    client.Connect(server.Url());
    try {
        client.Close(1000, "bye");
        ADD_FAILURE() << "a close without an answer succeeded";
    } catch (const WebSocketError& e) {
        // The timer breaks the socket, the pending close fails, and Close reports that as a lost
        // connection and not as TimedOut, which Connect uses.
        EXPECT_EQ(e.GetKind(), WebSocketError::Kind::ConnectionLost) << e.what();
    }
    EXPECT_EQ(client.State(), WebSocketState::Aborted);
    // Lets the handler leave its loop.
    release = true;
}

TEST_F(WebSocketClientTest, ConnectCanBeCancelledAndTimesOut) {
    boost::asio::io_context io;
    using tcp = boost::asio::ip::tcp;
    // Accepts TCP in the kernel but never answers the upgrade.
    tcp::acceptor silent(io, tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    // Binding to port 0 made the system pick a free port, so the real number is read back for the
    // address.
    const std::string url = "ws://127.0.0.1:" + std::to_string(silent.local_endpoint().port()) + "/chat";
    {
        WebSocketClient client;
        std::stop_source cancel;
        // The stop may come before Connect registers its callback or while it waits for the
        // upgrade; the outcome must be Cancelled in both cases.
        std::thread canceller([&] { cancel.request_stop(); });
        try {
            client.Connect(url, cancel.get_token());
            ADD_FAILURE() << "connected to a silent listener";
        } catch (const WebSocketError& e) {
            EXPECT_EQ(e.GetKind(), WebSocketError::Kind::Cancelled) << e.what();
        }
        canceller.join();
        EXPECT_EQ(client.State(), WebSocketState::Aborted);
    }
    {
        WebSocketSettings settings;
        settings.connectTimeout = std::chrono::milliseconds(200);
        WebSocketClient client(settings);
        try {
            client.Connect(url);
            ADD_FAILURE() << "connected to a silent listener";
        } catch (const WebSocketError& e) {
            EXPECT_EQ(e.GetKind(), WebSocketError::Kind::TimedOut) << e.what();
        }
        // A timeout ends in Closed, while the cancel above ends in Aborted.
        EXPECT_EQ(client.State(), WebSocketState::Closed);
    }
}

TEST_F(WebSocketClientTest, SecureConnectRejectsABadCertificate) {
    WebSocketTestServer server(WebSocketTestServer::Echo, certs.Expired());
    // The test CA is trusted here, so an unknown issuer should not be what fails the handshake;
    // the search for "expired" below checks the reason.
    WebSocketClient client(Trusting());
    try {
        client.Connect(server.Url());
        FAIL() << "connected despite an expired certificate";
    } catch (const WebSocketError& e) {
        EXPECT_EQ(e.GetKind(), WebSocketError::Kind::CertificateRejected) << e.what();
        EXPECT_NE(std::string(e.what()).find("expired"), std::string::npos) << e.what();
    }
    EXPECT_EQ(client.State(), WebSocketState::Closed);
}

TEST_F(WebSocketClientTest, RejectsAddressesItCannotUse) {
    // The four fail at different checks: the scheme, the missing host, a port above 65535 and a
    // port with letters.
    for (const char* url : {"http://127.0.0.1:80/", "ws://", "ws://host:99999/", "ws://host:12ab/"}) {
        SCOPED_TRACE(url);
        WebSocketClient client;
        try {
            client.Connect(url);
            ADD_FAILURE() << "accepted a bad address";
        } catch (const WebSocketError& e) {
            EXPECT_EQ(e.GetKind(), WebSocketError::Kind::BadAddress) << e.what();
        }
        // The address is parsed before the state moves, so the client still counts as unused.
        EXPECT_EQ(client.State(), WebSocketState::None);
    }
}

}  // namespace
