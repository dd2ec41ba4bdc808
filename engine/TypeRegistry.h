#pragma once
// Names at run time: types by short name, enums by name, named setters.
//
// C++ has no reflection, so every class that data may create or touch by
// name registers itself next to its definition:
//
//   ENGINE_REGISTER_TYPE(Mover, Component)      // create "Mover", Mover is-a Component
//   ENGINE_REGISTER_TYPE(TutorialState)         // a root of its own hierarchy
//   ENGINE_REGISTER_ENUM(Side, Left, Right)     // names in declaration order
//   ENGINE_REGISTER_SETTER(Config, "lives", [](Config& c, int32_t v) { c.SetLives(v); })
//
// Data (scene files, downloads) may only pick from what is registered: an
// unknown name is refused with a logged error and an empty result.
//
// The registered name is the short class name: any namespace qualification in
// the macro argument is dropped ("ui::Button" registers "Button").

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Object;

class TypeRegistry {
 public:
  struct TypeInfo {
    std::string name;
    std::type_index type;
    std::optional<std::type_index> baseType;  // none for a root type
    void* (*create)() = nullptr;              // null for abstract types
    void* (*upcast)(void*) = nullptr;         // T* -> Base*
    // Only for engine objects: null unless the object is (a subclass of) this type.
    Object* (*castObject)(Object*) = nullptr;
  };

  struct EnumInfo {
    std::string name;
    std::type_index type;
    std::vector<std::pair<std::string, int64_t>> entries;  // declaration order

    std::optional<int64_t> ValueOf(std::string_view entryName) const;
    // First name declared for the value (aliases share a value).
    const std::string* NameOf(int64_t value) const;
  };

  // Sets a property of an object from a JSON value; returns an error text on failure.
  using Setter = std::function<std::optional<std::string>(void* object, const nlohmann::json& value)>;

  static TypeRegistry& Instance();

  // ---- types ----
  template <class T, class Base = void>
  void RegisterType(std::string_view name);

  const TypeInfo* FindType(std::string_view name) const;  // quiet: no log
  const TypeInfo* FindType(std::type_index type) const;
  template <class T>
  const TypeInfo* FindType() const { return FindType(std::type_index(typeid(T))); }
  // Registered name of a type, empty when not registered.
  std::string NameOf(std::type_index type) const;

  // True when `name` is `baseName` or derives from it (both registered).
  bool IsA(std::string_view name, std::string_view baseName) const;
  // Strict: derives from `baseName`, not the type itself.
  bool IsSubclassOf(std::string_view name, std::string_view baseName) const;
  template <class Base>
  bool IsA(std::string_view name) const;

  // Creates a registered type by name as a `Base`. Unknown names, abstract
  // types and types that are not a `Base` are refused with a logged error.
  template <class Base>
  std::unique_ptr<Base> Create(std::string_view name) const;

  // Names of the registered types that are a `Base` (itself included), in registration order.
  template <class Base>
  std::vector<std::string> NamesOf() const;

  // ---- enums ----
  template <class E>
  void RegisterEnum(std::string_view name, std::vector<std::pair<std::string, E>> entries);

  const EnumInfo* FindEnum(std::string_view name) const;
  const EnumInfo* FindEnum(std::type_index type) const;
  template <class E>
  const EnumInfo* FindEnum() const { return FindEnum(std::type_index(typeid(E))); }

  // Name -> value; an unknown name (or an unregistered enum) logs an error.
  template <class E>
  std::optional<E> ParseEnum(std::string_view name) const;
  // Value -> name; a value without a name prints as its number.
  template <class E>
  std::string EnumName(E value) const;

  // ---- named setters ----
  // `fn` is a callable taking (T&, V) with V any type a field may have.
  template <class T, class Fn>
  void RegisterSetter(std::string_view property, Fn fn);

  // Sets `property` of `object` (its most derived registered type first, then
  // its bases). Unknown properties and values of the wrong type are refused
  // with a logged error; returns whether the value was set.
  template <class T>
  bool SetProperty(T& object, std::string_view property, const nlohmann::json& value) const;

  bool HasProperty(std::string_view typeName, std::string_view property) const;

