// Feeds arbitrary bytes to the frame decoder as a peer's stream would arrive,
// in pieces, and checks that whatever decodes also survives a re-encode.
#include "net/FrameDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void CheckReencodes(const protocol::req& request, const net::FrameLimits& limits) {
    const std::string once = request.SerializePartialAsString();
    const std::string frame = net::FrameCodec::EncodeFrame(request);
    const net::DecodedFrame again = net::FrameCodec::DecodeFrame(frame, limits);
    if (!again.request)
        std::abort();
    // Encoding fills unset required fields; a complete request comes back unchanged.
    if (request.IsInitialized() && again.request->SerializePartialAsString() != once)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    // The first byte picks the piece size, so partial prefixes and bodies are exercised.
    const size_t piece = data[0] % 16 + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    // Small caps keep the fuzzer's memory down and reach the cap paths.
    net::FrameLimits limits;
    limits.maxFrameBytes = 1 << 16;
    limits.maxInflatedBytes = 1 << 16;

    net::FrameDecoder decoder(limits);
    try {
        for (size_t at = 0; at < bytes.size(); at += piece) {
            decoder.Feed(bytes.substr(at, piece));
            while (auto frame = decoder.Next()) {
                if (frame->request)
                    CheckReencodes(*frame->request, limits);
            }
        }
    } catch (const net::FrameError&) {
    }

    // The whole input as one buffer.
    try {
        net::FrameCodec::DecodeFrame(bytes, limits);
    } catch (const net::FrameError&) {
    }
    return 0;
}
