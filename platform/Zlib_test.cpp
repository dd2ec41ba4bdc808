/*
 * Checks compression and both ways of inflating through the public calls, on generated text and on
 * streams damaged on purpose. Refusals are turned into plain values, a kind or a string, so that a
 * table of cases can be compared in one loop. zlib itself is called for an independent Adler-32 to
 * hold the trailer against and for a stream with a smaller window, which the one-pass route
 * declines.
 */
#include "platform/Zlib.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <optional>
#include <string>

namespace {

using platform::Zlib;
using platform::ZlibError;
using platform::ZlibErrorKind;

// Text with some repetition, as protocol encodings have.
std::string Sample(size_t size) {
    // Appends whole fields and then cuts, so the last may be partial: Sample(10) is "field0:0;"
    // plus the "f" of "field1:919;". Nothing is random, so a size names one fixed text.
    std::string s;
    for (size_t i = 0; s.size() < size; ++i)
        s += "field" + std::to_string(i % 37) + ":" + std::to_string(i * 7919 % 1000) + ";";
    s.resize(size);
    return s;
}

// An accepted stream is recorded as a failure without ending the test; the Corrupt returned then
// is a filler, and a case that expects Corrupt still fails.
ZlibErrorKind DecompressError(const std::string& stream, size_t cap) {
    try {
        Zlib::Decompress(stream, cap);
    } catch (const ZlibError& e) {
        return e.Kind();
    }
    ADD_FAILURE() << "stream was accepted";
    return ZlibErrorKind::Corrupt;
}

// Needs at + 4 <= s.size(). The bytes 00 00 01 02 give 258.
uint32_t BigEndian32(const std::string& s, size_t at) {
    return uint32_t{static_cast<unsigned char>(s[at])} << 24 | uint32_t{static_cast<unsigned char>(s[at + 1])} << 16 |
           uint32_t{static_cast<unsigned char>(s[at + 2])} << 8 | uint32_t{static_cast<unsigned char>(s[at + 3])};
}

TEST(ZlibTest, RoundTripsAtEveryLevel) {
    // The size is also the cap, so each round trip has to end exactly at it. Size 0 goes straight
    // to the one-byte probe in Decompress, and 70000 is longer than the 32 KiB window.
    for (size_t size : {size_t{0}, size_t{1}, size_t{81}, size_t{70000}}) {
        const std::string data = Sample(size);
        for (int level = -1; level <= 9; ++level) {
            SCOPED_TRACE(testing::Message() << "size " << size << " level " << level);
            EXPECT_EQ(Zlib::Decompress(Zlib::Compress(data, level), size), data);
        }
    }
}

TEST(ZlibTest, WritesAnRfc1950StreamWithAdlerTrailer) {
    const std::string data = Sample(500);
    const std::string stream = Zlib::Compress(data, 9);
    ASSERT_GE(stream.size(), 6u);
    const auto cmf = static_cast<unsigned char>(stream[0]);
    const auto flg = static_cast<unsigned char>(stream[1]);
    EXPECT_EQ(cmf, 0x78); // deflate, 32 KiB window
    // Read as one big-endian number, the header must divide by 31: 0x78DA is 30938, or 31 * 998.
    EXPECT_EQ((cmf * 256 + flg) % 31, 0);
    EXPECT_EQ(flg >> 6, 3); // level 9 marks itself as maximum compression
    EXPECT_EQ(flg & 0x20, 0); // no preset dictionary
    // The inner call with a null buffer gives Adler-32's starting value, 1. The sum runs over the
    // uncompressed bytes.
    const uLong adler = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.data()),
                                static_cast<uInt>(data.size()));
    EXPECT_EQ(BigEndian32(stream, stream.size() - 4), adler);
    EXPECT_LT(stream.size(), data.size() / 2);
}

TEST(ZlibTest, RefusesLevelsOutsideZlibsRange) {
    EXPECT_THROW(Zlib::Compress("x", 10), std::invalid_argument);
    EXPECT_THROW(Zlib::Compress("x", -2), std::invalid_argument);
}

TEST(ZlibTest, OutputCapIsInclusive) {
    const std::string data = Sample(1000);
    const std::string stream = Zlib::Compress(data);
    EXPECT_EQ(Zlib::Decompress(stream, 1000), data);
    EXPECT_EQ(DecompressError(stream, 999), ZlibErrorKind::TooLarge);
    // With no room at all the probe decides alone: one byte arriving means TooLarge, while the
    // empty stream below ends without one and is accepted.
    EXPECT_EQ(DecompressError(stream, 0), ZlibErrorKind::TooLarge);
    EXPECT_EQ(Zlib::Decompress(Zlib::Compress(""), 0), "");
}

TEST(ZlibTest, BombIsRefusedAtTheCap) {
    // 8 MiB of zeros in a stream of some 8 KiB.
    const std::string stream = Zlib::Compress(std::string(8u << 20, '\0'), 1);
    ASSERT_LT(stream.size(), 64u * 1024);
    EXPECT_EQ(DecompressError(stream, 1u << 20), ZlibErrorKind::TooLarge);
}

