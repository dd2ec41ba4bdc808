#pragma once
// The friends invite panel: the player's social-network contacts who do not
// play yet, two per row in a drag-and-snap list with a check each, all
// selected at first, a select-all switch and the invite button. Inviting puts
// the invited on cooldown and rebuilds the list without them. The origin
// names the screen that opened it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "services/facebook/FacebookUtils.h"
#include "social/PlayWithFriendsManager.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine
class ScrollerController;
class UIToggleObjectSwapper;

class UIFriendsInvitePanel : public UIScenePanel {
 public:
  struct boolWrap {
    bool value = false;
  };
  static constexpr int32_t kRowsPerFrame = 4;
  static constexpr int32_t kDefaultLimit = 50;

  // When set, showing plays no opening sound; cleared when hidden.
  static inline bool NoEnterAnim = false;
  static int32_t pageEnterId();
  static int32_t pageExitId();

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::RectTransform> bgMain;
  engine::Ref<engine::ui::Button> btInvite;
  engine::Ref<engine::ui::Text> tfTitle, tfDescr, tfSelectAll, tfInvite;
  // The row template's name under data/templates/.
  std::string FriendInviteCoupleTemplate;
  engine::Ref<engine::ui::RectTransform> itemsParent;
  engine::Ref<UIToggleObjectSwapper> selectAllCheck;
  engine::Ref<engine::GameObject> selectAllDisabled;
  engine::Ref<engine::GameObject> scrollBar;
  engine::Ref<ScrollerController> scrollerController;
  engine::Ref<engine::GameObject> loadingFillScroller;
  bool disactivateItemsOutOfScroll = false;
  float howManyItemsOnScreen = 0.0f;
  int32_t scrollerPlus = 5;
  int32_t howManyItemsOnScroller = -1;
  int32_t prevActualItemIdx = -1;
  bool fillingScroller = false;
  std::vector<std::shared_ptr<const Vel_Facebook::Utils::FacebookUser>> scrollerEntries;
  // Selection by contact id, in list order.
  std::map<std::string, std::shared_ptr<boolWrap>> friendInviteDictionary;
  bool checkIfEnterFinished = false;
  bool exiting = false;
  bool wasSendedInvite = false;
  std::string orgin;

  using UIScenePanel::OnShow;
  void OnShow(const std::string& originS);
  void OnHide() override;
  void Signal_OnSelectAllSwitch(bool isOn);
  void Signal_OnInviteRelease();
  void Signal_OnBackRelease();
  void Signal_OnActualItemChanged(int32_t idx);
  void OnFriendCheckChanged(const std::string& contactId, bool value);
  void CheckSelectAllStatus();
  void OnBackButtonAction();
  void ClosePopupInternal();
  void StopFillScrollerRoutine();

  // The contacts to list: with more than `limit`, `limit` of them drawn at
  // random in the order drawn; else all of them by name.
  static std::vector<PlayWithFriendsManager::InvitableFriend> PickCandidates(
      std::vector<PlayWithFriendsManager::InvitableFriend> candidates, int32_t limit,
      const std::function<int32_t(int32_t lo, int32_t hi)>& range);
  int32_t Rows() const { return (static_cast<int32_t>(scrollerEntries.size()) + 1) / 2; }
  int32_t SelectedCount() const;
  const std::vector<engine::Ref<engine::GameObject>>& Pool() const { return pool_; }

  void Awake() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  static engine::Routine FillScroller(engine::Ref<UIFriendsInvitePanel> self, uint64_t run);
  void StartFill();
  engine::GameObject* MakeRow(int32_t number);
  void PlaceRow(engine::GameObject* row, int32_t r);
  bool Selected(const std::string& id) const;
  void OnInviteAnswered(bool success);

  std::vector<engine::Ref<engine::GameObject>> pool_;
  engine::RoutineHandle fillRoutine_{};
  uint64_t fillRun_ = 0;
  bool scrollBarNeeded_ = false;
};
