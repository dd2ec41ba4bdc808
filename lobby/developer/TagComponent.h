/*
 * Keeps a registry from tag value to the live components carrying it. Awake adds a component and
 * OnDestroy removes it, with registered_ making both steps harmless to repeat. The map is a
 * function-local static, so there is one per TagType, and it holds plain pointers without owning
 * them.
 */
#pragma once
// Tags scene objects and keeps, per tag, the tagged components that exist,
// in the order they joined. The promotion items tag their labels with it.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/FieldVisitor.h"

namespace Development {

template <class TagType>
class TagComponent : public engine::MonoBehaviour {
 public:
  // Once registered, change this through SetTagTypeValue, because UnregisterTag finds the list by
  // the current value.
  TagType tagType{};
  std::string tagExtraData;

  void Fields(engine::FieldVisitor& v) override {
    engine::MonoBehaviour::Fields(v);
    v.Field("tagType", tagType);
    v.Field("tagExtraData", tagExtraData);
  }
  void Awake() override { RegisterTag(); }
  void OnDestroy() override { UnregisterTag(); }

  TagType TagTypeValue() const { return tagType; }
  void SetTagTypeValue(TagType value) {
    const bool listed = registered_;
    // Must leave the old list before tagType changes. Rejoining appends, so even setting the same
    // tag again moves the component to the end of its list.
    if (listed) UnregisterTag();
    tagType = value;
    if (listed) RegisterTag();
  }
  const std::string& TagExtraData() const { return tagExtraData; }
  void SetTagExtraData(std::string value) { tagExtraData = std::move(value); }
  void Setup(TagType type, std::string extraData) {
    SetTagTypeValue(type);
    tagExtraData = std::move(extraData);
  }

  // Returns a copy, so a caller can loop over it while components join or leave; an unknown tag
  // gives an empty vector.
  static std::vector<TagComponent*> FindAll(TagType tag) {
    auto it = ActiveObjects().find(tag);
    return it == ActiveObjects().end() ? std::vector<TagComponent*>{} : it->second;
  }
  static int32_t Count(TagType tag) { return static_cast<int32_t>(FindAll(tag).size()); }
  static bool HasList(TagType tag) { return ActiveObjects().count(tag) > 0; }

 private:
  static std::map<TagType, std::vector<TagComponent*>>& ActiveObjects() {
    static std::map<TagType, std::vector<TagComponent*>> objects;
    return objects;
  }
  void RegisterTag() {
    if (registered_) return;
    ActiveObjects()[tagType].push_back(this);
    registered_ = true;
  }
  void UnregisterTag() {
    if (!registered_) return;
    registered_ = false;
    auto it = ActiveObjects().find(tagType);
    if (it == ActiveObjects().end()) return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    // Dropping empty lists is what lets HasList answer by key alone.
    if (list.empty()) ActiveObjects().erase(it);
  }
  bool registered_ = false;
};

enum class Tag : int32_t {
  PromoCoins = 0,
  PromoCash = 1,
  PromoBags = 2,
  PromoItems = 3,
  PromoProduct = 4,
  PomPrizeName = 5,
  PomHeaderName = 6
};

class CorvellTagComponent : public TagComponent<Tag> {};

}  // namespace Development