  // Registration problems found so far (duplicate names), for tests and start-up checks.
  const std::vector<std::string>& registrationErrors() const { return registrationErrors_; }

  // Low level, used by the templates above.
  void AddType(TypeInfo info);
  void AddEnum(EnumInfo info);
  void AddSetter(std::type_index type, std::string property, Setter setter);
  static void LogError(const std::string& message);

 private:
  TypeRegistry() = default;
  const TypeInfo* BaseOf(const TypeInfo& info) const;
  // Walks from `info` up to `target`, converting `object`; null if `target` is not reached.
  void* CastUp(const TypeInfo* info, void* object, std::type_index target) const;
  bool SetPropertyRaw(std::type_index staticType, void* staticObject, std::type_index dynamicType,
                      void* dynamicObject, std::string_view property, const nlohmann::json& value) const;

  std::vector<std::unique_ptr<TypeInfo>> types_;  // registration order
  std::map<std::string, TypeInfo*, std::less<>> typesByName_;
  std::map<std::type_index, TypeInfo*> typesByIndex_;
  std::vector<std::unique_ptr<EnumInfo>> enums_;
  std::map<std::string, EnumInfo*, std::less<>> enumsByName_;
  std::map<std::type_index, EnumInfo*> enumsByIndex_;
  std::map<std::pair<std::type_index, std::string>, Setter, std::less<>> setters_;
  std::vector<std::string> registrationErrors_;
};

namespace registry_detail {

// "ns::Foo<int>" -> "Foo<int>", "ns::Foo" -> "Foo"
std::string ShortName(std::string_view qualified);

// Null unless `o` is a T. Only instantiated for engine object types, where
// Object is complete.
template <class T>
Object* CastObject(Object* o) {
  return dynamic_cast<T*>(o) ? o : nullptr;
}

template <class F>
struct CallableTraits : CallableTraits<decltype(&F::operator())> {};
template <class C, class R, class A, class V>
struct CallableTraits<R (C::*)(A, V) const> {
  using Value = std::decay_t<V>;
};
template <class C, class R, class A, class V>
struct CallableTraits<R (C::*)(A, V)> {
  using Value = std::decay_t<V>;
};
template <class R, class A, class V>
struct CallableTraits<R (*)(A, V)> {
  using Value = std::decay_t<V>;
};
template <class R, class C, class V>
struct CallableTraits<R (C::*)(V)> {
  using Value = std::decay_t<V>;
};

// Reads a value of any field type from JSON; returns an error text. Defined in
// engine/FieldsJson.h, which a file that registers setters includes (it is
// heavy, and most files only register types).
template <class V>
std::optional<std::string> ReadValue(const nlohmann::json& json, V& out);

}  // namespace registry_detail

// ---------------------------------------------------------------- templates

template <class T, class Base>
void TypeRegistry::RegisterType(std::string_view name) {
  static_assert(std::is_void_v<Base> || std::is_base_of_v<Base, T>, "T must derive from Base");
  TypeInfo info{std::string(name), std::type_index(typeid(T)), std::nullopt, nullptr, nullptr, nullptr};
  if constexpr (!std::is_void_v<Base>) {
    info.baseType = std::type_index(typeid(Base));
    info.upcast = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
  }
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info.create = []() -> void* { return new T(); };
  }
  if constexpr (std::is_base_of_v<Object, T>) {
    info.castObject = &registry_detail::CastObject<T>;
  }
  AddType(std::move(info));
}

template <class Base>
bool TypeRegistry::IsA(std::string_view name) const {
  const TypeInfo* info = FindType(name);
  for (const TypeInfo* t = info; t; t = BaseOf(*t)) {
    if (t->type == std::type_index(typeid(Base))) return true;
  }
  return false;
}

template <class Base>
std::unique_ptr<Base> TypeRegistry::Create(std::string_view name) const {
  const TypeInfo* info = FindType(name);
  if (!info) {
    LogError("unknown type name '" + std::string(name) + "'");
    return nullptr;
  }
  if (!IsA<Base>(name)) {
    LogError("type '" + std::string(name) + "' is not a " + NameOf(std::type_index(typeid(Base))));
    return nullptr;
  }
  if (!info->create) {
    LogError("type '" + std::string(name) + "' cannot be created (abstract)");
    return nullptr;
  }
  void* object = info->create();
  return std::unique_ptr<Base>(static_cast<Base*>(CastUp(info, object, std::type_index(typeid(Base)))));
}

