/*
 * Runs the TLS stream against local servers with test certificates, covering acceptance,
 * rejection, end of stream, shutdown and use from two threads. Most tests follow one path: start a
 * server with a handler, connect a stream that trusts the test CA, exchange bytes and check the
 * data or the kind of error. Streams are not reused between connections, since each can connect
 * once.
 */
#include "platform/TlsStream.h"

#include "testing/TestCertificates.h"
#include "testing/TlsTestServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

using freekick::testing::CertificateFiles;
using freekick::testing::TestCertificates;
using freekick::testing::TlsTestConnection;
using freekick::testing::TlsTestServer;
using platform::TlsError;
using platform::TlsStream;
using platform::TlsStreamSettings;

// The span points into the text, which must outlive its use. That holds for the literals and
// strings passed here, because WriteAll blocks until the data is sent.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// GoogleTest builds a new fixture for each test, so the certificates are not shared between tests.
class TlsStreamTest : public ::testing::Test {
protected:
    // Leaves the time-out at its default and only adds the test CA, without which the server's
    // certificate would be refused.
    TlsStreamSettings Trusting() const {
        TlsStreamSettings settings;
        settings.extraCaFile = certs.CaFile().string();
        return settings;
    }

    TestCertificates certs;
};

// The two hosts take different routes through SetTlsPeerHost: the name is matched against the DNS
// names and sent as SNI, the literal against the IP addresses.
TEST_F(TlsStreamTest, GoodCertificateIsAcceptedByNameAndByAddress) {
    TlsTestServer server(certs.Good(), [](TlsTestConnection& c) {
        std::vector<uint8_t> hello = c.ReadExactly(5);
        c.Write(std::string("echo:") + Text(hello));
    });
    for (const char* host : {"localhost", "127.0.0.1"}) {
        SCOPED_TRACE(host);
        TlsStream stream(Trusting());
        stream.Connect(host, server.Port());
        EXPECT_TRUE(stream.IsOpen());
        stream.WriteAll(Bytes("hello"));
        // The reply is five bytes of prefix and the five of the greeting, hence exactly 10; asking
        // for more would block or fail.
        EXPECT_EQ(Text(stream.ReadExactly(10)), "echo:hello");
        stream.Close();
        EXPECT_FALSE(stream.IsOpen());
    }
}

// One row of the rejection table. The certificate is chosen through a pointer to member function,
// so the table can be written before it is applied to the fixture's certs.
struct BadCertificateCase {
    const char* name;
    const CertificateFiles& (TestCertificates::*certificate)() const;
    bool trustTestCa;
    // A fragment of OpenSSL's own text for the verdict, so it depends on the wording of that
    // library.
    const char* reason;
};

