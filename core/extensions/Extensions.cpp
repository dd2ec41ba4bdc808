/*
 * Reads and writes protobuf extension fields by number, whether or not the linked schema declares
 * them. A declared field of a fitting kind goes through reflection; anything else is kept in the
 * message's unknown fields. Writers choose one of the two places, while readers check the declared
 * field first and then the unknown fields, because a number can have values in both. Integers,
 * enumerations and flags travel as uint64_t, and strings, bytes and nested messages as byte
 * strings.
 */
#include "core/extensions/Extensions.h"

#include <memory>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/unknown_field_set.h>

namespace {

using google::protobuf::FieldDescriptor;

// The set still belongs to the message, so the pointer must not outlive it. A null message gives
// null, which readers treat as no fields.
const google::protobuf::UnknownFieldSet* Fields(const google::protobuf::Message* m) {
  if (m == nullptr) return nullptr;
  return &m->GetReflection()->GetUnknownFields(*m);
}

// A write has nowhere to go without a message, so this throws where the reading side answers null.
google::protobuf::UnknownFieldSet* MutableFields(google::protobuf::Message* m) {
  if (m == nullptr) throw std::invalid_argument("extension field of a missing message");
  return m->GetReflection()->MutableUnknownFields(m);
}

// A message whose schema declares the field as an extension keeps it in its
// extension set once parsed; only an undeclared number lands in the unknown fields.
const FieldDescriptor* Declared(const google::protobuf::Message* m, int number) {
  if (m == nullptr) return nullptr;
  return m->GetReflection()->FindKnownExtensionByNumber(number);
}

// Goes by the C++ type, not the wire encoding, so sint32 and fixed32 fields count as well.
// Floating-point, string and message fields do not.
bool IsVarint(const FieldDescriptor& field) {
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
    case FieldDescriptor::CPPTYPE_INT64:
    case FieldDescriptor::CPPTYPE_UINT32:
    case FieldDescriptor::CPPTYPE_UINT64:
    case FieldDescriptor::CPPTYPE_ENUM:
    case FieldDescriptor::CPPTYPE_BOOL:
      return true;
    default:
      return false;
  }
}

// Bytes fields also have the C++ type STRING, so they are covered.
bool IsLengthDelimited(const FieldDescriptor& field) {
  return field.cpp_type() == FieldDescriptor::CPPTYPE_STRING || field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
}

// The index matters only for a repeated field. Callers check IsVarint first, so the zero of the
// default case is not a real reading.
uint64_t VarintOf(const google::protobuf::Message& m, const FieldDescriptor& field, int index) {
  const google::protobuf::Reflection* r = m.GetReflection();
  const bool repeated = field.is_repeated();
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      // Widened through int64_t to extend the sign, as the wire format does: -1 becomes
      // 0xFFFFFFFFFFFFFFFF, not 0xFFFFFFFF.
      return static_cast<uint64_t>(static_cast<int64_t>(repeated ? r->GetRepeatedInt32(m, &field, index) : r->GetInt32(m, &field)));
    case FieldDescriptor::CPPTYPE_INT64:
      return static_cast<uint64_t>(repeated ? r->GetRepeatedInt64(m, &field, index) : r->GetInt64(m, &field));
    case FieldDescriptor::CPPTYPE_UINT32:
      return repeated ? r->GetRepeatedUInt32(m, &field, index) : r->GetUInt32(m, &field);
    case FieldDescriptor::CPPTYPE_UINT64:
      return repeated ? r->GetRepeatedUInt64(m, &field, index) : r->GetUInt64(m, &field);
    case FieldDescriptor::CPPTYPE_ENUM:
      return static_cast<uint64_t>(
          static_cast<int64_t>(repeated ? r->GetRepeatedEnumValue(m, &field, index) : r->GetEnumValue(m, &field)));
    case FieldDescriptor::CPPTYPE_BOOL:
      return (repeated ? r->GetRepeatedBool(m, &field, index) : r->GetBool(m, &field)) ? 1 : 0;
    default:
      return 0;
  }
}

