#pragma once
// One row of the country's top contributors: medal or rank number, avatar,
// name, level, rank title, points and flag. Ranks past the server's cap read
// as the cap followed by "+".

#include <vector>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "events/WclManager.h"
#include "ui/widgets/SScrollItem.h"

namespace engine {
class GameObject;
class Sprite;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class WclTopContributorItem : public UI::SmartScroller::SScrollItem {
 public:
  // Set from the server's "scoreboard_max_rank" at each session.
  static inline int32_t MAX_VISUALIZABLE_RANK = 10000;
  static constexpr int32_t kAvatarSize = 128;

  // ---- scene data ----
  engine::Ref<engine::ui::Text> name, level, expType, points;
  engine::Ref<engine::ui::Image> flag, avatar, bg, bg2;
  engine::Ref<engine::ui::RectTransform> avatarPlaceholderSmall, avatarPlaceholderBig, avatarParent;
  engine::Ref<engine::GameObject> rankImportantBG, importantRankGo;
  engine::Ref<engine::ui::Image> importantRankImage;
  engine::Ref<engine::GameObject> mediumRankGo, normalRankGo;
  engine::Ref<engine::ui::Text> tfMediumRank, tfNormalRank;
  // Medals of ranks 1 to 3.
  std::vector<std::shared_ptr<engine::Sprite>> ranksSprites;

  // ---- state ----
  std::string avatarUrl;
  int32_t avatarFailReceivedMaxAttempts = 7;
  int32_t avatarFailReceivedAttempts = 0;
  bool isPlayer = false;
  bool isAlive = true;
  WclUserData data;

  // The text a rank shows in the medium and normal places.
  static std::string RankText(int64_t rank);

  void OnItemIndexChanged(int32_t newIndex) override;
  void SetRank(int64_t rank);
  void RetrieveData();
  void ComputeAvatar();
  void OnAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl);
  void OnAvatarFailedReceived(const std::string& requestedUrl);
  void Signal_OnFriendRelease();

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  void ShowAvatar(const std::shared_ptr<engine::Sprite>& sprite);
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
