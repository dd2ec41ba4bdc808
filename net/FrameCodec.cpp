/*
 * Turns requests into length-prefixed envelope bytes and back, compressing a request whose
 * encoding passes a size threshold. Outgoing, AppendFrame encodes the request, deflates it if
 * needed, writes the envelope fields by hand and fills in the prefix last. Incoming, DecodeFrame
 * checks the prefix, then DecodeEnvelope chooses between an in-place reader for compressed
 * envelopes and the protobuf parser; a request from either road passes through CheckRequired. A
 * request lacking required fields is kept, not rejected: it is marked incomplete, logged, and its
 * incomplete answers are turned into failures where they carry a verdict. The inflate buffer is
 * the one state kept between calls, one per thread.
 */
#include "net/FrameCodec.h"

#include "engine/Debug.h"
#include "platform/Zlib.h"
#include "protocol/RequiredFields.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/unknown_field_set.h>

#include <limits>
#include <optional>
#include <vector>

namespace net {

using protocol::envelope;
using protocol::req;

namespace {

// Envelope field keys: (tag << 3) | wire type.
constexpr unsigned char kCompressionTypeKey = (1 << 3) | 0;
// Wire type 2 is length-delimited, so a varint length follows the key: (2 << 3) | 2 = 0x12, and
// 0x1A for the compressed data. Wire type 0 is a plain varint. All four keys stay below 0x80, so
// each can be written and compared as a single byte.
constexpr unsigned char kUncompressedDataKey = (2 << 3) | 2;
constexpr unsigned char kCompressedDataKey = (3 << 3) | 2;
constexpr unsigned char kUncompressedSizeKey = (4 << 3) | 0;

// Protobuf varint: seven bits per byte, lowest group first, with the high bit set on every byte
// but the last. 300 (0x12C) goes out as AC 02.
void PutVarint(std::string& out, uint64_t value) {
    while (value >= 0x80) {
        // The cast keeps the low eight bits, so the higher bits of value drop out here and are
        // written by later rounds.
        out.push_back(static_cast<char>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<char>(value));
}

// Overwrites four bytes that must already exist in out, most significant first: 305 becomes 00 00
// 01 31.
void PutLength(std::string& out, size_t at, uint32_t length) {
    out[at] = static_cast<char>(length >> 24);
    out[at + 1] = static_cast<char>(length >> 16);
    out[at + 2] = static_cast<char>(length >> 8);
    out[at + 3] = static_cast<char>(length);
}

// The request's encoding, required fields included.
std::string EncodeRequest(const req& request) {
    // The copy below is made just for a request with gaps, so the caller's request stays as it was
    // and a complete one costs no copy.
    if (request.IsInitialized())
        return request.SerializePartialAsString();
    req filled(request);
    protocol::RequiredFields::FillDefaults(filled);
    return filled.SerializePartialAsString();
}

std::string Deflate(const std::string& encoding) {
    return platform::Zlib::Compress(encoding, FrameCodec::kCompressionLevel);
}

// Joins lists with ", " and leaves the target alone when there is nothing to add, so no stray
// separator appears.
void AppendMissing(std::string& missing, const std::string& more) {
    if (more.empty())
        return;
    if (!missing.empty())
        missing += ", ";
    missing += more;
}

using google::protobuf::Descriptor;
using google::protobuf::EnumDescriptor;
using google::protobuf::EnumValueDescriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// An answer's verdict: a field of its own named result, status or outcome
// whose enumeration has a Success.
const FieldDescriptor* VerdictOf(const Descriptor& answer) {
    // The order of names is the priority. A field that has the name but fails a condition does not
    // end the search; the next name is tried. A oneof member is passed over because setting it
    // would clear whichever other member is set.
    for (const char* name : {"result", "status", "outcome"}) {
        const FieldDescriptor* field = answer.FindFieldByName(name);
        if (field != nullptr && field->cpp_type() == FieldDescriptor::CPPTYPE_ENUM && !field->is_repeated() &&
            field->real_containing_oneof() == nullptr && field->enum_type()->FindValueByName("Success") != nullptr)
            return field;
    }
    return nullptr;
}

// The enumeration's general failure when it has one, else its first value
// that is not Success.
const EnumValueDescriptor* FailureOf(const EnumDescriptor& verdict) {
    for (const char* name : {"Failure", "GenericFailure", "Error", "GenericError", "InternalError", "TransientError"}) {
        if (const EnumValueDescriptor* value = verdict.FindValueByName(name))
            return value;
    }
    // Declaration order decides here. An enumeration with Success as its sole value yields null,
    // and the caller then leaves that answer as it is.
    for (int i = 0; i < verdict.value_count(); ++i) {
        if (verdict.value(i)->name() != "Success")
            return verdict.value(i);
    }
    return nullptr;
}

// Each payload that lacks a field and has a verdict becomes a failure of its
// kind: a lean answer's defaults (Success, an empty id) must not read as a
// success that grants, joins or charges.
// Returns the verdicts so set, as paths ("purchase_product_response_data.result").
std::string FailIncompleteAnswers(DecodedFrame& frame) {
    // The frame must already hold a request. Only payloads directly under it are looked at, and
    // repeated ones are skipped, but IsInitialized also covers messages nested inside a payload,
    // so a gap deep down still fails the whole answer.
    std::string failed;
    req& request = *frame.request;
    const auto* reflection = request.GetReflection();
    // The list is taken before anything is changed and holds the fields that are set, so
    // MutableMessage below does not bring an absent payload into being.
    std::vector<const FieldDescriptor*> present;
    reflection->ListFields(request, &present);
    for (const FieldDescriptor* field : present) {
        if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE || field->is_repeated())
            continue;
        Message* answer = reflection->MutableMessage(&request, field);
        if (answer->IsInitialized())
            continue;
        const FieldDescriptor* verdict = VerdictOf(*answer->GetDescriptor());
        const EnumValueDescriptor* failure = verdict != nullptr ? FailureOf(*verdict->enum_type()) : nullptr;
        if (failure == nullptr)
            continue;
        const auto* answerReflection = answer->GetReflection();
        // A value this client does not list, kept aside in the verdict's place, goes with it.
        answerReflection->MutableUnknownFields(answer)->DeleteByNumber(verdict->number());
        answerReflection->SetEnum(answer, verdict, failure);
        AppendMissing(failed, field->name() + "." + verdict->name());
    }
    return failed;
}

// Failed verdicts take precedence in the wording; the request's type decides the ending when no
// verdict was changed. missingFields must be filled in before this call.
void LogIncomplete(const DecodedFrame& frame, const std::string& failedVerdicts) {
    const req& request = *frame.request;
    const std::string kind = request.has_type() ? req::type_enum_Name(request.type()) : std::string("A request");
    std::string line = "[frame] " + kind + " without its required " + frame.missingFields;
    if (!failedVerdicts.empty())
        line += ": taken as a failed answer (" + failedVerdicts + ")";
    else if (request.has_type())
        line += ": read with their defaults";
    else
        line += ": reaches no handler";
    engine::Debug::LogWarning(line);
}

// Expects frame.request to be set. Lowers complete but does not raise it, so a mark left earlier
// by RemoveEnvelope survives.
void CheckRequired(DecodedFrame& frame) {
    if (!frame.request->IsInitialized()) {
        frame.complete = false;
        // Must come before FailIncompleteAnswers: that call sets verdict fields, and a required
        // verdict that was missing would then no longer be listed. Appending keeps an envelope gap
        // already noted, as in "envelope.compression_type, " followed by the request's own.
        AppendMissing(frame.missingFields, frame.request->InitializationErrorString());
        const std::string failed = FailIncompleteAnswers(frame);
        LogIncomplete(frame, failed);
    }
}

// A larger inflate buffer is given back after its frame.
constexpr size_t kKeptInflateBuffer = 256 * 1024;

// Inflates, parses and checks one request into frame. Failures leave as FrameError, with zlib's
// TooLarge kept apart and its other kinds reported as Corrupt.
void InflateRequest(std::string_view compressed, std::optional<size_t> statedSize, size_t maxInflatedBytes,
                    DecodedFrame& frame) {
    // The inflated bytes live only until parsed: one buffer per thread spares
    // an allocation of the whole encoding on every frame.
    thread_local std::string encoding;
    // The destructor runs on the throwing paths too, so an oversized buffer is not held after a
    // bad frame. Swapping with an empty string gives the memory up, whereas clear() would normally
    // keep the capacity.
    struct Release {
        ~Release() {
            if (encoding.capacity() > kKeptInflateBuffer)
                std::string().swap(encoding);
        }
    } release;
    try {
        if (statedSize)
            platform::Zlib::Decompress(compressed, maxInflatedBytes, *statedSize, encoding);
        else
            encoding = platform::Zlib::Decompress(compressed, maxInflatedBytes);
    } catch (const platform::ZlibError& e) {
        throw FrameError(e.Kind() == platform::ZlibErrorKind::TooLarge ? FrameErrorKind::TooLarge
                                                                       : FrameErrorKind::Corrupt,
                         std::string("frame: compressed request: ") + e.what());
    }
    frame.request.emplace();
    // The partial parse accepts missing required fields, which CheckRequired then handles; a
    // strict parse would refuse the whole request.
    if (!frame.request->ParsePartialFromString(encoding))
        throw FrameError(FrameErrorKind::Corrupt, "frame: compressed request does not decode as a req");
    CheckRequired(frame);
}

// A varint of at most five bytes that fits an int32 (non-negative).
bool ReadSmallVarint(const unsigned char*& at, const unsigned char* end, uint32_t& value) {
    // Reads AC 02 as 0x2C + (2 << 7) = 300. Five bytes carry up to 35 bits, hence the 64-bit
    // accumulator and the range check. A negative int32 takes ten bytes on the wire and so fails
    // here. On failure value is untouched, but at may have moved.
    uint64_t v = 0;
    for (int shift = 0; shift < 35 && at < end; shift += 7) {
        const unsigned char b = *at++;
        v |= uint64_t{b & 0x7fu} << shift;
        if ((b & 0x80) == 0) {
            if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                return false;
            value = static_cast<uint32_t>(v);
            return true;
        }
    }
    return false;
}

// The view points into the caller's bytes and owns nothing, so those bytes must outlive it.
struct CompressedBody {
    std::string_view data;
    std::optional<size_t> statedSize;
};

// The envelope exactly as AppendFrame writes a compressed one (type, data,
// size, nothing else), read in place instead of copying the data into an
// envelope message. Any other envelope goes through the message parser.
std::optional<CompressedBody> ReadCompressedBody(std::string_view bytes) {
    // An empty result means "not this exact shape", not an error: DecodeEnvelope then hands the
    // same bytes to the protobuf parser, which judges them. Each check for the end comes before
    // the byte is read.
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = at + bytes.size();
    uint32_t type = 0, length = 0, size = 0;
    if (at == end || *at++ != kCompressionTypeKey || !ReadSmallVarint(at, end, type) || type != envelope::Compressed)
        return std::nullopt;
    if (at == end || *at++ != kCompressedDataKey || !ReadSmallVarint(at, end, length) ||
        static_cast<size_t>(end - at) < length)
        return std::nullopt;
    CompressedBody body{std::string_view(reinterpret_cast<const char*>(at), length), std::nullopt};
    at += length;
    // Requiring the end right after the size turns away envelopes with repeated or extra fields,
    // where protobuf's own merging rules have to apply.
    if (at == end || *at++ != kUncompressedSizeKey || !ReadSmallVarint(at, end, size) || at != end)
        return std::nullopt;
    body.statedSize = size;
    return body;
}

} // namespace

// Builds the envelope as a message. The comparison is strict, so an encoding exactly at the
// threshold stays uncompressed, and AppendFrame has to use the same test for the two to agree.
envelope FrameCodec::AddEnvelope(const req& request) {
    envelope env;
    std::string encoding = EncodeRequest(request);
    if (encoding.size() > kPacketCompressTreshold) {
        env.set_compression_type(envelope::Compressed);
        env.set_compressed_data(Deflate(encoding));
        env.set_uncompressed_size(static_cast<int32_t>(encoding.size()));
    } else {
        env.set_compression_type(envelope::Uncompressed);
        // Same bytes as the encoding measured above.
        env.mutable_uncompressed_data()->ParsePartialFromString(encoding);
    }
    return env;
}

void FrameCodec::AppendFrame(const req& request, std::string& out) {
    // Written by hand rather than through an envelope message: the bytes are
    // those of AddEnvelope's envelope, without copying the request into it.
    const std::string encoding = EncodeRequest(request);
    // The prefix is reserved now and filled in at the end, since the envelope's length is known
    // only once it is written. Remembering the offset lets a frame be appended after others
    // already in out.
    const size_t prefixAt = out.size();
    out.append(kLengthPrefixBytes, '\0');
    if (encoding.size() > kPacketCompressTreshold) {
        const std::string compressed = Deflate(encoding);
        out.push_back(static_cast<char>(kCompressionTypeKey));
        PutVarint(out, envelope::Compressed);
        out.push_back(static_cast<char>(kCompressedDataKey));
        PutVarint(out, compressed.size());
        out += compressed;
        out.push_back(static_cast<char>(kUncompressedSizeKey));
        PutVarint(out, encoding.size());
    } else {
        out.push_back(static_cast<char>(kCompressionTypeKey));
        PutVarint(out, envelope::Uncompressed);
        out.push_back(static_cast<char>(kUncompressedDataKey));
        // An embedded message is encoded as its length followed by its own bytes, so the encoding
        // can be appended as it stands.
        PutVarint(out, encoding.size());
        out += encoding;
    }
    // Counts the envelope alone, without the prefix. With a one-byte type, a 300-byte uncompressed
    // encoding gives 2 + 1 + 2 + 300 = 305.
    const size_t length = out.size() - prefixAt - kLengthPrefixBytes;
    if (length > std::numeric_limits<int32_t>::max())
        throw FrameError(FrameErrorKind::TooLarge, "frame: request too large to send");
    PutLength(out, prefixAt, static_cast<uint32_t>(length));
}

std::string FrameCodec::EncodeFrame(const req& request) {
    std::string out;
    AppendFrame(request, out);
    return out;
}

// Takes the envelope by value so that an uncompressed request can be moved out of it. When the
// data field for its type is absent, the frame comes back without a request, so callers must check
// for one before using it.
DecodedFrame FrameCodec::RemoveEnvelope(envelope env, size_t maxInflatedBytes) {
    DecodedFrame frame;
    // Decoding carries on after this: the getter returns the field's default, and that picks the
    // branch below.
    if (!env.has_compression_type()) {
        frame.complete = false;
        frame.missingFields = "envelope.compression_type";
    }
    if (env.compression_type() == envelope::Uncompressed) {
        if (!env.has_uncompressed_data())
            return frame;
        frame.request.emplace(std::move(*env.mutable_uncompressed_data()));
        CheckRequired(frame);
        return frame;
    }
    if (!env.has_compressed_data())
        return frame;
    // The stated size is the sender's word only; Zlib checks it against the stream.
    std::optional<size_t> stated;
    // A negative size is treated as not stated; cast to size_t it would become an enormous number.
    if (env.has_uncompressed_size() && env.uncompressed_size() >= 0)
        stated = static_cast<size_t>(env.uncompressed_size());
    InflateRequest(env.compressed_data(), stated, maxInflatedBytes, frame);
    return frame;
}

// Needs four readable bytes. Works on the prefix alone, so a length over the limit can be refused
// before the body is looked at; a length equal to the limit passes.
uint32_t FrameCodec::ReadLength(const unsigned char* prefix, const FrameLimits& limits) {
    // Widening comes before the shift because an unsigned char promotes to int, where a first byte
    // of 0x80 or more shifted by 24 would not fit.
    const uint32_t length = (uint32_t{prefix[0]} << 24) | (uint32_t{prefix[1]} << 16) |
                            (uint32_t{prefix[2]} << 8) | uint32_t{prefix[3]};
    if (length > limits.maxFrameBytes)
        throw FrameError(FrameErrorKind::TooLarge, "frame: length " + std::to_string(length) +
                                                       " is over the limit of " +
                                                       std::to_string(limits.maxFrameBytes) + " bytes");
    return length;
}

DecodedFrame FrameCodec::DecodeEnvelope(std::string_view bytes, const FrameLimits& limits) {
    // The second bound protects the cast to int that ParsePartialFromArray needs below.
    if (bytes.size() > limits.maxFrameBytes || bytes.size() > size_t{std::numeric_limits<int>::max()})
        throw FrameError(FrameErrorKind::TooLarge, "frame: envelope over the length limit");
    if (const std::optional<CompressedBody> body = ReadCompressedBody(bytes)) {
        DecodedFrame frame;
        InflateRequest(body->data, body->statedSize, limits.maxInflatedBytes, frame);
        return frame;
    }
    envelope env;
    if (!env.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size())))
        throw FrameError(FrameErrorKind::Corrupt, "frame: bytes do not decode as an envelope");
    return RemoveEnvelope(std::move(env), limits.maxInflatedBytes);
}

// Expects exactly one whole frame: too few bytes is Truncated, too many is Corrupt. The length
// limit is tested first, so an oversized length is reported as TooLarge even when the body is
// short as well.
DecodedFrame FrameCodec::DecodeFrame(std::string_view frame, const FrameLimits& limits) {
    if (frame.size() < kLengthPrefixBytes)
        throw FrameError(FrameErrorKind::Truncated, "frame: shorter than its length prefix");
    const uint32_t length = ReadLength(reinterpret_cast<const unsigned char*>(frame.data()), limits);
    const std::string_view body = frame.substr(kLengthPrefixBytes);
    if (body.size() < length)
        throw FrameError(FrameErrorKind::Truncated, "frame: " + std::to_string(body.size()) + " of " +
                                                        std::to_string(length) + " envelope bytes");
    if (body.size() > length)
        throw FrameError(FrameErrorKind::Corrupt, "frame: bytes after the end of the frame");
    return DecodeEnvelope(body, limits);
}

} // namespace net
