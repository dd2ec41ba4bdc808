#pragma once
// The achievements page's recycling list: one UIAchievementItem row per
// achievement, copied from the row template; rows are reused as the list
// scrolls, and every reuse sets the row up for its new achievement.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/RecyclingDataStore.h"
#include "engine/ui/RecyclingView.h"
#include "ui/widgets/IListSnap.h"

namespace RYAchievements {
class Achievement;
}  // namespace RYAchievements
class UIAchievementItem;

class AchievementItemViewsHolder : public engine::ui::ViewsHolder {
 public:
  engine::Ref<UIAchievementItem> AchievementItem;
  void CollectViews() override;
};

class AchievementListAdapter : public SnappingRecyclingListView {
 public:
  using DataStore = engine::ui::RecyclingDataStore<std::shared_ptr<RYAchievements::Achievement>>;
  std::shared_ptr<DataStore> Data;
  bool isOtherUserData = false;
  bool showingMyData = true;

  // Hides the row template, starts the list once and shows these achievements.
  void Initialize(const std::vector<std::shared_ptr<RYAchievements::Achievement>>& achievements, bool otherUserData,
                  bool myData);
  void OnDataRetrieved(const std::vector<std::shared_ptr<RYAchievements::Achievement>>& achievements);
  int32_t GetActualItemIdx() const;
  engine::ui::RectTransform* Content() const { return content(); }

  std::unique_ptr<engine::ui::ViewsHolder> CreateViewsHolder(int32_t itemIndex) override;
  void UpdateViewsHolder(engine::ui::ViewsHolder& holder) override;
  int32_t IGetItemsCount() override { return Data != nullptr ? Data->Count() : 0; }

 protected:
  void Start() override;

 private:
  bool started_ = false;
};
