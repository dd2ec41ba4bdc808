#pragma once
// The player picks friends and sends each a gift, or asks each for one. It
// lists the game friends two per row on a recycled strip, with a search, a
// select-all switch capped by configuration and one action button; the
// exchange itself is the gifts manager's. A gift flow blocks the panel until
// it ends, then the list is filled again without the friends now in cooldown.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "social/friends/RoreviVozer.h"
#include "social/friends/UIFriendData.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
class Image;
class RectTransform;
}  // namespace engine::ui
class ScrollerController;
class UIToggleObjectSwapper;

class UISendGiftsPanel : public UIDynamic::UIDynamicPanel, public RoreviVozer::FlowEventsListener {
 public:
  enum class FriendsCategories : int32_t { NONE = -1, Friends = 0, AllFriends = 1 };
  struct boolWrap {
    bool value = false;
  };

  struct Hooks {
    FK_HOOKS_OF("UISendGiftsPanel::Hooks", Quillon::Core::Area::kFriends);
    // "inviteFriendsSelectAllLimit" (no limit when unbound).
    FK_HOOK(selectAllLimit, int32_t());
    FK_HOOK(activePageName, std::string());
    // Analytics of the incentive popup ("send_gift").
    FK_HOOK(incentivePopupClick, void(const std::string&));
    FK_HOOK(incentivePopupDismiss, void(const std::string&));
    // The social network's own picker to invite friends.
    FK_HOOK(inviteFriendsByNativeSelector, void());
  };
  static Hooks& hooks();

  static constexpr int32_t scrollerPlus = 5;
  static constexpr int32_t kRowsPerFrame = 4;

  // ---- template ----
  engine::Ref<engine::ui::RectTransform> bgMain;
  engine::Ref<engine::GameObject> btFriendsTab, btAllFriendsTab;
  engine::Ref<engine::ui::Button> btSend, btRequest, btInvite;
  engine::Ref<engine::ui::Text> tfTitle, tfSelectAll, tfSendBtnLabel, tfRequestBtnLabel, tfInviteFriendsBtnLabel;
  engine::Ref<engine::GameObject> noResultsGo;
  engine::Ref<engine::ui::Text> tfNoResults;
  // The row template's name under data/templates/.
  std::string rowTemplate;
  engine::Ref<engine::GameObject> itemsParent;
  engine::Ref<UIToggleObjectSwapper> selectAllCheck;
  engine::Ref<engine::GameObject> selectAllDisabled;
  engine::Ref<engine::GameObject> scrollBar;
  engine::Ref<ScrollerController> scrollerController;
  engine::Ref<engine::GameObject> loadingFillScroller;
  engine::Ref<engine::ui::InputField> searchInputField;
  engine::Ref<engine::ui::Text> tfSearch;
  engine::Ref<engine::GameObject> removeSearchFocusGo, lensGO, focusOnSearchGo, btGiveFocusToInputSearch;
  engine::Ref<engine::GameObject> blockBtn;

  // ---- state ----
  bool requestingGift = false;
  FriendsCategories FriendsCategory = FriendsCategories::AllFriends;
  std::vector<FriendsData::UIFriendData> scrollerEntries;
  // Entry to its selection cell (game friends only, in list order); the saved
  // one carries the cells across fills by the entry's unique text.
  std::vector<std::pair<FriendsData::UIFriendData, std::shared_ptr<boolWrap>>> friendInviteDictionary;
  std::map<std::string, std::shared_ptr<boolWrap>> savedFriendInviteDictionary;
  bool selectItemsWithLimit = true;
  std::string searchStr;
  bool searchStrSetToDefault = true;
  float howManyItemsOnScreen = 0.0f;
  int32_t howManyItemsOnScroller = -1;
  int32_t prevActualItemIdx = -1;
  bool disactivateItemsOutOfScroll = false;
  bool fillingScroller = false;
  bool checkIfEnterFinished = false;
  bool wasSendedRequest = false;

  void Setup(bool requesting);
  void Signal_OnFriendsTabRelease();
  void Signal_OnAllFriendsTabRelease();
  void Signal_OnSelectAllSwitch(bool isOn);
  void Signal_OnSendRequestRelease();
  void Signal_OnInviteFriendsRelease();
  void Signal_OnInputFieldChangeText(const std::string& text);
  void Signal_OnInputFieldEndEdit(const std::string& text);
  void Signal_OnClearInputSearch();
  void Signal_OnGiveFocusToInputSearch();
  void Signal_OnActualItemChanged(int32_t idx);
  void Signal_OnBackRelease();
  void OnBackButtonAction();
  void OnFriendCheckChanged(const FriendsData::UIFriendData& entry, bool value);
  void ClosePopupInternal() override;
  void OnHide();
  void Hide(bool animate) override;

  void OnGiftFlowBegin(GiftsManager::Flow flow) override;
  void OnGiftFlowEnd(GiftsManager::Flow flow, bool success) override;

  // The rows of the pool, first to last.
  const std::vector<engine::Ref<engine::GameObject>>& Pool() const { return pool_; }
  int32_t SelectedCount() const;
  int32_t Rows() const { return (static_cast<int32_t>(scrollerEntries.size()) + 1) / 2; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  static engine::Routine FillScroller(UISendGiftsPanel* self, uint64_t run);
  void StartFill();
  void StopFill();
  void Signal_OnFriendsTabRelease_Shared(FriendsCategories category);
  // Marks the chosen tab and fills the list again (the tabs list the same friends).
  void SetupSections();
  void ToggleSelectAllFriends(bool on);
  void CheckSelectAllStatus();
  void RefreshChecks();
  void PlaceRow(engine::GameObject* row, int32_t r);
  engine::GameObject* MakeRow(int32_t number);
  int32_t Limit() const;
  bool Busy() const { return exiting || fillingScroller; }

  std::vector<engine::Ref<engine::GameObject>> pool_;
  engine::RoutineHandle fillRoutine_{};
  uint64_t fillRun_ = 0;
  bool listening_ = false;
  bool scrollBarNeeded_ = false;
};
