#pragma once
// The leaderboard page's list: a recycled row per entry (every row 136
// high), the league board's promotion and relegation markers between them,
// and the player's own card pinned at the top or the bottom while the
// player's row is out of sight.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RecyclingDataStore.h"
#include "engine/ui/RecyclingView.h"
#include "protocol/events.pb.h"

class UILeaderboardItem;
class UILeaderboardPage;

class LeaderboardItemViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UILeaderboardItem> item;
  void CollectViews() override;
};

class LeaderboardListAdapter : public engine::ui::RecyclingListView {
 public:
  enum class ScrollingDirection : int32_t { Down = 0, Up = 1, None = 2 };
  static constexpr float kItemSize = 136.0f;

  engine::Ref<engine::ui::RectTransform> PlayerLeaderboardTopCard, PlayerLeaderboardBottomCard;
  engine::Ref<UILeaderboardItem> playerLeaderboardItemTop, playerLeaderboardItemBottom;
  engine::Ref<engine::ui::RectTransform> rt;
  float snapMargin = 0.01f;
  std::unique_ptr<engine::ui::RecyclingDataStore<protocol::leaderboard_entry>> Data;
  engine::Ref<UILeaderboardPage> leaderboardPage;
  uint32_t userRank = 0;
  bool showUser = false;
  bool forcedBottom = false;
  ScrollingDirection scrollingDirection = ScrollingDirection::None;
  float lastScrollPosition = 1.0f;

  void Initialize();
  int32_t GetActualItemIdx() const;
  void ChangeViewportPosition(float newPosition);
  void OnAvatarReceived();
  void ForceUserBottom();
  void SetUserCards();
  void CheckTopAndBottomCards();
  void HandleCommonCase();

  // The league board's rows: a promotion marker before the entry at index
  // `promotion` and a relegation marker before the one at `total - demotion`
  // (the promotion one when both fall there); none after the last entry.
  struct Zones {
    int32_t promotion = -1, demotion = 0, total = 0;
    bool promotionActive = false, relegationActive = false;
  };
  static std::vector<protocol::leaderboard_entry> WithZoneMarkers(const std::vector<protocol::leaderboard_entry>& entries,
                                                                  uint32_t league, const Zones& zones);
  // The configuration's zones of a league.
  static Zones ZonesOf(uint32_t league);

  // ---- the snapping interface ----
  void ISmoothScrollTo(int32_t itemIndex, float duration, float offsetFromStart);
  void ICancelAnimations() { CancelAnimations(); }
  engine::ui::ViewsHolder* IGetVisibleItemViewsHolder(int32_t i) const { return GetItemViewsHolder(i); }
  engine::Vector2 IGetCurrentVelocity() const { return velocity(); }
  int32_t IGetItemsCount() const { return GetItemsCount(); }
  bool IGetIsDragging() const { return isDragging(); }

  int32_t GetItemsCount() const override { return Data ? Data->Count() : 0; }
  float GetItemSize(int32_t) const override { return kItemSize; }
  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;

  void LateUpdate() override;
  void Fields(engine::FieldVisitor& visitor) override;

 protected:
  void Start() override;

 private:
  void OnDataRetrieved(const std::vector<protocol::leaderboard_entry>& entries);
  static void ShowCard(engine::ui::RectTransform* card, bool shown);
  UILeaderboardItem* VisibleRow(int32_t visibleIndex) const;

  float lastCheckedPosition_ = -1.0f;
};