template <class Base>
std::vector<std::string> TypeRegistry::NamesOf() const {
  std::vector<std::string> names;
  for (const auto& t : types_) {
    if (IsA<Base>(t->name)) names.push_back(t->name);
  }
  return names;
}

template <class E>
void TypeRegistry::RegisterEnum(std::string_view name, std::vector<std::pair<std::string, E>> entries) {
  static_assert(std::is_enum_v<E>);
  EnumInfo info{std::string(name), std::type_index(typeid(E)), {}};
  for (auto& [entryName, value] : entries) {
    info.entries.emplace_back(std::move(entryName), static_cast<int64_t>(value));
  }
  AddEnum(std::move(info));
}

template <class E>
std::optional<E> TypeRegistry::ParseEnum(std::string_view name) const {
  const EnumInfo* info = FindEnum<E>();
  if (!info) {
    LogError("enum type not registered (parsing '" + std::string(name) + "')");
    return std::nullopt;
  }
  auto value = info->ValueOf(name);
  if (!value) {
    LogError("unknown " + info->name + " value '" + std::string(name) + "'");
    return std::nullopt;
  }
  return static_cast<E>(*value);
}

template <class E>
std::string TypeRegistry::EnumName(E value) const {
  const auto raw = static_cast<int64_t>(value);
  if (const EnumInfo* info = FindEnum<E>()) {
    if (const std::string* n = info->NameOf(raw)) return *n;
  }
  return std::to_string(raw);
}

template <class T, class Fn>
void TypeRegistry::RegisterSetter(std::string_view property, Fn fn) {
  using V = typename registry_detail::CallableTraits<Fn>::Value;
  AddSetter(std::type_index(typeid(T)), std::string(property),
            [fn = std::move(fn)](void* object, const nlohmann::json& json) -> std::optional<std::string> {
              V value{};
              if (auto error = registry_detail::ReadValue(json, value)) return error;
              std::invoke(fn, *static_cast<T*>(object), std::move(value));
              return std::nullopt;
            });
}

template <class T>
bool TypeRegistry::SetProperty(T& object, std::string_view property, const nlohmann::json& value) const {
  std::type_index dynamicType(typeid(T));
  void* dynamicObject = static_cast<void*>(&object);
  if constexpr (std::is_polymorphic_v<T>) {
    dynamicType = std::type_index(typeid(object));
    dynamicObject = dynamic_cast<void*>(&object);
  }
  return SetPropertyRaw(std::type_index(typeid(T)), static_cast<void*>(&object), dynamicType, dynamicObject,
                        property, value);
}

// ---------------------------------------------------------------- macros

#define ENGINE_REGISTRY_CONCAT2(a, b) a##b
#define ENGINE_REGISTRY_CONCAT(a, b) ENGINE_REGISTRY_CONCAT2(a, b)
#define ENGINE_REGISTRY_UNIQUE(prefix) ENGINE_REGISTRY_CONCAT(prefix, __COUNTER__)

// Runs a block once at start-up, e.g. to register several setters of a class.
#define ENGINE_REGISTRATION                                         \
  static void ENGINE_REGISTRY_CONCAT(engineRegistration_, __LINE__)(); \
  [[maybe_unused]] static const bool ENGINE_REGISTRY_UNIQUE(engineRegistrar_) = \
      (ENGINE_REGISTRY_CONCAT(engineRegistration_, __LINE__)(), true);          \
  static void ENGINE_REGISTRY_CONCAT(engineRegistration_, __LINE__)()

