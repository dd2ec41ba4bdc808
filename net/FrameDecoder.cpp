#include "net/FrameDecoder.h"

namespace net {

namespace {

// Taken frames are dropped from the front of the buffer once they are this
// large a share of it, so the buffer neither grows without end nor is moved
// after every frame.
constexpr size_t kCompactAt = 64 * 1024;

} // namespace

FrameDecoder::FrameDecoder(FrameLimits limits) : limits_(limits) {}

void FrameDecoder::Reset() {
    buffer_.clear();
    buffer_.shrink_to_fit();
    head_ = 0;
    failure_.reset();
}

void FrameDecoder::Fail(const FrameError& error) {
    failure_ = error;
    buffer_.clear();
    head_ = 0;
    throw error;
}

void FrameDecoder::ThrowIfFailed() const {
    if (failure_)
        throw *failure_;
}

std::optional<uint32_t> FrameDecoder::HeadLength() {
    if (Buffered() < FrameCodec::kLengthPrefixBytes)
        return std::nullopt;
    try {
        return FrameCodec::ReadLength(reinterpret_cast<const unsigned char*>(buffer_.data() + head_), limits_);
    } catch (const FrameError& e) {
        Fail(e);
    }
}

void FrameDecoder::Feed(std::string_view bytes) {
    ThrowIfFailed();
    if (head_ > 0 && (head_ == buffer_.size() || head_ >= kCompactAt)) {
        buffer_.erase(0, head_);
        head_ = 0;
    }
    buffer_.append(bytes);
    HeadLength();
}

std::optional<DecodedFrame> FrameDecoder::Next() {
    ThrowIfFailed();
    const std::optional<uint32_t> length = HeadLength();
    if (!length || Buffered() - FrameCodec::kLengthPrefixBytes < *length)
        return std::nullopt;
    const std::string_view body(buffer_.data() + head_ + FrameCodec::kLengthPrefixBytes, *length);
    std::optional<DecodedFrame> frame;
    try {
        frame = FrameCodec::DecodeEnvelope(body, limits_);
    } catch (const FrameError& e) {
        Fail(e);
    }
    head_ += FrameCodec::kLengthPrefixBytes + *length;
    if (head_ == buffer_.size()) {
        buffer_.clear();
        head_ = 0;
    }
    return frame;
}

} // namespace net