// The reverse of VarintOf: narrowing keeps the low 32 bits, so 0xFFFFFFFFFFFFFFFF is -1 again. A
// repeated field gains an element and a single one is overwritten, matching the parser's rule that
// the last value wins.
void StoreVarint(google::protobuf::Message* m, const FieldDescriptor& field, uint64_t value) {
  const google::protobuf::Reflection* r = m->GetReflection();
  const bool repeated = field.is_repeated();
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: {
      const auto v = static_cast<int32_t>(value);
      repeated ? r->AddInt32(m, &field, v) : r->SetInt32(m, &field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_INT64: {
      const auto v = static_cast<int64_t>(value);
      repeated ? r->AddInt64(m, &field, v) : r->SetInt64(m, &field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_UINT32: {
      const auto v = static_cast<uint32_t>(value);
      repeated ? r->AddUInt32(m, &field, v) : r->SetUInt32(m, &field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_UINT64:
      repeated ? r->AddUInt64(m, &field, value) : r->SetUInt64(m, &field, value);
      break;
    case FieldDescriptor::CPPTYPE_ENUM: {
      // A value the enumeration lacks goes to the unknown fields, as on the wire.
      const auto v = static_cast<int32_t>(value);
      repeated ? r->AddEnumValue(m, &field, v) : r->SetEnumValue(m, &field, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_BOOL:
      repeated ? r->AddBool(m, &field, value != 0) : r->SetBool(m, &field, value != 0);
      break;
    default:
      break;
  }
}

// One more occurrence of a message field merges into a single one, as parsing does.
void MergeInto(google::protobuf::Message* target, const std::string& bytes) {
  // Parsed into a fresh message of the same type, since parsing straight into the target would
  // clear it first. Bytes that do not parse are dropped and the target stays as it was. The
  // partial form accepts missing required fields.
  std::unique_ptr<google::protobuf::Message> part(target->New());
  if (part->ParsePartialFromString(bytes)) target->MergeFrom(*part);
}

}  // namespace

// A declared value wins over unknown ones; the unknown fields are searched only when the declared
// field is absent, empty or of another kind. The result is 0 when nothing is found, so a caller
// cannot tell that from a stored 0.
uint64_t Extensions::LastVarint(const Message* m, int number) {
  if (const FieldDescriptor* field = Declared(m, number); field != nullptr && IsVarint(*field)) {
    const google::protobuf::Reflection* r = m->GetReflection();
    if (field->is_repeated()) {
      if (const int size = r->FieldSize(*m, field); size > 0) return VarintOf(*m, *field, size - 1);
    } else if (r->HasField(*m, field)) {
      return VarintOf(*m, *field, 0);
    }
  }
  const auto* fields = Fields(m);
  uint64_t value = 0;
  if (fields == nullptr) return value;
  for (int i = 0; i < fields->field_count(); ++i) {
    const auto& field = fields->field(i);
    // Runs through the whole set without stopping, so the last occurrence wins: 5 followed by 7
    // gives 7. The same number with another wire type is ignored.
    if (field.number() == number && field.type() == google::protobuf::UnknownField::TYPE_VARINT) value = field.varint();
  }
  return value;
}

// AllBytes lists unknown fields after declared ones, so, unlike in LastVarint, an unknown
// occurrence is preferred here. Nothing found and an empty value both give an empty string.
std::string Extensions::LastBytes(const Message* m, int number) {
  std::vector<std::string> all = AllBytes(m, number);
  return all.empty() ? std::string() : all.back();
}

// Gathers from both places, declared values first and unknown ones after, each group in its stored
// order. This is not always the order of arrival.
std::vector<std::string> Extensions::AllBytes(const Message* m, int number) {
  std::vector<std::string> out;
  if (const FieldDescriptor* field = Declared(m, number); field != nullptr && IsLengthDelimited(*field)) {
    const google::protobuf::Reflection* r = m->GetReflection();
    const bool isMessage = field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
    if (field->is_repeated()) {
      for (int i = 0; i < r->FieldSize(*m, field); ++i) {
        // Nested messages are serialised anew, so the bytes may differ from those received even
        // when the content is equal. The partial form does not insist on required fields.
        out.push_back(isMessage ? r->GetRepeatedMessage(*m, field, i).SerializePartialAsString()
                                : r->GetRepeatedString(*m, field, i));
      }
    } else if (r->HasField(*m, field)) {
      out.push_back(isMessage ? r->GetMessage(*m, field).SerializePartialAsString() : r->GetString(*m, field));
    }
  }
  const auto* fields = Fields(m);
  if (fields == nullptr) return out;
  for (int i = 0; i < fields->field_count(); ++i) {
    const auto& field = fields->field(i);
    if (field.number() == number && field.type() == google::protobuf::UnknownField::TYPE_LENGTH_DELIMITED) {
      out.push_back(field.length_delimited());
    }
  }
  return out;
}

// With a null message Declared finds nothing, so the call reaches MutableFields and throws
// std::invalid_argument. A number declared with a kind that is no integer, enumeration or flag is
// also stored as an unknown field.
void Extensions::AddVarint(Message* m, int number, uint64_t value) {
  if (const FieldDescriptor* field = Declared(m, number); field != nullptr && IsVarint(*field)) {
    StoreVarint(m, *field, value);
    return;
  }
  MutableFields(m)->AddVarint(number, value);
}

void Extensions::AddBytes(Message* m, int number, const std::string& value) {
  if (const FieldDescriptor* field = Declared(m, number); field != nullptr && IsLengthDelimited(*field)) {
    const google::protobuf::Reflection* r = m->GetReflection();
    if (field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      // A repeated field gets a new element to fill; a single one is merged, so fields already set
      // and not present in the bytes keep their values.
      MergeInto(field->is_repeated() ? r->AddMessage(m, field) : r->MutableMessage(m, field), value);
    } else if (field->is_repeated()) {
      r->AddString(m, field, value);
    } else {
      r->SetString(m, field, value);
    }
    return;
  }
  // Appends without replacing earlier entries of the number; LastBytes picks the newest, and
  // AllBytes returns them all.
  MutableFields(m)->AddLengthDelimited(number, value);
}