#define ENGINE_REGISTER_TYPE_1(T) \
  ::engine::TypeRegistry::Instance().RegisterType<T>(::engine::registry_detail::ShortName(#T))
#define ENGINE_REGISTER_TYPE_2(T, Base) \
  ::engine::TypeRegistry::Instance().RegisterType<T, Base>(::engine::registry_detail::ShortName(#T))
#define ENGINE_REGISTER_TYPE_PICK(_1, _2, NAME, ...) NAME

// ENGINE_REGISTER_TYPE(T) or ENGINE_REGISTER_TYPE(T, Base), at namespace scope.
#define ENGINE_REGISTER_TYPE(...)                                                    \
  [[maybe_unused]] static const bool ENGINE_REGISTRY_UNIQUE(engineTypeRegistrar_) = \
      (ENGINE_REGISTER_TYPE_PICK(__VA_ARGS__, ENGINE_REGISTER_TYPE_2, ENGINE_REGISTER_TYPE_1, )(__VA_ARGS__), true)

// The same with an explicit name, for names that differ from the class name.
#define ENGINE_REGISTER_TYPE_AS(name, T, Base)                                       \
  [[maybe_unused]] static const bool ENGINE_REGISTRY_UNIQUE(engineTypeRegistrar_) = \
      (::engine::TypeRegistry::Instance().RegisterType<T, Base>(name), true)

// Enum entries in declaration order. Up to 1024 entries.
#define ENGINE_REGISTRY_PARENS ()
#define ENGINE_REGISTRY_EXPAND(...) \
  ENGINE_REGISTRY_EXPAND4(ENGINE_REGISTRY_EXPAND4(ENGINE_REGISTRY_EXPAND4(ENGINE_REGISTRY_EXPAND4(__VA_ARGS__))))
#define ENGINE_REGISTRY_EXPAND4(...) \
  ENGINE_REGISTRY_EXPAND3(ENGINE_REGISTRY_EXPAND3(ENGINE_REGISTRY_EXPAND3(ENGINE_REGISTRY_EXPAND3(__VA_ARGS__))))
#define ENGINE_REGISTRY_EXPAND3(...) \
  ENGINE_REGISTRY_EXPAND2(ENGINE_REGISTRY_EXPAND2(ENGINE_REGISTRY_EXPAND2(ENGINE_REGISTRY_EXPAND2(__VA_ARGS__))))
#define ENGINE_REGISTRY_EXPAND2(...) \
  ENGINE_REGISTRY_EXPAND1(ENGINE_REGISTRY_EXPAND1(ENGINE_REGISTRY_EXPAND1(ENGINE_REGISTRY_EXPAND1(__VA_ARGS__))))
#define ENGINE_REGISTRY_EXPAND1(...) __VA_ARGS__
#define ENGINE_REGISTRY_ENUM_ENTRY(E, a) {#a, E::a},
#define ENGINE_REGISTRY_FOR_EACH(E, ...) \
  __VA_OPT__(ENGINE_REGISTRY_EXPAND(ENGINE_REGISTRY_FOR_EACH_HELPER(E, __VA_ARGS__)))
#define ENGINE_REGISTRY_FOR_EACH_HELPER(E, a1, ...) \
  ENGINE_REGISTRY_ENUM_ENTRY(E, a1)                 \
  __VA_OPT__(ENGINE_REGISTRY_FOR_EACH_AGAIN ENGINE_REGISTRY_PARENS(E, __VA_ARGS__))
#define ENGINE_REGISTRY_FOR_EACH_AGAIN() ENGINE_REGISTRY_FOR_EACH_HELPER

#define ENGINE_REGISTER_ENUM(E, ...)                                                     \
  [[maybe_unused]] static const bool ENGINE_REGISTRY_UNIQUE(engineEnumRegistrar_) =     \
      (::engine::TypeRegistry::Instance().RegisterEnum<E>(                              \
           ::engine::registry_detail::ShortName(#E),                                    \
           std::vector<std::pair<std::string, E>>{ENGINE_REGISTRY_FOR_EACH(E, __VA_ARGS__)}), \
       true)

#define ENGINE_REGISTER_SETTER(T, property, ...)                                       \
  [[maybe_unused]] static const bool ENGINE_REGISTRY_UNIQUE(engineSetterRegistrar_) = \
      (::engine::TypeRegistry::Instance().RegisterSetter<T>(property, __VA_ARGS__), true)

}  // namespace engine

