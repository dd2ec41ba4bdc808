/*
 * Walks a protobuf message through its descriptor and reflection, so one routine serves every
 * message type without generated code for each. For each field it first fills a missing required
 * value, then descends into the records that are present, where the same steps repeat. The message
 * is changed in place, and values already set are not overwritten.
 */
#include "protocol/RequiredFields.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/unknown_field_set.h>

namespace protocol {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

namespace {

// Storing the default explicitly marks the field as present, and that is what gets it serialized.
// Reflection has a separate setter for each C++ type, hence the switch; bytes fields also arrive
// as CPPTYPE_STRING.
void SetDefault(Message& message, const Reflection& reflection, const FieldDescriptor& field) {
    switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        reflection.SetInt32(&message, &field, field.default_value_int32());
        break;
    case FieldDescriptor::CPPTYPE_INT64:
        reflection.SetInt64(&message, &field, field.default_value_int64());
        break;
    case FieldDescriptor::CPPTYPE_UINT32:
        reflection.SetUInt32(&message, &field, field.default_value_uint32());
        break;
    case FieldDescriptor::CPPTYPE_UINT64:
        reflection.SetUInt64(&message, &field, field.default_value_uint64());
        break;
    case FieldDescriptor::CPPTYPE_DOUBLE:
        reflection.SetDouble(&message, &field, field.default_value_double());
        break;
    case FieldDescriptor::CPPTYPE_FLOAT:
        reflection.SetFloat(&message, &field, field.default_value_float());
        break;
    case FieldDescriptor::CPPTYPE_BOOL:
        reflection.SetBool(&message, &field, field.default_value_bool());
        break;
    case FieldDescriptor::CPPTYPE_ENUM:
        reflection.SetEnum(&message, &field, field.default_value_enum());
        break;
    case FieldDescriptor::CPPTYPE_STRING:
        reflection.SetString(&message, &field, field.default_value_string());
        break;
    // Creating an empty record here would turn an absent one into a present one.
    case FieldDescriptor::CPPTYPE_MESSAGE:
        break;
    }
}

// A received enumeration value that this build does not list is kept aside as
// an unknown field under the field's tag. Filling the default as well would
// send two values, and a reader that knows the value would see ours first.
bool KeptAside(const Reflection& reflection, const Message& message, const FieldDescriptor& field) {
    // For the bytes 08 e7 07, field 1 holds 999. If the enumeration does not list 999, the unknown
    // set has an entry numbered 1 and the field counts as kept aside.
    const auto& unknown = reflection.GetUnknownFields(message);
    for (int i = 0; i < unknown.field_count(); ++i) {
        if (unknown.field(i).number() == field.number())
            return true;
    }
    return false;
}

} // namespace

void RequiredFields::FillDefaults(Message& message) {
    const auto* descriptor = message.GetDescriptor();
    const Reflection& reflection = *message.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor& field = *descriptor->field(i);
        // The is_required test must come first: HasField accepts singular fields only, and a
        // required field is never repeated.
        if (field.is_required() && !reflection.HasField(message, &field) && !KeptAside(reflection, message, field))
            SetDefault(message, reflection, field);
        if (field.cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE)
            continue;
        // Repeated fields have no presence to ask for, so they are walked by size; an empty list
        // does nothing.
        if (field.is_repeated()) {
            const int n = reflection.FieldSize(message, &field);
            for (int j = 0; j < n; ++j)
                FillDefaults(*reflection.MutableRepeatedMessage(&message, &field, j));
        } else if (reflection.HasField(message, &field)) {
            // MutableMessage creates a record that is absent. Without the HasField test above,
            // optional records would appear on the wire, and a type that contains itself would
            // recurse without end.
            FillDefaults(*reflection.MutableMessage(&message, &field));
        }
    }
}

} // namespace protocol
