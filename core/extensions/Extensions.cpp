#include "core/extensions/Extensions.h"

#include <google/protobuf/unknown_field_set.h>

namespace {

const google::protobuf::UnknownFieldSet* Fields(const google::protobuf::Message* m) {
  if (m == nullptr) return nullptr;
  return &m->GetReflection()->GetUnknownFields(*m);
}

google::protobuf::UnknownFieldSet* MutableFields(google::protobuf::Message* m) {
  if (m == nullptr) throw std::invalid_argument("extension field of a missing message");
  return m->GetReflection()->MutableUnknownFields(m);
}

}  // namespace

uint64_t Extensions::LastVarint(const Message* m, int number) {
  const auto* fields = Fields(m);
  uint64_t value = 0;
  if (fields == nullptr) return value;
  for (int i = 0; i < fields->field_count(); ++i) {
    const auto& field = fields->field(i);
    if (field.number() == number && field.type() == google::protobuf::UnknownField::TYPE_VARINT) value = field.varint();
  }
  return value;
}

std::string Extensions::LastBytes(const Message* m, int number) {
  std::vector<std::string> all = AllBytes(m, number);
  return all.empty() ? std::string() : all.back();
}

std::vector<std::string> Extensions::AllBytes(const Message* m, int number) {
  std::vector<std::string> out;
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

void Extensions::AddVarint(Message* m, int number, uint64_t value) { MutableFields(m)->AddVarint(number, value); }

void Extensions::AddBytes(Message* m, int number, const std::string& value) {
  MutableFields(m)->AddLengthDelimited(number, value);
}
