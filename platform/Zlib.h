#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// Why a zlib stream was refused.
enum class ZlibErrorKind {
    Corrupt,   // not a valid stream, a bad checksum, or bytes after its end
    Truncated, // the stream stops before its end
    TooLarge,  // it inflates to more than the caller allows
};

class ZlibError : public std::runtime_error {
public:
    ZlibError(ZlibErrorKind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    ZlibErrorKind Kind() const { return kind_; }

private:
    ZlibErrorKind kind_;
};

// zlib streams in the RFC 1950 format: a two-byte header, deflate data and an
// Adler-32 trailer. Byte buffers are std::string, as the protocol messages keep them.
class Zlib {
public:
    static constexpr int BestCompression = 9;

    // Compresses the whole buffer into one stream. level: 0 (stored) to 9 (best),
    // or -1 for zlib's default; any other level throws std::invalid_argument.
    static std::string Compress(std::string_view data, int level = BestCompression);

    // Inflates one stream that fills the whole buffer. Throws ZlibError when the
    // stream is corrupt or truncated, and TooLarge as soon as the output would pass
    // maxOutputBytes, so the output never grows past that cap.
    static std::string Decompress(std::string_view stream, size_t maxOutputBytes);

    // The same, where the sender also states the inflated size (as the frame
    // envelope does): a stream that inflates to exactly that size is inflated in
    // one pass into one buffer. The claim is only a hint; a wrong one costs a
    // second, ordinary pass and changes no result.
    static std::string Decompress(std::string_view stream, size_t maxOutputBytes, size_t statedSize);
    // The same into `out` (replaced whole), so that a caller's buffer is reused.
    static void Decompress(std::string_view stream, size_t maxOutputBytes, size_t statedSize, std::string& out);
};

} // namespace platform
