/*
 * Lists friends who can be invited to the player's club, two to a row, and sends the ticked ones
 * in one request. Showing the tab, a changed search and the answer to an invitation all restart
 * FillScroller through SetupSections. The routine filters and sorts friends into scrollerEntries
 * and builds friendInviteDictionary, whose tick holders are shared with
 * savedFriendInviteDictionary so that choices outlive a refill. Rows read ticks through IsChecked
 * and report changes to OnFriendCheckChanged, which updates the send button and the select-all
 * toggle. Select-all and send are ignored while fillingScroller is set.
 */
#include "clubs/pages/UIClubsInviteFriendsTab.h"

#include <algorithm>
#include <cctype>

#include "clubs/pages/ClubPageViews.h"
#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/pages/ClubPageTexts.h"
#include "core/state/AppStateManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "protocol/friends.pb.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/UISendGiftCouple.h"
#include "social/friends/UISendGiftItem.h"
#include "ui/widgets/UIToggleObjectSwapper.h"

namespace {
using clubs_pages::Shown;
using clubs_pages::Trimmed;

// Used on both sides of the search comparison. The cast to unsigned char is needed because
// std::tolower is undefined for negative values other than EOF. It works byte by byte, so a
// multi-byte letter is not folded as one character.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Sort rank, lowest first: 0 for friend info with a user id, 1 for an entry without friend info, 2
// for friend info whose user id is empty. FillScroller always sets friendInfo, so its entries rank
// 0 or 2.
int32_t Kind(const FriendsData::UIFriendData& data) {
  if (!data.friendInfo) return 1;
  return data.friendInfo->user_id().empty() ? 2 : 0;
}

// Friend info wins over the Facebook user. With neither, the name is empty and sorts first within
// its rank.
std::string NameOf(const FriendsData::UIFriendData& data) {
  if (data.friendInfo) return data.friendInfo->display_name();
  if (data.facebookUser) return data.facebookUser->Name();
  return {};
}

}  // namespace

void UIClubsInviteFriendsTab::Fields(engine::FieldVisitor& v) {
  UITab::Fields(v);
  v.Field("btSend", btSend);
  v.Field("noResultsGo", noResultsGo);
  v.Field("rowTemplate", rowTemplate);
  v.Field("itemsParent", itemsParent);
  v.Field("selectAllDisabled", selectAllDisabled);
  v.Field("loadingFillScroller", loadingFillScroller);
  v.Field("removeSearchFocusGo", removeSearchFocusGo);
  v.Field("focusOnSearchGo", focusOnSearchGo);
  v.Field("lensGO", lensGO);
  v.Field("btGiveFocusToInputSearch", btGiveFocusToInputSearch);
  v.Field("searchInputField", searchInputField);
  v.Field("selectAllCheck", selectAllCheck);
  v.Field("friendListWaitSeconds", friendListWaitSeconds);
}

const engine::MessageTable& UIClubsInviteFriendsTab::Messages() const {
  using T = UIClubsInviteFriendsTab;
  // Built once, on the first call, on top of UITab's table so that the inherited messages stay
  // available.
  static const engine::MessageTable table(
      UITab::Messages(), {engine::Message("Signal_OnSelectAllSwitch", &T::Signal_OnSelectAllSwitch),
                          engine::Message("Signal_OnInputFieldChangeText", &T::Signal_OnInputFieldChangeText),
                          engine::Message("Signal_OnInputFieldEndEdit", &T::Signal_OnInputFieldEndEdit),
                          engine::Message("Signal_OnSendInviteRelease", &T::Signal_OnSendInviteRelease),
                          engine::Message("Signal_OnClearInputSearch", &T::Signal_OnClearInputSearch),
                          engine::Message("Signal_OnGiveFocusToInputSearch", &T::Signal_OnGiveFocusToInputSearch)});
  return table;
}

// Asks the selectAllLimit callback anew on each call, so the limit may differ between a fill and a
// later select-all. Without a callback it is kNoLimit.
int32_t UIClubsInviteFriendsTab::GetInviteFriendsSelectAllLimit() {
  return selectAllLimit ? selectAllLimit() : kNoLimit;
}

