#include "protocol/Descriptors.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor_database.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <string_view>

namespace protocol {

using google::protobuf::Descriptor;
using google::protobuf::DescriptorPool;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::MessageFactory;

namespace {

constexpr std::string_view kPrefix = "protocol/";

// Each answer below is one of the lazy steps: the type and the enumeration
// default resolve through a call_once, message_type() and enum_type() build
// the file that declares them.
void Resolve(const FieldDescriptor& field) {
    switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_MESSAGE:
        field.message_type();
        break;
    case FieldDescriptor::CPPTYPE_ENUM:
        field.enum_type();
        field.default_value_enum();
        break;
    case FieldDescriptor::CPPTYPE_STRING:
        field.default_value_string();
        break;
    default:
        break;
    }
    if (field.is_extension())
        field.containing_type();
}

size_t Build(const Descriptor& type) {
    // The prototype assigns the reflection of the whole file on first use.
    if (const auto* prototype = MessageFactory::generated_factory()->GetPrototype(&type))
        prototype->GetReflection();
    for (int i = 0; i < type.field_count(); ++i)
        Resolve(*type.field(i));
    for (int i = 0; i < type.extension_count(); ++i)
        Resolve(*type.extension(i));
    size_t built = 1;
    for (int i = 0; i < type.nested_type_count(); ++i)
        built += Build(*type.nested_type(i));
    return built;
}

} // namespace

std::vector<std::string> Descriptors::FileNames() {
    // Every generated file registers itself in this database when its library
    // loads, whether or not anything has asked for it yet.
    std::vector<std::string> all;
    DescriptorPool::internal_generated_database()->FindAllFileNames(&all);
    std::vector<std::string> ours;
    for (std::string& name : all) {
        if (std::string_view(name).starts_with(kPrefix))
            ours.push_back(std::move(name));
    }
    std::sort(ours.begin(), ours.end());
    return ours;
}

size_t Descriptors::BuildAll() {
    const DescriptorPool& pool = *DescriptorPool::generated_pool();
    size_t built = 0;
    for (const std::string& name : FileNames()) {
        const FileDescriptor* file = pool.FindFileByName(name);
        if (file == nullptr)
            continue;
        for (int i = 0; i < file->dependency_count(); ++i)
            file->dependency(i);
        for (int i = 0; i < file->message_type_count(); ++i)
            built += Build(*file->message_type(i));
        for (int i = 0; i < file->extension_count(); ++i)
            Resolve(*file->extension(i));
    }
    return built;
}

} // namespace protocol
