#pragma once
// The friends list as a full-screen panel over the lobby: the same sorted,
// searchable friends and contacts as the friends page's challenge tab, on a
// snapping scroller that recycles a pool of rows (rows on screen and five
// spare on each side), prepared a few per frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "social/friends/UIFriendData.h"
#include "ui/panels/UIScenePanel.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class InputField;
class Text;
}  // namespace ui
}  // namespace engine
namespace protocol {
class friend_info;
}
namespace platform {
class Regex;
}
class ScrollerController;

class UIPlayWithFriendsPanel : public UIScenePanel {
 public:
  static constexpr int32_t scrollerPlus = 5;
  int32_t spriteCacheSize = 0;
  static constexpr int32_t kRowsPerFrame = 13;
  static constexpr float kParkedRow = -5.0f;
  static inline int32_t ScrollerActualItemIdx = -1;

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ui::Text> tfTitle, tfPlaceholder;
  engine::Ref<engine::ui::InputField> searchInputField;
  engine::Ref<engine::GameObject> btGiveFocusGo, focusGo, clearSearchGo, loadingGo;
  engine::Ref<engine::GameObject> scrollSection;
  // Hidden while a shop popup covers the panel.
  std::vector<engine::Ref<engine::GameObject>> heavyElements;
  int32_t disableElementsCounter = 0;
  std::string challengeSentFxTemplate = "effects/Fx_challengeSent";
  std::string FriendItemTemplate = "ui/friends/FriendItem";

  std::string searchStr;
  bool searchStrSetToDefault = true;
  std::vector<FriendsData::UIFriendData> scrollerEntries;
  bool fillingScroller = false;
  bool checkIfEnterFinished = false, startRemoveMsgSent = false, exiting = false, isInitialized = false;
  bool disactivateItemsOutOfScroll = false;
  float howManyItemsOnScreen = 0.0f;
  int32_t howManyItemsOnScroller = -1;
  int32_t prevActualItemIdx = -1;
  float rowSize = 0.0f;
  // How many rows each frame of the last fill prepared.
  std::vector<int32_t> preparedPerFrame;

  // Rows that fit a height: whole rows of size plus spacing.
  static int32_t RowsOnScreen(float height, float rowSizeAndSpacing);

  using UIScenePanel::OnHide;
  using UIScenePanel::OnShow;
  void OnShow() override;
  void OnHide() override;
  void Signal_OnBackRelease();
  void OnBackButtonAction() { Signal_OnBackRelease(); }
  void Signal_OnHomeRelease();
  void Signal_OnCustomizeRelease();
  void Signal_OnFriendRelease() {}
  void Signal_OnShopRelease() {}
  void OnShopPopupAppeared();
  void OnStartRemoveShopPopup();
  void OnForcedRemove();

  // ---- what the rows ask of the list that holds them ----
  void StartChallengeSentFx(const engine::Vector3& position);
  void UpdateFbSpamInviteBtns();
  void UpdateInvitablesBtns();
  void OnInviteRequestSent() { UpdateFbSpamInviteBtns(); }
  void UpdateFriendStatus(const protocol::friend_info& info);
  void SaveScrollerActualItemIdx();
  void SpamInviteRequestSent(bool success, const std::vector<std::string>& ids);
  void Signal_OnInputFieldChangeText(const std::string& text);
  void Signal_OnInputFieldEndEdit(const std::string& text) { Signal_OnInputFieldChangeText(text); }
  void Signal_OnClearInputSearch();
  void Signal_OnGiveFocusToInputSearch();
  void Signal_OnActualItemChanged(int32_t index);
  void StartFill();
  void StopFill();

  engine::GameObject* ScrollBar() const { return scrollBar_.get(); }
  const std::vector<engine::Ref<engine::GameObject>>& Pool() const { return pool_; }

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  static engine::Routine FillRoutine(engine::Ref<UIPlayWithFriendsPanel> self, uint64_t run);
  void FindScroller();
  engine::GameObject* MakeRow(int32_t number);
  void Bind(engine::GameObject* row, int32_t entry);
  void Close();
  void LeaveTowards(const std::string& page);
  void SetHeavyElements(bool on);
  // The pooled rows now showing an entry.
  std::vector<class UIFriendItem*> BoundRows() const;
  engine::GameObject* Content() const;

  engine::Ref<ScrollerController> scroller_;
  engine::Ref<engine::GameObject> scrollBar_;
  std::vector<engine::Ref<engine::GameObject>> pool_;
  std::shared_ptr<platform::Regex> searchPattern_;
  engine::RoutineHandle fill_{};
  uint64_t fillRun_ = 0;
  int32_t rowsOnScreen_ = 0;
  bool everShown_ = false;
};