// Orders by rank and then by name. Names compare by their raw characters, so "Zoe" comes before
// "adam". The stable sort keeps friends with equal names in the order of the friend list.
void UIClubsInviteFriendsTab::SortScrollEntriesList(std::vector<FriendsData::UIFriendData>& list) {
  std::stable_sort(list.begin(), list.end(), [](const FriendsData::UIFriendData& a, const FriendsData::UIFriendData& b) {
    const int32_t ka = Kind(a), kb = Kind(b);
    if (ka != kb) return ka < kb;
    return NameOf(a) < NameOf(b);
  });
}

// Starts from a blank state: search, saved ticks and starting limit are all reset before
// SetupSections begins the fill that reads them.
void UIClubsInviteFriendsTab::OnShow() {
  UITab::OnShow();
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string("Friends Tab"));
  wasSendedRequest = false;
  searchStr.clear();
  // Set without notifying, so clearing the field does not come back as a search change.
  if (engine::ui::InputField* field = searchInputField.get()) field->SetTextWithoutNotify("");
  searchStrSetToDefault = true;
  Shown(focusOnSearchGo, false);
  Shown(btGiveFocusToInputSearch, true);
  StopFillScrollerRoutine();
  savedFriendInviteDictionary.clear();
  selectItemsWithLimit = true;
  Shown(loadingFillScroller, false);
  SetupSections();
  // Drops an earlier subscription first; showing the tab twice without hiding it would otherwise
  // leave two, with the first token lost.
  Unsubscribe();
  if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get())
    invitedToken_ = manager->onUserInvitedToClub.Subscribe([this](bool success) { OnUserInvitedToClub(success); });
}

void UIClubsInviteFriendsTab::OnHide() {
  UITab::OnHide();
  Unsubscribe();
  StopFillScrollerRoutine();
}

// The subscribed callback holds a plain this pointer, so it must be gone before the tab is.
void UIClubsInviteFriendsTab::OnDestroy() { Unsubscribe(); }

// Can be called repeatedly: token 0 means not subscribed. The token is cleared even when the
// manager no longer exists.
void UIClubsInviteFriendsTab::Unsubscribe() {
  if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get(); manager != nullptr && invitedToken_ != 0)
    manager->onUserInvitedToClub.Unsubscribe(invitedToken_);
  invitedToken_ = 0;
}

// Refills whether or not the invitation succeeded; FillScroller then leaves out the friends the
// server module reports as invited in this session.
void UIClubsInviteFriendsTab::OnUserInvitedToClub(bool) { SetupSections(); }

// Restarts the fill from the beginning, so a search changed during the wait for friends is not
// answered by two fills writing the same lists.
void UIClubsInviteFriendsTab::SetupSections() {
  StopFillScrollerRoutine();
  fillScrollerRoutine = StartRoutine(FillScroller());
}

void UIClubsInviteFriendsTab::StopFillScrollerRoutine() {
  if (fillScrollerRoutine.valid()) StopRoutine(fillScrollerRoutine);
  fillScrollerRoutine = {};
  // A stopped routine does not reach the line that clears this flag, and a flag left set would
  // keep select-all and send blocked.
  fillingScroller = false;
}

