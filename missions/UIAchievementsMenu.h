#pragma once
// The achievements page: the collected levels over all levels in the header
// and one row per visible achievement, sorted as configured. The sorted list
// is kept between openings until a new session drops it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui
namespace RYAchievements {
class Achievement;
}
namespace protocol {
class user_data;
}
class AchievementListAdapter;

class UIAchievementsMenu : public UIDynamic::UIDynamicPopup {
 public:
  engine::Ref<engine::ui::Text> tfAchievements, tfTotalAchies;
  engine::Ref<engine::GameObject> backButton, loadingFillScroller;
  engine::Ref<AchievementListAdapter> achievementListAdapter;
  // Turns of the loading indicator while the list fills, in degrees per second.
  static constexpr float kLoadingSpin = 150.0f;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  // What the page asks of the screens above it.
  struct Hooks {
    FK_HOOKS_OF("UIAchievementsMenu::Hooks", Quillon::Core::Area::kMissions);
    // The lobby's footer bar for the page that shows under the menu, with that page's status.
    FK_STATIC_HOOK(setupFooterForActivePage, void());
  };

  // Called right after the page shows. With another player's record the page
  // shows that player's levels, and nothing can be collected.
  void Configure(bool showingMyData, std::shared_ptr<const protocol::user_data> customData);
  void Show() override;
  void ManageBackButton() override;
  void OnExitAnimationEnded() override;
  void ClosePopupInternal() override;
  void Update() override;
  void OnDestroy() override;
  // A new session: the next opening takes a fresh list; an open page closes.
  void InvalidateAchievementsUI();

  static std::string HeaderText(int32_t collected, int32_t total);

 private:
  void UpdateHeader();
  void ShowData();
  engine::Routine FillScroller();
  void StopFill();
  void ShowContent(bool shown);
  void Unsubscribe();

  bool showingMyData_ = true;
  bool isOtherUserData_ = false;
  std::shared_ptr<const protocol::user_data> customData_;
  std::optional<std::vector<std::shared_ptr<RYAchievements::Achievement>>> internalListCopy_;
  // The manager's start the kept list was taken from.
  int32_t listStart_ = 0;
  bool fillingScroller_ = false;
  engine::RoutineHandle fillRoutine_;
  engine::EventToken collectedToken_ = 0;
};
