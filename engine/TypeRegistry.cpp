#include "engine/TypeRegistry.h"

#include <cstdio>
#include <unordered_map>

#include "engine/Debug.h"

namespace engine {

namespace registry_detail {

std::string ShortName(std::string_view qualified) {
  // Drop namespaces, but not those inside template arguments.
  const size_t angle = qualified.find('<');
  const std::string_view head = qualified.substr(0, angle);
  const size_t colons = head.rfind("::");
  if (colons == std::string_view::npos) return std::string(qualified);
  return std::string(qualified.substr(colons + 2));
}

}  // namespace registry_detail

TypeRegistry& TypeRegistry::Instance() {
  // Built on first use: registrars in other files run during static
  // initialisation, in no fixed order.
  static TypeRegistry registry;
  return registry;
}

void TypeRegistry::LogError(const std::string& message) { Debug::LogError(message); }

namespace {
// Registration runs before main, possibly before the log sink exists; the
// conflicts are kept and also printed.
void ReportRegistrationProblem(std::vector<std::string>& errors, std::string message) {
  std::fprintf(stderr, "type registry: %s\n", message.c_str());
  errors.push_back(std::move(message));
}
// The types and enums by their type_index, hashed, beside the ordered indexes:
// an ordered lookup compares mangled names a dozen times, and the loader asks
// for each component it reads, the tutorial for its state's name on every
// frame. Filled as they register (before main), only read afterwards; never
// freed, so a lookup while statics are torn down still finds them.
template <class Info>
std::unordered_map<std::type_index, const Info*>& Hashed() {
  static auto* index = new std::unordered_map<std::type_index, const Info*>();
  return *index;
}
// The types by name, hashed the same way: the loader asks for every component
// it reads, and an ordered lookup compared the name a dozen times.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};
std::unordered_map<std::string, const TypeRegistry::TypeInfo*, NameHash, std::equal_to<>>& HashedNames() {
  static auto* index = new std::unordered_map<std::string, const TypeRegistry::TypeInfo*, NameHash, std::equal_to<>>();
  return *index;
}
// Each type's base entry, by the address of its own: a walk up the bases
// hashed the base's mangled name at every step. Types register in no fixed
// order, so one that came before its base waits for it here.
std::unordered_map<const TypeRegistry::TypeInfo*, const TypeRegistry::TypeInfo*>& Bases() {
  static auto* bases = new std::unordered_map<const TypeRegistry::TypeInfo*, const TypeRegistry::TypeInfo*>();
  return *bases;
}
std::unordered_multimap<std::type_index, const TypeRegistry::TypeInfo*>& AwaitingBase() {
  static auto* waiting = new std::unordered_multimap<std::type_index, const TypeRegistry::TypeInfo*>();
  return *waiting;
}
}  // namespace

void TypeRegistry::AddType(TypeInfo info) {
  auto byIndex = typesByIndex_.find(info.type);
  if (byIndex != typesByIndex_.end()) {
    // The same registration seen twice (a registrar in a header) is harmless.
    if (byIndex->second->name != info.name) {
      ReportRegistrationProblem(registrationErrors_, "type '" + info.name + "' is already registered as '" +
                                                         byIndex->second->name + "'");
    }
    return;
  }
  if (typesByName_.count(info.name)) {
    ReportRegistrationProblem(registrationErrors_,
                              "two different types are registered under the name '" + info.name + "'");
    return;
  }
  auto owned = std::make_unique<TypeInfo>(std::move(info));
  typesByName_[owned->name] = owned.get();
  typesByIndex_[owned->type] = owned.get();
  Hashed<TypeInfo>()[owned->type] = owned.get();
  HashedNames()[owned->name] = owned.get();
  if (owned->baseType) {
    if (const TypeInfo* base = FindType(*owned->baseType)) Bases()[owned.get()] = base;
    else AwaitingBase().emplace(*owned->baseType, owned.get());
  }
  auto [from, to] = AwaitingBase().equal_range(owned->type);
  for (auto it = from; it != to; ++it) Bases()[it->second] = owned.get();
  AwaitingBase().erase(from, to);
  types_.push_back(std::move(owned));
}

void TypeRegistry::AddEnum(EnumInfo info) {
  auto byIndex = enumsByIndex_.find(info.type);
  if (byIndex != enumsByIndex_.end()) {
    if (byIndex->second->name != info.name) {
      ReportRegistrationProblem(registrationErrors_, "enum '" + info.name + "' is already registered as '" +
                                                         byIndex->second->name + "'");
    }
    return;
  }
  if (enumsByName_.count(info.name)) {
    ReportRegistrationProblem(registrationErrors_,
                              "two different enums are registered under the name '" + info.name + "'");
    return;
  }
  auto owned = std::make_unique<EnumInfo>(std::move(info));
  enumsByName_[owned->name] = owned.get();
  enumsByIndex_[owned->type] = owned.get();
  Hashed<EnumInfo>()[owned->type] = owned.get();
  enums_.push_back(std::move(owned));
}

void TypeRegistry::AddSetter(std::type_index type, std::string property, Setter setter) {
  setters_[{type, std::move(property)}] = std::move(setter);
}

const TypeRegistry::TypeInfo* TypeRegistry::FindType(std::string_view name) const {
  const auto& index = HashedNames();
  auto it = index.find(name);
  return it == index.end() ? nullptr : it->second;
}

const TypeRegistry::TypeInfo* TypeRegistry::FindType(std::type_index type) const {
  const auto& index = Hashed<TypeInfo>();
  auto it = index.find(type);
  return it == index.end() ? nullptr : it->second;
}

std::string TypeRegistry::NameOf(std::type_index type) const {
  const TypeInfo* info = FindType(type);
  return info ? info->name : std::string();
}

const TypeRegistry::TypeInfo* TypeRegistry::BaseOf(const TypeInfo& info) const {
  if (!info.baseType) return nullptr;
  const auto& bases = Bases();
  auto it = bases.find(&info);
  return it == bases.end() ? nullptr : it->second;
}

bool TypeRegistry::IsA(std::string_view name, std::string_view baseName) const {
  const TypeInfo* base = FindType(baseName);
  if (!base) return false;
  for (const TypeInfo* t = FindType(name); t; t = BaseOf(*t)) {
    if (t == base) return true;
  }
  return false;
}

bool TypeRegistry::IsSubclassOf(std::string_view name, std::string_view baseName) const {
  return name != baseName && IsA(name, baseName);
}

void* TypeRegistry::CastUp(const TypeInfo* info, void* object, std::type_index target) const {
  for (const TypeInfo* t = info; t; t = BaseOf(*t)) {
    if (t->type == target) return object;
    if (!t->upcast) return nullptr;
    object = t->upcast(object);
  }
  return nullptr;
}

const TypeRegistry::EnumInfo* TypeRegistry::FindEnum(std::string_view name) const {
  auto it = enumsByName_.find(name);
  return it == enumsByName_.end() ? nullptr : it->second;
}

const TypeRegistry::EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  const auto& index = Hashed<EnumInfo>();
  auto it = index.find(type);
  return it == index.end() ? nullptr : it->second;
}