engine::Routine UIClubsInviteFriendsTab::FillScroller() {
  fillingScroller = true;
  Shown(noResultsGo, false);
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  // The friend list may never come (no connection): the wait is bounded.
  const float giveUpAt = engine::Time::time() + friendListWaitSeconds;
  while ((friends.IsFriendsRequesting || friends.IsAskingForPendingApprequests) && engine::Time::time() < giveUpAt)
    co_await engine::NextFrame{};
  if (friends.IsFriendsRequesting || friends.IsAskingForPendingApprequests)
    engine::Debug::LogWarning("Club invitations: the friend list did not arrive in time; listing what is known");

  const std::string search = Lower(searchStr);
  scrollerEntries.clear();
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const RYClubs::ClubConfigurationData* config = manager != nullptr ? manager->CurrentConfiguration() : nullptr;
  // Without a configuration the required level is 0, which holds back no friend of level 0 or
  // above.
  const int32_t unlockLevel = config != nullptr ? config->UnlockLevel : 0;
  const RYClubs::ClubServerModule* server = manager != nullptr ? manager->ServerModule() : nullptr;
  if (const auto& list = friends.GetFriendsList()) {
    for (const protocol::friend_info& info : *list) {
      // Matches any part of the name regardless of case: the search "ANN" keeps "Joanna". An empty
      // search keeps everyone.
      if (!search.empty() && Lower(info.display_name()).find(search) == std::string::npos) continue;
      if (info.level() < unlockLevel) continue;
      if (manager != nullptr && manager->UserIsInMyClub(info.user_id())) continue;
      if (server != nullptr && server->IsUserAlreadyBeenInvitedInThisSession(info.user_id())) continue;
      FriendsData::UIFriendData entry;
      // The entry owns a copy of the message, so it stays valid when the manager's friend list
      // changes.
      entry.friendInfo = std::make_shared<const protocol::friend_info>(info);
      scrollerEntries.push_back(std::move(entry));
    }
  }
  SortScrollEntriesList(scrollerEntries);

  friendInviteDictionary.clear();
  const int32_t limit = GetInviteFriendsSelectAllLimit();
  int32_t usable = 0;
  for (const FriendsData::UIFriendData& entry : scrollerEntries) {
    // An entry without a game account gets no tick holder. It can still be listed beside others,
    // and IsChecked reports it as unticked.
    if (!entry.HasGameAccount()) continue;
    // Caps the ticks given at the start. With a limit of 2 and three new friends, usable is 0, 1
    // and then 2, so the first two start ticked and the third does not.
    const bool overLimit = selectItemsWithLimit && usable >= limit;
    if (!overLimit) ++usable;
    const std::string key = GetFriendDataToUniqueId(entry);
    auto& holder = savedFriendInviteDictionary[key];
    // A holder exists already if the friend was listed in an earlier fill, and its value is then
    // kept, so a friend the player unticked stays unticked after a search. Both dictionaries point
    // to the same holder.
    if (!holder) holder = std::make_shared<boolWrap>(boolWrap{!overLimit});
    friendInviteDictionary.emplace_back(entry, holder);
  }
  // When nobody listed can be invited, the entries go too, so totCouples becomes 0, the rows are
  // hidden and noResultsGo is shown.
  if (friendInviteDictionary.empty()) {
    scrollerEntries.clear();
    savedFriendInviteDictionary.clear();
  }
  // Rounds up to whole rows: 5 entries give (5 + 1) / 2 = 3 rows, the last one half filled.
  totCouples = static_cast<int32_t>((scrollerEntries.size() + 1) / 2);
  ShowRows();
  Shown(noResultsGo, totCouples == 0);
  fillingScroller = false;
  CheckSelectAllStatus();
  // Cleared at the end of a completed fill. One stopped earlier leaves the flag set, so the fill
  // that replaces it still applies the starting limit.
  selectItemsWithLimit = false;
  fillScrollerRoutine = {};
}

