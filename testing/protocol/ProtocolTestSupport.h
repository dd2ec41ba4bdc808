#pragma once
// Byte helpers for the wire tests: expected encodings are written as spaced
// lower-case hex ("08 01"), which reads like a packet dump.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace protocol_test {

inline std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The inverse of Hex; spaces are optional.
inline std::string Unhex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
        i += 2;
    }
    return out;
}

// A new message of the protocol package by its name ("chat_info"), or null.
inline std::unique_ptr<google::protobuf::Message> NewMessage(std::string_view name) {
    const auto* descriptor =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName("protocol." + std::string(name));
    if (!descriptor)
        return nullptr;
    return std::unique_ptr<google::protobuf::Message>(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(descriptor)->New());
}

// One message filled in text form, and the bytes it must encode to, written
// from the field tags.
struct WireSample {
    const char* message;
    const char* text;
    const char* hex;
};

// Each sample encodes to exactly its bytes, and its bytes decode to the same
// message with nothing kept aside.
inline void ExpectWireSamples(std::span<const WireSample> samples) {
    for (const WireSample& sample : samples) {
        SCOPED_TRACE(std::string(sample.message) + " { " + sample.text + " }");
        const auto built = NewMessage(sample.message);
        ASSERT_NE(built, nullptr);
        // Samples may leave nested records lean; each record has its own sample.
        google::protobuf::TextFormat::Parser parser;
        parser.AllowPartialMessage(true);
        ASSERT_TRUE(parser.ParseFromString(sample.text, built.get()));
        EXPECT_EQ(Hex(built->SerializePartialAsString()), Hex(Unhex(sample.hex)));

        const auto decoded = NewMessage(sample.message);
        ASSERT_TRUE(decoded->ParsePartialFromString(Unhex(sample.hex)));
        EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(*built, *decoded));
    }
}

// An enumeration field of a newly made message and the value it must read.
struct EnumDefault {
    const char* message;
    const char* field;
    const char* name;
    int number;
};

// Unset, each field reads its listed default, which need not be the
// enumeration's zero or first value.
inline void ExpectEnumDefaults(std::span<const EnumDefault> defaults) {
    for (const EnumDefault& d : defaults) {
        SCOPED_TRACE(std::string(d.message) + "." + d.field);
        const auto fresh = NewMessage(d.message);
        ASSERT_NE(fresh, nullptr);
        const auto* field = fresh->GetDescriptor()->FindFieldByName(d.field);
        ASSERT_NE(field, nullptr);
        ASSERT_EQ(field->cpp_type(), google::protobuf::FieldDescriptor::CPPTYPE_ENUM);
        EXPECT_FALSE(fresh->GetReflection()->HasField(*fresh, field));
        const auto* value = fresh->GetReflection()->GetEnum(*fresh, field);
        EXPECT_EQ(value->name(), d.name);
        EXPECT_EQ(value->number(), d.number);
    }
}

}  // namespace protocol_test
