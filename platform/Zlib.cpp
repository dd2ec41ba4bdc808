#include "platform/Zlib.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <new>
#include <string>

namespace platform {

namespace {

// zlib counts in uInt; feed larger buffers in pieces.
constexpr size_t kMaxChunk = UINT_MAX;

uInt Chunk(size_t n) { return static_cast<uInt>(std::min(n, kMaxChunk)); }

class InflateStream {
public:
    InflateStream() {
        if (inflateInit(&z_) != Z_OK)
            throw std::bad_alloc();
    }
    ~InflateStream() { inflateEnd(&z_); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
    z_stream* operator->() { return &z_; }
    z_stream* get() { return &z_; }

private:
    z_stream z_{};
};

// Whole-buffer inflation, kept per thread: the decompressor's tables are
// allocated once rather than on every frame.
struct WholeBufferInflater {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    WholeBufferInflater() = default;
    ~WholeBufferInflater() {
        if (d != nullptr)
            libdeflate_free_decompressor(d);
    }
    WholeBufferInflater(const WholeBufferInflater&) = delete;
    WholeBufferInflater& operator=(const WholeBufferInflater&) = delete;
};

// A stated size past this many times the stream is not believed enough to
// allocate for it up front.
constexpr size_t kMostTrustedRatio = 64;

// Inflates in one pass when the stream ends exactly at `size` bytes and at the
// end of the buffer. Only streams that declare zlib's full 32 KiB window are
// taken: for those both inflaters accept and refuse the same streams, and the
// ordinary pass decides everything else, errors included.
bool InflateWhole(std::string_view stream, size_t size, std::string& out) {
    if (stream.size() < 2 || (static_cast<unsigned char>(stream[0]) >> 4) != 7)
        return false;
    thread_local WholeBufferInflater inflater;
    if (inflater.d == nullptr)
        return false;
    out.resize(size);
    size_t read = 0;
    size_t written = 0;
    const libdeflate_result rc = libdeflate_zlib_decompress_ex(inflater.d, stream.data(), stream.size(), out.data(),
                                                               out.size(), &read, &written);
    return rc == LIBDEFLATE_SUCCESS && read == stream.size() && written == size;
}

} // namespace

std::string Zlib::Compress(std::string_view data, int level) {
    if (level < Z_DEFAULT_COMPRESSION || level > Z_BEST_COMPRESSION)
        throw std::invalid_argument("zlib: compression level must be -1 or 0..9, got " + std::to_string(level));

    z_stream z{};
    if (deflateInit(&z, level) != Z_OK)
        throw std::bad_alloc();

    std::string out;
    // deflateBound is enough for one pass; the loop still grows the buffer if not.
    out.resize(deflateBound(&z, static_cast<uLong>(std::min<size_t>(data.size(), ULONG_MAX))));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    size_t inLeft = data.size();
    size_t written = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (z.avail_in == 0 && inLeft > 0) {
            z.avail_in = Chunk(inLeft);
            inLeft -= z.avail_in;
        }
        if (written == out.size())
            out.resize(out.size() * 2 + 64);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + written);
        z.avail_out = Chunk(out.size() - written);
        const uInt before = z.avail_out;
        rc = deflate(&z, inLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
        written += before - z.avail_out;
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
            deflateEnd(&z);
            throw std::runtime_error("zlib: deflate failed");
        }
    }
    deflateEnd(&z);
    out.resize(written);
    return out;
}

std::string Zlib::Decompress(std::string_view stream, size_t maxOutputBytes) {
    InflateStream z;
    z->next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    size_t inLeft = stream.size();

    std::string out;
    // Start small and grow: the stream's own size claims are not trusted.
    out.resize(std::min(maxOutputBytes, std::max<size_t>(stream.size() * 4, 256)));
    size_t written = 0;
    for (;;) {
        if (z->avail_in == 0 && inLeft > 0) {
            z->avail_in = Chunk(inLeft);
            inLeft -= z->avail_in;
        }
        if (written == out.size()) {
            if (out.size() == maxOutputBytes) {
                // The cap is reached: the stream must end here without one more byte.
                unsigned char probe;
                z->next_out = &probe;
                z->avail_out = 1;
                const int rc = inflate(z.get(), Z_NO_FLUSH);
                if (rc == Z_STREAM_END && z->avail_out == 1)
                    break;
                if (z->avail_out == 0)
                    throw ZlibError(ZlibErrorKind::TooLarge,
                                    "zlib: stream inflates to more than " + std::to_string(maxOutputBytes) + " bytes");
                if (rc == Z_OK || rc == Z_BUF_ERROR) {
                    if (z->avail_in == 0 && inLeft == 0)
                        throw ZlibError(ZlibErrorKind::Truncated, "zlib: stream ends early");
                    continue;
                }
                throw ZlibError(ZlibErrorKind::Corrupt, std::string("zlib: ") + (z->msg ? z->msg : "corrupt stream"));
            }
            out.resize(std::min(maxOutputBytes, out.size() * 2));
        }
        z->next_out = reinterpret_cast<Bytef*>(out.data() + written);
        z->avail_out = Chunk(out.size() - written);
        const uInt before = z->avail_out;
        const int rc = inflate(z.get(), Z_NO_FLUSH);
        written += before - z->avail_out;
        if (rc == Z_STREAM_END)
            break;
        if (rc == Z_OK)
            continue;
        if (rc == Z_BUF_ERROR) {
            // No progress: either the output is full (grow it) or the input ran out.
            if (z->avail_out == 0)
                continue;
            if (z->avail_in == 0 && inLeft == 0)
                throw ZlibError(ZlibErrorKind::Truncated, "zlib: stream ends early");
            continue;
        }
        throw ZlibError(ZlibErrorKind::Corrupt, std::string("zlib: ") + (z->msg ? z->msg : "corrupt stream"));
    }
    if (z->avail_in != 0 || inLeft != 0)
        throw ZlibError(ZlibErrorKind::Corrupt, "zlib: bytes after the end of the stream");
    out.resize(written);
    return out;
}

std::string Zlib::Decompress(std::string_view stream, size_t maxOutputBytes, size_t statedSize) {
    std::string out;
    Decompress(stream, maxOutputBytes, statedSize, out);
    return out;
}

void Zlib::Decompress(std::string_view stream, size_t maxOutputBytes, size_t statedSize, std::string& out) {
    if (statedSize <= maxOutputBytes && statedSize / kMostTrustedRatio <= stream.size() &&
        InflateWhole(stream, statedSize, out))
        return;
    out = Decompress(stream, maxOutputBytes);
}

} // namespace platform