// Rows are created up to the largest number needed so far and then reused; surplus ones are
// deactivated, not destroyed. It reads scrollerEntries, totCouples and the ticks, so these must be
// up to date before the call.
void UIClubsInviteFriendsTab::ShowRows() {
  engine::GameObject* parent = itemsParent ? itemsParent->gameObject() : nullptr;
  if (parent == nullptr) return;
  while (rows.size() < static_cast<size_t>(totCouples)) {
    std::shared_ptr<engine::Template> made = engine::Template::Load(rowTemplate);
    engine::GameObject* row = made != nullptr ? engine::Instantiate(made, parent) : nullptr;
    UISendGiftCouple* couple = row != nullptr ? row->GetComponent<UISendGiftCouple>() : nullptr;
    if (couple == nullptr) {
      engine::Debug::LogError("Club invitations: no row template " + rowTemplate);
      return;
    }
    row->SetName("item" + std::to_string(rows.size()));
    rows.emplace_back(couple);
  }
  engine::Ref<UIClubsInviteFriendsTab> self(this);
  // The rows keep calling this after the method has returned, so it holds a Ref to the tab and
  // tests it before use.
  const auto callback = [self](const FriendsData::UIFriendData& data, bool value) {
    if (self) self->OnFriendCheckChanged(data, value);
  };
  for (size_t k = 0; k < rows.size(); ++k) {
    UISendGiftCouple* couple = rows[k].get();
    if (couple == nullptr) continue;
    const bool used = k < static_cast<size_t>(totCouples);
    if (couple->gameObject()->activeSelf() != used) couple->gameObject()->SetActive(used);
    if (!used) continue;
    // Row k shows entries 2k and 2k + 1. With 5 entries, row 2 has slots 4 and 5; index 5 is past
    // the end, so its second item is hidden.
    const std::pair<UISendGiftItem*, size_t> slots[] = {{couple->SendGiftItem1.get(), 2 * k}, {couple->SendGiftItem2.get(), 2 * k + 1}};
    for (const auto& [item, index] : slots) {
      if (item == nullptr) continue;
      const bool filled = index < scrollerEntries.size();
      if (item->gameObject()->activeSelf() != filled) item->gameObject()->SetActive(filled);
      if (filled) item->Setup(scrollerEntries[index], IsChecked(scrollerEntries[index]), callback);
    }
  }
  engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(itemsParent.get());
}

bool UIClubsInviteFriendsTab::IsChecked(const FriendsData::UIFriendData& data) const {
  for (const auto& [entry, holder] : friendInviteDictionary)
    if (entry == data) return holder->value;
  return false;
}

// Derives the send button and the select-all toggle from the ticks, so it has to run after the
// ticks or the list change. With nobody to invite, the toggle gives way to its disabled picture
// and the send button stays hidden.
void UIClubsInviteFriendsTab::CheckSelectAllStatus() {
  engine::GameObject* send = btSend ? btSend->gameObject() : nullptr;
  if (send != nullptr && send->activeSelf()) send->SetActive(false);
  engine::GameObject* selectAll = selectAllCheck ? selectAllCheck->gameObject() : nullptr;
  if (friendInviteDictionary.empty()) {
    if (selectAll != nullptr && selectAll->activeSelf()) selectAll->SetActive(false);
    Shown(selectAllDisabled, true);
    return;
  }
  if (selectAll != nullptr && !selectAll->activeSelf()) selectAll->SetActive(true);
  Shown(selectAllDisabled, false);
  int32_t checked = 0;
  for (const auto& [entry, holder] : friendInviteDictionary)
    if (holder->value) ++checked;
  if (send != nullptr && checked > 0) send->SetActive(true);
  if (btSend) btSend->SetInteractable(checked > 0);
  // Reaching the limit counts as all selected: with 80 friends, a limit of 50 and 50 ticks, the
  // toggle is on.
  const bool allOn = checked == static_cast<int32_t>(friendInviteDictionary.size()) || checked >= GetInviteFriendsSelectAllLimit();
  if (UIToggleObjectSwapper* toggle = selectAllCheck.get(); toggle != nullptr && toggle->IsOn() != allOn) toggle->SetIsOn(allOn);
}

// Ticks from the top of the sorted list up to the limit and unticks the rest, including friends
// picked by hand. With a limit of 2 and only the third of three friends ticked, switching on
// leaves the first two ticked. Rows are set up again at the end to show the new values.
void UIClubsInviteFriendsTab::ToggleSelectAllFriends(bool on) {
  const int32_t limit = GetInviteFriendsSelectAllLimit();
  int32_t checked = 0;
  for (auto& [entry, holder] : friendInviteDictionary) {
    holder->value = on && checked < limit;
    if (holder->value) ++checked;
  }
  engine::GameObject* send = btSend ? btSend->gameObject() : nullptr;
  const bool canSend = on && !friendInviteDictionary.empty();
  if (send != nullptr && send->activeSelf() != canSend) send->SetActive(canSend);
  if (btSend) btSend->SetInteractable(canSend);
  ShowRows();
}

