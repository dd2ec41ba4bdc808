#pragma once
// The player's game friends who could join his club, two a row, each with a
// check mark, a search, a select-all switch capped by configuration and the
// send button. Friends below the club unlock level, club mates and friends
// invited this session are left out.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "social/friends/UIFriendData.h"
#include "ui/widgets/UITab.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class InputField;
class RectTransform;
}  // namespace engine::ui
class UISendGiftCouple;
class UIToggleObjectSwapper;

class UIClubsInviteFriendsTab : public UITab {
 public:
  struct boolWrap {
    bool value = false;
  };
  static constexpr int32_t kNoLimit = 2147483647;
  // "inviteFriendsSelectAllLimit" of the configuration (no limit when unbound).
  static inline std::function<int32_t()> selectAllLimit;

  engine::Ref<engine::ui::Button> btSend;
  engine::Ref<engine::GameObject> noResultsGo;
  // A row of two friends, by template name.
  std::string rowTemplate = "ui/friends/SendGiftCouple";
  engine::Ref<engine::ui::RectTransform> itemsParent;
  engine::Ref<engine::GameObject> selectAllDisabled;
  engine::Ref<engine::GameObject> loadingFillScroller;
  engine::Ref<engine::GameObject> removeSearchFocusGo, focusOnSearchGo, lensGO;
  engine::Ref<engine::GameObject> btGiveFocusToInputSearch;
  engine::Ref<engine::ui::InputField> searchInputField;
  engine::Ref<UIToggleObjectSwapper> selectAllCheck;
  // Game-time seconds a fill waits for the friend list before it lists what it has.
  float friendListWaitSeconds = 10.0f;

  bool fillingScroller = false;
  engine::RoutineHandle fillScrollerRoutine;
  std::vector<FriendsData::UIFriendData> scrollerEntries;
  std::map<std::string, std::shared_ptr<boolWrap>> savedFriendInviteDictionary;
  std::vector<std::pair<FriendsData::UIFriendData, std::shared_ptr<boolWrap>>> friendInviteDictionary;
  bool wasSendedRequest = false;
  std::string searchStr;
  bool searchStrSetToDefault = true;
  bool selectItemsWithLimit = true;
  int32_t totCouples = 0;
  std::vector<engine::Ref<UISendGiftCouple>> rows;

  static std::string GetFriendDataToUniqueId(const FriendsData::UIFriendData& data) { return data.UniqueText(); }
  static int32_t GetInviteFriendsSelectAllLimit();
  static void SortScrollEntriesList(std::vector<FriendsData::UIFriendData>& list);

  void OnShow() override;
  void OnHide() override;
  void SetupSections();
  void StopFillScrollerRoutine();
  void CheckSelectAllStatus();
  void ToggleSelectAllFriends(bool on);
  void OnFriendCheckChanged(const FriendsData::UIFriendData& data, bool value);
  void OnUserInvitedToClub(bool success);
  bool IsChecked(const FriendsData::UIFriendData& data) const;

  void Signal_OnSelectAllSwitch(bool isOn);
  void Signal_OnInputFieldChangeText();
  void Signal_OnInputFieldEndEdit();
  void Signal_OnSendInviteRelease();
  void Signal_OnClearInputSearch();
  void Signal_OnGiveFocusToInputSearch();

  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine FillScroller();
  void ShowRows();
  void SearchChanged();
  void Unsubscribe();
  engine::EventToken invitedToken_ = 0;
};
