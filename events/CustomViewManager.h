#pragma once
// From an event's view tag to the views that present it: the main-page badge's
// template and the object names of its pages and popups, under which the shell
// addresses them. It hands out names and opens nothing. Interface scene data.

#include <optional>
#include <string>
#include <vector>

#include "core/Manager.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

class CustomViewManager : public Manager<CustomViewManager> {
 public:
  // One tag's views; any may be unset.
  struct SpecialEventUI {
    std::string tag;
    std::string enterBadge;  // template of the main-page badge
    engine::Ref<engine::GameObject> progressPage, enterPopup, enterPage, startPopup, bufferRewardPage, endRewardPage,
        collectPopup;
    // A dynamic enter page is made on first use, so no scene object stands
    // for it: its element name is given instead of `enterPage`.
    std::string enterPageElement;
    std::string vipPassBoughtPopup;  // type name of the dynamic popup
    std::string pageToGoAfterGoldCup;
    void Fields(engine::FieldVisitor& visitor);
  };

  // ---- scene data ----
  std::vector<SpecialEventUI> specialEventsUI;

  void Awake() override;
  void Fields(engine::FieldVisitor& visitor) override;
  // Builds the tag lookup from the list; the scene's creation does it once.
  void BuildDictionary();

  // Lookups by tag; an empty or unknown tag falls back to the active event's
  // fallback tag. A name is empty where the view is unset or no record is found.
  static std::optional<SpecialEventUI> GetByTag(const std::string& tag);
  static std::string GetSpecialEventBadge(const std::string& tag);
  static std::string GetSpecialEventProgressPageName(const std::string& tag);
  static std::string GetSpecialEventEndRewardPageName(const std::string& tag);
  static std::string GetSpecialEventBufferRewardPageName(const std::string& tag);
  static std::string GetSpecialEventEnterPageName(const std::string& tag);
  static std::string GetSpecialEventEnterPopupName(const std::string& tag);
  static std::string GetSpecialEventStartPopupName(const std::string& tag);
  static std::string GetSpecialEventCollectPopupName(const std::string& tag);
  static std::string GetPageToGoAfterGoldCup(const std::string& tag);
  static std::string GetVipPassBoughtPopup(const std::string& tag);
  // None without a record; otherwise the set views in their order.
  static std::optional<std::vector<std::string>> GetAllPopupNames(const std::string& tag);
  static std::optional<std::vector<std::string>> GetAllPagesNames(const std::string& tag);

 private:
  std::optional<std::vector<SpecialEventUI>> dictionary_;  // in list order; tags unique
  const SpecialEventUI* Find(const std::string& tag) const;
};
