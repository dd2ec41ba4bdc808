/*
 * Feeds the decoder frames made by FrameCodec and a few written by hand, then checks which
 * requests come out, how many bytes stay held and which kind of error is thrown. The fixture keeps
 * the requests next to their encoded stream, so a test can compare what was decoded with what went
 * in. Error cases run through a helper that turns a thrown FrameError into its kind.
 */
#include "net/FrameDecoder.h"

#include "platform/Zlib.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using net::DecodedFrame;
using net::FrameCodec;
using net::FrameDecoder;
using net::FrameError;
using net::FrameErrorKind;
using net::FrameLimits;
using protocol::req;

req Named(req::type_enum type, size_t textSize) {
    req r;
    r.set_type(type);
    r.set_user_info_request_data(std::string(textSize, 'x'));
    return r;
}

// One plain, one compressed and one bare frame, back to back.
class FrameDecoderTest : public ::testing::Test {
protected:
    FrameDecoderTest() {
        requests = {Named(req::UserInfoRequest, 10), Named(req::GetLeaderboardRequest, 300), Named(req::QuitGame, 0)};
        for (const req& r : requests)
            FrameCodec::AppendFrame(r, stream);
    }

    // ASSERT_* leaves this function, not the calling test. The size check comes first because the
    // loop indexes both vectors with the same i.
    void ExpectInOrder(const std::vector<DecodedFrame>& frames) {
        ASSERT_EQ(frames.size(), requests.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            ASSERT_TRUE(frames[i].request);
            EXPECT_TRUE(frames[i].complete);
            EXPECT_EQ(frames[i].request->SerializeAsString(), requests[i].SerializeAsString());
        }
    }

    std::vector<req> requests;
    std::string stream;
};

// When nothing is thrown the failure is already recorded, so the Corrupt returned afterwards
// cannot make a test pass that expects Corrupt.
FrameErrorKind ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const FrameError& e) {
        return e.Kind();
    }
    ADD_FAILURE() << "no error";
    return FrameErrorKind::Corrupt;
}

TEST_F(FrameDecoderTest, TakesFramesFedByteByByte) {
    FrameDecoder decoder;
    std::vector<DecodedFrame> frames;
    for (char byte : stream) {
        decoder.Feed(&byte, 1);
        while (auto frame = decoder.Next())
            frames.push_back(std::move(*frame));
    }
    ExpectInOrder(frames);
    EXPECT_EQ(decoder.Buffered(), 0u);
}

TEST_F(FrameDecoderTest, TakesFramesFedAtOnceOrInUnevenPieces) {
    // The first size hands over all three frames in one Feed, so the inner loop must drain them; 7
    // and 64 cut without regard to frame borders. substr shortens the last piece by itself.
    for (size_t piece : {stream.size(), size_t{7}, size_t{64}}) {
        SCOPED_TRACE(piece);
        FrameDecoder decoder;
        std::vector<DecodedFrame> frames;
        for (size_t at = 0; at < stream.size(); at += piece) {
            decoder.Feed(std::string_view(stream).substr(at, piece));
            while (auto frame = decoder.Next())
                frames.push_back(std::move(*frame));
        }
        ExpectInOrder(frames);
    }
}

TEST_F(FrameDecoderTest, HoldsAPartialFrameUntilItCompletes) {
    FrameDecoder decoder;
    const std::string first = FrameCodec::EncodeFrame(requests[0]);
    // The prefix is whole here, so the length is known, but the body is one byte short and Next
    // must leave everything in place.
    decoder.Feed(std::string_view(first).substr(0, first.size() - 1));
    EXPECT_FALSE(decoder.Next());
    EXPECT_EQ(decoder.Buffered(), first.size() - 1); // a stream ending here ends inside a frame
    decoder.Feed(std::string_view(first).substr(first.size() - 1));
    auto frame = decoder.Next();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->request->user_info_request_data(), requests[0].user_info_request_data());
    EXPECT_FALSE(decoder.Next());
    EXPECT_EQ(decoder.Buffered(), 0u);
}

TEST_F(FrameDecoderTest, EnvelopeWithoutRequestIsAFrameWithNone) {
    FrameDecoder decoder;
    // The size is passed because the literal holds NUL bytes. The prefix announces 2 bytes, and
    // the body 08 00 is field 1 as varint 0.
    decoder.Feed(std::string("\0\0\0\2\x08\x00", 6));
    decoder.Feed(FrameCodec::EncodeFrame(requests[0]));
    auto empty = decoder.Next();
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->request);
    auto next = decoder.Next();
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->request);
}

TEST_F(FrameDecoderTest, LengthOverTheCapIsRefusedBeforeItsBody) {
    FrameLimits limits;
    limits.maxFrameBytes = 1000;
    FrameDecoder decoder(limits);
    decoder.Feed(stream);
    // With e9 to follow, the prefix reads 0x03e9 = 3 * 256 + 233 = 1001, one over the cap. Feed
    // looks at the head frame's prefix only, so the frames ahead must be taken before that last
    // byte can throw.
    decoder.Feed(std::string("\0\0\x03", 3));
    // The prefix is not whole yet; frames before it still come out.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(decoder.Next());
    EXPECT_FALSE(decoder.Next());
    // 1001 bytes announced: refused on the prefix's last byte, nothing of the body held.
    EXPECT_EQ(ErrorOf([&] { decoder.Feed(std::string("\xe9", 1)); }), FrameErrorKind::TooLarge);
    EXPECT_EQ(decoder.Buffered(), 0u);
    // The stream is lost from here on.
    EXPECT_EQ(ErrorOf([&] { decoder.Next(); }), FrameErrorKind::TooLarge);
    EXPECT_EQ(ErrorOf([&] { decoder.Feed(stream); }), FrameErrorKind::TooLarge);

    decoder.Reset();
    decoder.Feed(stream);
    EXPECT_TRUE(decoder.Next());
}

TEST_F(FrameDecoderTest, ZipBombAndCorruptFramesLoseTheStream) {
    FrameLimits limits;
    // The bomb unpacks to 1 << 20 = 1048576 bytes, far over this cap, while its packed body is
    // small. The length prefix therefore passes in Feed, and the refusal comes from decoding in
    // Next.
    limits.maxInflatedBytes = 4096;
    protocol::envelope bomb;
    bomb.set_compression_type(protocol::envelope::Compressed);
    bomb.set_compressed_data(platform::Zlib::Compress(std::string(1u << 20, '\0')));
    std::string bombFrame;
    const std::string body = bomb.SerializeAsString();
    const auto n = static_cast<uint32_t>(body.size());
    // Big-endian prefix, highest byte first, put together by hand because the envelope is built
    // directly and not from a request.
    bombFrame = {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
    bombFrame += body;

    FrameDecoder decoder(limits);
    decoder.Feed(FrameCodec::EncodeFrame(requests[0]) + bombFrame + FrameCodec::EncodeFrame(requests[2]));
    EXPECT_TRUE(decoder.Next());
    EXPECT_EQ(ErrorOf([&] { decoder.Next(); }), FrameErrorKind::TooLarge);
    EXPECT_EQ(ErrorOf([&] { decoder.Next(); }), FrameErrorKind::TooLarge);

    FrameDecoder corrupt;
    // The announced 3 bytes are all there, so Feed accepts them. Each ff has the varint
    // continuation bit set, so the first tag never ends and decoding fails.
    corrupt.Feed(std::string("\0\0\0\3\xff\xff\xff", 7));
    EXPECT_EQ(ErrorOf([&] { corrupt.Next(); }), FrameErrorKind::Corrupt);
}

} // namespace
