// Feeds arbitrary bytes to the frame decoder as a peer's stream would arrive,
// in pieces, walks whatever decodes and checks that it also survives a
// re-encode.
#include "net/FrameDecoder.h"

#include "engine/Debug.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Every field a decoded message holds, nested records and extensions too. A
// held enumeration value must be a listed one (others are kept aside), and a
// union holds at most the one member it reports.
void Walk(const Message& message) {
    const auto* reflection = message.GetReflection();
    std::vector<const FieldDescriptor*> fields;
    reflection->ListFields(message, &fields);
    for (const FieldDescriptor* field : fields) {
        if (const auto* oneof = field->real_containing_oneof()) {
            if (reflection->GetOneofFieldDescriptor(message, oneof) != field)
                std::abort();
        }
        const int count = field->is_repeated() ? reflection->FieldSize(message, field) : 1;
        for (int i = 0; i < count; ++i) {
            switch (field->cpp_type()) {
            case FieldDescriptor::CPPTYPE_ENUM: {
                const int value = field->is_repeated() ? reflection->GetRepeatedEnumValue(message, field, i)
                                                       : reflection->GetEnumValue(message, field);
                if (!field->enum_type()->FindValueByNumber(value))
                    std::abort();
                break;
            }
            case FieldDescriptor::CPPTYPE_MESSAGE:
                Walk(field->is_repeated() ? reflection->GetRepeatedMessage(message, field, i)
                                          : reflection->GetMessage(message, field));
                break;
            default:
                break;
            }
        }
    }
}

void CheckReencodes(const protocol::req& request, const net::FrameLimits& limits) {
    const std::string once = request.SerializePartialAsString();
    if (once.size() != request.ByteSizeLong())
        std::abort();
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
    // Every lean answer is logged by name; millions of lines would cost more than the reading.
    static const bool quiet = (engine::Debug::SetSink([](engine::LogLevel, const std::string&) {}), true);
    (void)quiet;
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
                if (!frame->request)
                    continue;
                // A request with a field missing is never reported complete.
                if (!frame->request->IsInitialized() && (frame->complete || frame->missingFields.empty()))
                    std::abort();
                Walk(*frame->request);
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