// Writes into the shared holder, so the choice also survives the next refill. Entries with the
// same unique id change together.
void UIClubsInviteFriendsTab::OnFriendCheckChanged(const FriendsData::UIFriendData& data, bool value) {
  for (auto& [entry, holder] : friendInviteDictionary)
    if (entry == data || GetFriendDataToUniqueId(entry) == GetFriendDataToUniqueId(data)) holder->value = value;
  CheckSelectAllStatus();
}

void UIClubsInviteFriendsTab::Signal_OnSelectAllSwitch(bool isOn) {
  // During a fill the dictionary may still describe the previous list, so the switch is ignored
  // until the new one is ready.
  if (!clubs_pages::InputAccepted() || fillingScroller) return;
  clubs_pages::PlayClick();
  ToggleSelectAllFriends(isOn);
}

void UIClubsInviteFriendsTab::Signal_OnSendInviteRelease() {
  if (!clubs_pages::InputAccepted() || fillingScroller) return;
  clubs_pages::PlayClick();
  std::vector<RYClubs::UserInviteData> invitees;
  for (const auto& [entry, holder] : friendInviteDictionary)
    if (holder->value && entry.HasGameAccount()) invitees.push_back({entry.friendInfo->user_id(), entry.friendInfo->display_name()});
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  // Nothing is sent without a ticked friend, a club of the player's own and a server module.
  if (invitees.empty() || manager == nullptr || !manager->UserClub() || manager->ServerModule() == nullptr) return;
  manager->ServerModule()->RequestInviteUserToClub(manager->UserClub()->Id, invitees);
}

// The edit signals and Update all come here, and comparing with the stored search lets the fill
// restart once per change. Since the trimmed text is compared, a blank typed after "ann" restarts
// nothing.
void UIClubsInviteFriendsTab::SearchChanged() {
  const std::string text = searchInputField ? Trimmed(searchInputField->text()) : std::string();
  if (text == searchStr) return;
  searchStr = text;
  SetupSections();
}

void UIClubsInviteFriendsTab::Signal_OnInputFieldChangeText() {
  if (clubs_pages::InputAccepted()) SearchChanged();
}

void UIClubsInviteFriendsTab::Signal_OnInputFieldEndEdit() {
  if (clubs_pages::InputAccepted()) SearchChanged();
}

void UIClubsInviteFriendsTab::Signal_OnClearInputSearch() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  // Both the stored search and the field are emptied, so Update finds them equal and does not
  // start a second fill.
  searchStr.clear();
  if (engine::ui::InputField* field = searchInputField.get()) field->SetTextWithoutNotify("");
  SetupSections();
}

void UIClubsInviteFriendsTab::Signal_OnGiveFocusToInputSearch() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  if (engine::ui::InputField* field = searchInputField.get()) field->ActivateInputField();
}

void UIClubsInviteFriendsTab::Update() {
  // Picks up text whose signal was dropped because input was not accepted at that moment, or that
  // changed without a signal.
  if (searchInputField && Trimmed(searchInputField->text()) != searchStr) SearchChanged();
  Shown(removeSearchFocusGo, !searchStr.empty());
  Shown(lensGO, searchStr.empty());
  const bool editing = searchInputField && searchInputField->isFocused();
  // searchStrSetToDefault remembers which focus state is displayed, so the two objects are
  // switched when focus changes and not on each frame.
  if (editing && searchStrSetToDefault) {
    searchStrSetToDefault = false;
    Shown(focusOnSearchGo, true);
    Shown(btGiveFocusToInputSearch, false);
  } else if (!editing && !searchStrSetToDefault) {
    searchStrSetToDefault = true;
    Shown(focusOnSearchGo, false);
    Shown(btGiveFocusToInputSearch, true);
  }
  // Follows the flag each frame, so a fill needs no code of its own to show or hide the loading
  // sign, even when it is stopped midway.
  Shown(loadingFillScroller, fillingScroller);
}

ENGINE_REGISTER_TYPE(UIClubsInviteFriendsTab, UITab);
