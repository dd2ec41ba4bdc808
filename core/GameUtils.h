#pragma once
// Small stateless helpers the feature code calls everywhere: Unix timestamps,
// the compact date text kept in the preferences, MD5 texts, display-name and
// address helpers, the currency display cap and scene-tree helpers.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "platform/DateTime.h"

namespace engine {
class Texture2D;
namespace ui {
class Canvas;
}
}  // namespace engine

class GameUtils {
 public:
  static constexpr int32_t kCurrencyCap = 2000000000;

  // Whether a raycast hit is the full-screen fader's overlay; set by the
  // interface shell (unset: no hit is the overlay).
  static std::function<bool(const engine::GameObject*)>& IsFaderOverlay();

  static double GetCurrentUnixTimestamp();
  // UTC as it is, local converted; an unspecified kind is taken as UTC after a warning.
  static double GetUnixTimestampFromDateTime(const platform::DateTime& dt);
  static double GetUnixMillisecondsTimestampFromDateTime(const platform::DateTime& dt);
  static int32_t ComputeDayPassed(const platform::DateTime& dateTime, const platform::DateTime& startDate);

  // year_month_day_hour_minute without leading zeros: 2021_3_5_7_9.
  static std::string DateTimeToDateStr(const platform::DateTime& date);
  // Throws std::invalid_argument for fewer than five parts or a part that is
  // no integer, std::out_of_range for numbers that make no date.
  static platform::DateTime DateStrToDateTime(const std::string& dateStr);

  static std::string Md5Sum(const std::string& strToEncrypt);
  // `name` before the last separator ("_#" means "_"); unchanged without one.
  static std::string GetSubstringBeforeLastOcurrenceOf(const std::string& name, const std::string& splitString);
  // Every occurrence of `c` removed.
  static std::string RemoveAllChars(const std::string& str, char c);
  static std::string ConcatenateUrlChunk(const std::string& url, const std::string& nextUrlChunk);
  static std::string ConcatenateUrlChunks(const std::string& url, const std::vector<std::string>& urlChunks);

  static int32_t CurrencyTrim(int32_t originalValue);
  static int32_t CurrencyTrim(uint64_t originalValue);
  static bool IsCurrencyOver(int32_t originalValue);
  static bool IsCurrencyOver(uint64_t originalValue);

  // The nearest canvas on the node or its ancestors (null when there is none).
  static engine::ui::Canvas* GetCanvas(engine::Transform* trans);
  // The outermost canvas of an active object on the node and its ancestors.
  static engine::ui::Canvas* GetRootCanvas(engine::Transform* trans);

  // The first T of the node, then of its children depth first, appended.
  template <class T>
  static void GetAllComponents(engine::Transform* kNode, std::vector<T*>& kList) {
    if (kNode == nullptr) return;
    if (T* found = kNode->gameObject()->GetComponent<T>()) kList.push_back(found);
    for (int32_t i = 0; i < kNode->childCount(); ++i) GetAllComponents(kNode->GetChild(i), kList);
  }
  template <class T>
  static std::vector<T*> GetAllComponentsRecursive(engine::Transform* kNode) {
    std::vector<T*> list;
    GetAllComponents(kNode, list);
    return list;
  }

  // Direct children, last first.
  static void DestroyChildren(engine::Transform* pTransform, bool bImmediate);
  // Every descendant, deepest first.
  static void DestroyChildrenRecursive(engine::Transform* pTransform, bool bImmediate);

  static void ClearParticles(engine::GameObject* pObj, bool bDisableObject);
  static void StopParticles(engine::GameObject* pObj);
  static void PlayParticles(engine::GameObject* pObj, bool bEnableObject);

  // Whether the interface lies under a screen point; the fader's overlay alone does not count.
  static bool IsPointerOverUIObject(float x, float y);

  // Lays the foreground against the background's top rows, blended by its alpha.
  static engine::Texture2D* CombineTextures(engine::Texture2D* background, const engine::Texture2D* foreground, bool apply,
                                            int32_t offsetX, int32_t offsetY);

  // Values of a registered enumeration in ascending order (read as unsigned).
  template <class E>
  static std::vector<E> EnumToList() {
    std::vector<E> values;
    for (const auto& entry : SortedEntries<E>()) values.push_back(static_cast<E>(entry.second));
    return values;
  }
  template <class E>
  static std::vector<E> EnumToArray() {
    return EnumToList<E>();
  }
  template <class E>
  static std::vector<std::string> EnumToStringList() {
    std::vector<std::string> names;
    for (const auto& entry : SortedEntries<E>()) names.push_back(entry.first);
    return names;
  }
  template <class E>
  static std::vector<std::string> EnumToStringArray() {
    return EnumToStringList<E>();
  }

  template <class T>
  static void AddMultiple(std::vector<T>& aList, const std::vector<T>& aParams) {
    aList.insert(aList.end(), aParams.begin(), aParams.end());
  }

  // Every public field of the source written to the target: the type's own copy.
  template <class T>
  static void CopyFrom(T& kObject, const T& kFrom) {
    kObject = kFrom;
  }

  // Developer trace hooks: no output.
  template <class T>
  static void Print(const T&) {}
  template <class T>
  static void PrintProperties(const T&) {}

 private:
  template <class E>
  static std::vector<std::pair<std::string, int64_t>> SortedEntries() {
    std::vector<std::pair<std::string, int64_t>> entries;
    if (const auto* info = engine::TypeRegistry::Instance().FindEnum<E>()) {
      for (const auto& entry : info->entries) {
        // One entry per value (aliases share it), as the platform lists them.
        bool seen = false;
        for (const auto& kept : entries) seen = seen || kept.second == entry.second;
        if (!seen) entries.push_back(entry);
      }
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
      return static_cast<uint64_t>(a.second) < static_cast<uint64_t>(b.second);
    });
    return entries;
  }
};