// The last row pairs the good certificate with default settings, which shows that acceptance
// elsewhere comes from the extra CA file and not from a check that lets everything pass.
TEST_F(TlsStreamTest, EachBadCertificateIsRejectedWithItsReason) {
    const BadCertificateCase cases[] = {
        {"wrong host", &TestCertificates::WrongHost, true, "mismatch"},
        {"expired", &TestCertificates::Expired, true, "expired"},
        {"unknown CA", &TestCertificates::UnknownCa, true, "local issuer"},
        {"test CA not trusted", &TestCertificates::Good, false, "local issuer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool handlerRan = false;
        TlsTestServer server((certs.*c.certificate)(), [&](TlsTestConnection&) { handlerRan = true; });
        TlsStream stream(c.trustTestCa ? Trusting() : TlsStreamSettings{});
        try {
            stream.Connect("localhost", server.Port());
            // Records the failure without leaving the test, so the remaining rows still run.
            ADD_FAILURE() << "connected despite a bad certificate";
        } catch (const TlsError& e) {
            EXPECT_EQ(e.GetKind(), TlsError::Kind::CertificateRejected) << e.what();
            // This text comes from the certificate branch of DescribeTlsFailure, so finding it
            // shows that the verdict was reported and not a bare transport error.
            EXPECT_NE(std::string(e.what()).find("certificate rejected"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        EXPECT_FALSE(stream.IsOpen());
        // The failed Connect has already closed the stream, so a write must throw and not wait on
        // a stopped I/O thread.
        EXPECT_THROW(stream.WriteAll(Bytes("x")), TlsError);
        server.Stop();
        EXPECT_FALSE(handlerRan);
    }
}

// After one byte of "ab" is taken, a read of 4 finds only "b" before the end. It must throw
// ConnectionLost and not hand back the single byte.
TEST_F(TlsStreamTest, EndOfStreamIsAnErrorNotAShortRead) {
    TlsTestServer server(certs.Good(), [](TlsTestConnection& c) {
        c.Write(std::string_view("ab"));
        c.Close();
    });
    TlsStream stream(Trusting());
    stream.Connect("localhost", server.Port());
    EXPECT_EQ(Text(stream.ReadExactly(1)), "a");
    try {
        stream.ReadExactly(4);
        FAIL() << "a truncated read succeeded";
    } catch (const TlsError& e) {
        EXPECT_EQ(e.GetKind(), TlsError::Kind::ConnectionLost) << e.what();
    }
}

TEST_F(TlsStreamTest, ShutdownFromAnotherThreadWakesABlockedReader) {
    // The server never sends, so the reader can only end through Shutdown.
    TlsTestServer server(certs.Good(), [](TlsTestConnection& c) { c.ReadExactly(1); });
    TlsStream stream(Trusting());
    stream.Connect("localhost", server.Port());
    // Written by the reader thread and read after the join, so it needs no lock. It stays empty if
    // the read succeeds, which the assertion below catches.
    std::optional<TlsError::Kind> readerError;
    std::thread reader([&] {
        try {
            stream.ReadExactly(4);
        } catch (const TlsError& e) {
            readerError = e.GetKind();
        }
    });
    // Nothing waits for the reader to block first. If Shutdown wins the race, the read fails its
    // open check instead, and that gives Closed as well.
    stream.Shutdown();
    reader.join();
    ASSERT_TRUE(readerError.has_value());
    EXPECT_EQ(*readerError, TlsError::Kind::Closed);
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_THROW(stream.ReadExactly(1), TlsError);
}

// Both directions are busy at once, so a stream that serialised reads behind writes, or mixed up
// bytes between frames, would stall or miscount here.
TEST_F(TlsStreamTest, ReceiveThreadReadsFramesWhileMainThreadWrites) {
    // Length-prefixed frames echoed back, as the game server connection uses the stream.
    constexpr int kFrames = 300;
    TlsTestServer server(certs.Good(), [](TlsTestConnection& c) {
        for (int i = 0; i < kFrames; ++i) {
            std::vector<uint8_t> header = c.ReadExactly(4);
            const uint32_t length = (uint32_t{header[0]} << 24) | (uint32_t{header[1]} << 16) |
                                    (uint32_t{header[2]} << 8) | header[3];
            std::vector<uint8_t> payload = c.ReadExactly(length);
            c.Write(header);
            c.Write(payload);
        }
    });
    TlsStream stream(Trusting());
    stream.Connect("localhost", server.Port());

    // Length and letter both follow from the index, so the receiver can rebuild what it expects: i
    // = 100 gives 100 % 97 + 1 = 4 letters and 'a' + 22, thus "wwww". The periods 97 and 26 share
    // no factor, so no two of the 300 payloads are equal and a swapped frame shows up.
    auto payloadOf = [](int i) { return std::string(static_cast<size_t>(i % 97 + 1), static_cast<char>('a' + i % 26)); };
    int mismatches = 0;
    std::thread receiver([&] {
        for (int i = 0; i < kFrames; ++i) {
            std::vector<uint8_t> header = stream.ReadExactly(4);
            // Payloads are at most 97 bytes long, so the two high header bytes are zero and can be
            // left out.
            const uint32_t length = (uint32_t{header[2]} << 8) | header[3];
            if (Text(stream.ReadExactly(length)) != payloadOf(i)) ++mismatches;
        }
    });
    for (int i = 0; i < kFrames; ++i) {
        const std::string payload = payloadOf(i);
        // The vector starts zeroed, which already fills the two high bytes of the big-endian
        // length.
        std::vector<uint8_t> frame(4 + payload.size());
        frame[2] = static_cast<uint8_t>(payload.size() >> 8);
        frame[3] = static_cast<uint8_t>(payload.size() & 0xFF);
        std::copy(payload.begin(), payload.end(), frame.begin() + 4);
        stream.WriteAll(frame);
    }
    // The join comes before the count is read, because the receiver thread updates it without a
    // lock.
    receiver.join();
    EXPECT_EQ(mismatches, 0);
}

TEST_F(TlsStreamTest, ConnectFailuresAreReportedByKind) {
    boost::asio::io_context io;
    using tcp = boost::asio::ip::tcp;
    // A listener that never accepts: the TCP connect succeeds, the handshake is never answered.
    tcp::acceptor silent(io, tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    {
        TlsStreamSettings settings = Trusting();
        // Short enough to keep the test quick, since this case has to sit out the whole time-out.
        settings.connectTimeout = std::chrono::milliseconds(200);
        TlsStream stream(settings);
        try {
            // The system completes the TCP connect from the listener's backlog, so the attempt
            // reaches the handshake and waits there until the timer breaks it.
            stream.Connect("127.0.0.1", silent.local_endpoint().port());
            ADD_FAILURE() << "connected to a silent listener";
        } catch (const TlsError& e) {
            EXPECT_EQ(e.GetKind(), TlsError::Kind::TimedOut) << e.what();
        }
    }
    {
        // A port that was just released: nothing listens there.
        uint16_t closedPort = 0;
        {
            // Binding to port 0 lets the system pick a free port; the acceptor is closed at the
            // end of this block, before the connect is tried.
            tcp::acceptor probe(io, tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
            closedPort = probe.local_endpoint().port();
        }
        TlsStream stream(Trusting());
        try {
            stream.Connect("127.0.0.1", closedPort);
            ADD_FAILURE() << "connected to a closed port";
        } catch (const TlsError& e) {
            EXPECT_EQ(e.GetKind(), TlsError::Kind::ConnectFailed) << e.what();
        }
    }
}

}  // namespace