std::optional<int64_t> TypeRegistry::EnumInfo::ValueOf(std::string_view entryName) const {
  for (const auto& [n, v] : entries) {
    if (n == entryName) return v;
  }
  return std::nullopt;
}

const std::string* TypeRegistry::EnumInfo::NameOf(int64_t value) const {
  for (const auto& [n, v] : entries) {
    if (v == value) return &n;
  }
  return nullptr;
}

bool TypeRegistry::HasProperty(std::string_view typeName, std::string_view property) const {
  for (const TypeInfo* t = FindType(typeName); t; t = BaseOf(*t)) {
    if (setters_.count({t->type, std::string(property)})) return true;
  }
  return false;
}

bool TypeRegistry::SetPropertyRaw(std::type_index staticType, void* staticObject, std::type_index dynamicType,
                                  void* dynamicObject, std::string_view property,
                                  const nlohmann::json& value) const {
  // Start from the most derived registered type so a subclass's setter wins;
  // fall back to the static type when the dynamic one is not registered.
  const TypeInfo* start = FindType(dynamicType);
  void* object = dynamicObject;
  if (!start) {
    start = FindType(staticType);
    object = staticObject;
  }
  const std::string key(property);
  if (!start) {
    auto it = setters_.find({staticType, key});
    if (it != setters_.end()) {
      if (auto error = it->second(staticObject, value)) {
        LogError("property '" + key + "': " + *error);
        return false;
      }
      return true;
    }
    LogError("unknown property '" + key + "' (type not registered)");
    return false;
  }
  for (const TypeInfo* t = start; t; t = BaseOf(*t)) {
    auto it = setters_.find({t->type, key});
    if (it != setters_.end()) {
      if (auto error = it->second(object, value)) {
        LogError("property '" + key + "' of " + t->name + ": " + *error);
        return false;
      }
      return true;
    }
    if (!t->upcast) break;
    object = t->upcast(object);
  }
  LogError("unknown property '" + key + "' of " + start->name);
  return false;
}

}  // namespace engine

// The engine's own bases, so data can name component types derived from them.
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {
ENGINE_REGISTER_TYPE(Object);
ENGINE_REGISTER_TYPE(GameObject, Object);
ENGINE_REGISTER_TYPE(Component, Object);
ENGINE_REGISTER_TYPE(Behaviour, Component);
ENGINE_REGISTER_TYPE(Transform, Component);
}  // namespace engine
