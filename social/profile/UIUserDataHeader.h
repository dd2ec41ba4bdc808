#pragma once
// The upper half of a player profile: name, level, id line, and the strip of
// won cups and season badges in their display order.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "protocol/player.pb.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class UIUserDataHeader : public engine::MonoBehaviour {
 public:
  enum class ProfileBadgeType : int32_t { Unknown = 0, SpecialEvent = 1, Season = 2 };
  // One item of the strip.
  struct BadgeSliderData {
    int32_t id = 0;
    int32_t value = 0;
    ProfileBadgeType type = ProfileBadgeType::Unknown;
    // Seconds; newer is larger.
    int64_t referenceDate = 0;
    bool knockout = false;
  };
  // What the events and the season pass know of a product.
  struct Known {
    int32_t id = 0;
    int64_t referenceDate = 0;
    bool knockout = false;
  };
  struct Hooks {
    std::function<std::optional<Known>(int32_t productId)> eventOfCup;
    std::function<std::optional<Known>(int32_t productId)> seasonBadge;
    // The level the player's perception shows for a user.
    std::function<int32_t(const std::string& userId, int32_t level)> visibleLevel;
  };
  static Hooks& hooks();

  static constexpr int32_t FIRST_ITERATION_AMOUNT = 4;

  void Fields(engine::FieldVisitor& v) override;

  void ResetData();
  void FillData(const protocol::user_data& userData, const std::string& userIdForImage, bool profileImageSize,
                bool hideNumber, const std::optional<std::string>& overridingId);

  // High to low value, newer first; badges before every cup below the top value.
  static std::vector<BadgeSliderData> OrderStrip(const std::vector<protocol::product_info>& cups,
                                                 const std::vector<protocol::product_info>& badges);
  // The name as shown: cut before its last "_" when numbers are hidden, never a tag.
  static std::string ShownName(const std::string& displayName, bool hideNumber);
  // "<" would open a rich-text tag: it is shown as itself.
  static std::string EscapeRichText(const std::string& text);

  // The avatar shown large over the popup; closing the popup closes it first.
  bool ZoomedImageOpen() const;
  void Signal_OnZoomObjectOpened();
  void Signal_OnZoomObjectClosed();
  void OnHide();
  const engine::MessageTable& Messages() const override;

  engine::Ref<engine::ui::Text> tfName, tfLevel, tfUserId, cupsCountText;
  engine::Ref<engine::GameObject> zoomObject;
  engine::Ref<engine::GameObject> noCupsRoot, loadingEventCups;
  std::string sizeInfo = "32";
  protocol::user_data userData;
  bool isGuest = false;
  std::vector<BadgeSliderData> allBadgeSliderData;
};
