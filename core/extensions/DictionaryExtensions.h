#pragma once
// Helpers for maps from a key to a list of objects, and the one-line text of
// a map (":" and ";" give the form kept in the shared preferences).
//
// Map is any map type with find/emplace/erase and its own enumeration order;
// values of the lists are object pointers, compared by identity.

#include <optional>
#include <string>
#include <vector>

#include "core/extensions/ListExtensions.h"

class DictionaryExtensions {
 public:
  template <class Map, class K, class E>
  static void AddElement(Map* dict, const K& key, E* value, bool onlyIfNotPresent) {
    if (dict == nullptr) return;
    auto it = dict->find(key);
    if (it == dict->end()) it = dict->emplace(key, std::optional<std::vector<E*>>(std::vector<E*>{})).first;
    if (!it->second) it->second.emplace();
    if (onlyIfNotPresent) {
      for (auto r = it->second->rbegin(); r != it->second->rend(); ++r) {
        if (*r == value) return;
      }
    }
    it->second->push_back(value);
  }

  template <class Map, class K, class E>
  static void RemoveElement(Map* dict, const K& key, E* value, bool removeAll) {
    if (dict == nullptr) return;
    auto it = dict->find(key);
    if (it == dict->end() || !it->second) return;
    auto& list = *it->second;
    for (size_t i = list.size(); i-- > 0;) {
      if (list[i] == value) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        if (!removeAll) break;
      }
    }
    if (list.empty()) dict->erase(it);
  }

  template <class Map, class K>
  static auto DequeueElement(Map* dict, const K& key) -> typename Map::mapped_type::value_type::value_type {
    using E = typename Map::mapped_type::value_type::value_type;
    if (dict == nullptr) return E{};
    auto it = dict->find(key);
    if (it == dict->end() || !it->second || it->second->empty()) return E{};
    E first = it->second->front();
    if (it->second->size() == 1) {
      dict->erase(it);
    } else {
      it->second->erase(it->second->begin());
    }
    return first;
  }

  // Entries as key, separator, marked value ("NULL" for a missing value).
  // Values are optional texts or pointers; keys anything with a text form.
  template <class Map>
  static std::string Log(const Map* dict, const std::string& keyValueSeparator, const std::string& entrySeparator,
                         const std::string& entryDelimiters) {
    if (dict == nullptr || dict->empty()) return "empty";
    const bool marks = entryDelimiters.size() >= 2;
    std::string out;
    bool first = true;
    for (const auto& [key, value] : *dict) {
      if (!first) out += entrySeparator;
      first = false;
      out += RYExtensions::TextOf(key);
      out += keyValueSeparator;
      if (marks) out.push_back(entryDelimiters[0]);
      out += ValueText(value);
      if (marks) out.push_back(entryDelimiters[1]);
    }
    return out;
  }

 private:
  template <class V>
  static std::string ValueText(const std::optional<V>& value) {
    return value ? RYExtensions::TextOf(*value) : "NULL";
  }
  template <class V>
  static std::string ValueText(V* value) {
    return value ? RYExtensions::TextOf(*value) : "NULL";
  }
  template <class V>
  static std::string ValueText(const V& value) {
    return RYExtensions::TextOf(value);
  }
};
