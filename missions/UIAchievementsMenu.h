#pragma once
// The achievements page: the collected levels over all levels in the header
// and one row per visible achievement, sorted as configured. The sorted list
// is kept between openings until a new session drops it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui
namespace RYAchievements {
class Achievement;
}
class UIAchievementItem;

class UIAchievementsMenu : public UIDynamic::UIDynamicPopup {
 public:
  engine::Ref<engine::ui::Text> tfAchievements, tfTotalAchies;
  engine::Ref<engine::GameObject> backButton, loadingFillScroller;
  // The row every list entry is made from (kept inactive) and where the rows go.
  engine::Ref<UIAchievementItem> itemTemplate;
  engine::Ref<engine::GameObject> listContent;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  // Only the player's own achievements are shown so far.
  void Configure(bool showingMyData) { showingMyData_ = showingMyData; }
  void Show() override;
  void ManageBackButton() override;
  void OnExitAnimationEnded() override;
  void OnDestroy() override;
  // A new session: the next opening takes a fresh list; an open page closes.
  void InvalidateAchievementsUI();

  const std::vector<engine::Ref<UIAchievementItem>>& Rows() const { return rows_; }
  static std::string HeaderText(int32_t collected, int32_t total);

 private:
  void UpdateHeader();
  void FillList();
  void Unsubscribe();

  bool showingMyData_ = true;
  std::optional<std::vector<std::shared_ptr<RYAchievements::Achievement>>> internalListCopy_;
  std::vector<engine::Ref<UIAchievementItem>> rows_;
  engine::EventToken collectedToken_ = 0;
};