TEST(ZlibTest, RefusesDamagedStreams) {
    const std::string stream = Zlib::Compress(Sample(300));
    struct Case {
        const char* name;
        std::string bytes;
        ZlibErrorKind kind;
    };
    std::string badHeader = stream;
    // Raising the first byte by one spoils the divisibility by 31.
    badHeader[0] = 0x79;
    std::string badChecksum = stream;
    badChecksum.back() ^= 1;
    std::string dictionary = "\x78\xbb"; // header asking for a preset dictionary
    // These bytes fill the place of the dictionary's id, so inflate asks for the dictionary
    // instead of running out of input.
    dictionary += std::string(4, '\0');
    const Case cases[] = {
        {"empty", "", ZlibErrorKind::Truncated},
        {"header only", stream.substr(0, 2), ZlibErrorKind::Truncated},
        {"cut in the data", stream.substr(0, stream.size() / 2), ZlibErrorKind::Truncated},
        {"cut in the trailer", stream.substr(0, stream.size() - 1), ZlibErrorKind::Truncated},
        {"bad header", badHeader, ZlibErrorKind::Corrupt},
        {"bad checksum", badChecksum, ZlibErrorKind::Corrupt},
        {"preset dictionary", dictionary, ZlibErrorKind::Corrupt},
        {"bytes after the end", stream + "x", ZlibErrorKind::Corrupt},
        {"raw text", "this is not a zlib stream", ZlibErrorKind::Corrupt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecompressError(c.bytes, 1u << 20), c.kind);
    }
}

TEST(ZlibTest, TruncationAtTheCapIsStillTruncation) {
    // The output fills the cap exactly but the trailer is missing.
    const std::string data = Sample(200);
    const std::string stream = Zlib::Compress(data);
    // Only the Adler-32 is cut, so all 200 bytes come out and the probe then finds no input left.
    EXPECT_EQ(DecompressError(stream.substr(0, stream.size() - 4), data.size()), ZlibErrorKind::Truncated);
}

// What a call gives back: the bytes, or the kind of its refusal.
std::string Outcome(const std::string& stream, size_t cap, std::optional<size_t> stated) {
    try {
        // The prefixes keep inflated bytes from being mistaken for a refusal; a truncated stream
        // gives "error:1".
        return "ok:" + (stated ? Zlib::Decompress(stream, cap, *stated) : Zlib::Decompress(stream, cap));
    } catch (const ZlibError& e) {
        return "error:" + std::to_string(static_cast<int>(e.Kind()));
    }
}

std::string SmallWindowStream(const std::string& data) {
    z_stream z{};
    // Window bits of 9 mean 512 bytes and put 1 in the header's upper four bits, where a 32 KiB
    // window puts 7.
    EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 9, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The stated size only picks the way in: whatever it says, the bytes or the
// refusal are those of the call without it.
TEST(ZlibTest, AStatedSizeChangesNoResult) {
    const std::string data = Sample(4000);
    const std::string stream = Zlib::Compress(data);
    std::string badChecksum = stream;
    badChecksum.back() ^= 1;
    const std::string smallWindow = SmallWindowStream(data);
    // With a 7 here the small-window cases would take the one-pass route and prove nothing about
    // the fallback.
    ASSERT_NE(static_cast<unsigned char>(smallWindow[0]) >> 4, 7);
    struct Case {
        const char* name;
        std::string stream;
        size_t cap;
        size_t stated;
    };
    // Some cases never start the one pass: a size over the cap, or 1 << 39, which divided by 64 is
    // still far above the stream's length. Others start it and fail, such as one short or a bad
    // checksum, and must leave no trace in the result.
    const Case cases[] = {
        {"right size", stream, 1u << 20, data.size()},
        {"right size at the cap", stream, data.size(), data.size()},
        {"one short", stream, 1u << 20, data.size() - 1},
        {"one over", stream, 1u << 20, data.size() + 1},
        {"zero", stream, 1u << 20, 0},
        {"over the cap", stream, data.size() - 1, data.size()},
        {"stated within a cap the stream passes", stream, data.size() - 1, data.size() - 1},
        {"far more than the stream could hold", stream, size_t{1} << 40, size_t{1} << 39},
        {"bad checksum", badChecksum, 1u << 20, data.size()},
        {"cut in the trailer", stream.substr(0, stream.size() - 1), 1u << 20, data.size()},
        {"bytes after the end", stream + "x", 1u << 20, data.size()},
        {"small window", smallWindow, 1u << 20, data.size()},
        {"empty", "", 1u << 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Outcome(c.stream, c.cap, c.stated), Outcome(c.stream, c.cap, std::nullopt));
    }
    // The loop would also pass if both calls failed alike; these two pin the real bytes.
    EXPECT_EQ(Outcome(stream, 1u << 20, data.size()), "ok:" + data);
    EXPECT_EQ(Outcome(smallWindow, 1u << 20, data.size()), "ok:" + data);
}

} // namespace
