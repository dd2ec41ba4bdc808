/*
 * Finds clubs by name and filter and pages through the results, with the player's own invites and
 * pending joins on top. A search starts in Reload, which clears the old one, gathers the criteria
 * and sends them. Answers come in through the manager's events, get the own entries appended and
 * are fed into the list by the AddToList routine, which may pause between entries. Update asks for
 * the next page while the player drags at the end, gives up on unanswered searches and follows the
 * input field's focus. latestSearch_ tells current answers from late ones.
 */
#include "clubs/pages/UIClubsSearchTab.h"

#include <algorithm>

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "clubs/filter/UIClubSearchFilterPopup.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/ClubsSearchListAdapter.h"
#include "core/state/AppStateManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"

namespace {

// A null entry fails both casts and so counts as not own.
bool IsOwnEntry(const RYClubs::ClubEntryItem* entry) {
  return dynamic_cast<const RYClubs::ClubSearchItemInvite*>(entry) != nullptr ||
         dynamic_cast<const RYClubs::ClubSearchItemPendingJoin*>(entry) != nullptr;
}

// For "  Red Lions  " the first kept index is 2 and the last 10, so 9 characters are taken: "Red
// Lions". Text of blanks alone gives an empty string.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

void UIClubsSearchTab::Fields(engine::FieldVisitor& v) {
  UITab::Fields(v);
  v.Field("searchList", searchList);
  v.Field("searchInputField", searchInputField);
  v.Field("tfSearch", tfSearch);
  v.Field("focusOnSearchGo", focusOnSearchGo);
  v.Field("giveFocusToInputSearch", giveFocusToInputSearch);
  v.Field("xBt", xBt);
  v.Field("noResultSearch", noResultSearch);
  v.Field("loadingSpinner", loadingSpinner);
  v.Field("answerWaitSeconds", answerWaitSeconds);
}

const engine::MessageTable& UIClubsSearchTab::Messages() const {
  static const engine::MessageTable table(
      UITab::Messages(),
      {engine::Message("Signal_OnFilterRelease", &UIClubsSearchTab::Signal_OnFilterRelease),
       engine::Message("Signal_OnClearInputSearch", &UIClubsSearchTab::Signal_OnClearInputSearch),
       engine::Message("Signal_OnGiveFocusToInputSearch", &UIClubsSearchTab::Signal_OnGiveFocusToInputSearch),
       engine::Message("Signal_OnInputFieldSearch", &UIClubsSearchTab::Signal_OnInputFieldSearch)});
  return table;
}

void UIClubsSearchTab::Awake() {
  SetClubDataDefault();
  clubFetchData = RYClubs::ClubFetchdata(clubsToFetch);
}

void UIClubsSearchTab::Start() { ShowPlaceholder(true); }

void UIClubsSearchTab::OnDestroy() { Unsubscribe(); }

bool UIClubsSearchTab::IsLoading() const { return loadingSpinner && loadingSpinner->activeSelf(); }

void UIClubsSearchTab::SetIsLoading(bool loading) {
  if (loadingSpinner && loadingSpinner->activeSelf() != loading) loadingSpinner->SetActive(loading);
}

bool UIClubsSearchTab::NoResultShown() const { return noResultSearch && noResultSearch->enabled(); }

void UIClubsSearchTab::ShowNoResult(bool shown) {
  if (engine::ui::Text* label = noResultSearch.get(); label != nullptr && label->enabled() != shown) label->SetEnabled(shown);
}

void UIClubsSearchTab::ShowPlaceholder(bool prompt) {
  if (engine::ui::Text* placeholder = tfSearch.get()) placeholder->SetText(prompt ? clubs_pages::Text("clubs_location_search") : "");
}

void UIClubsSearchTab::OnShow() {
  ShowPlaceholder(true);
  if (auto* states = StateManagement::AppStateManager::Get())
    states->ChangeState(StateManagement::State::ClubSearch_Tab, std::nullopt);
  UITab::OnShow();
  if (UIClubSearchFilterPopup* filter = searchFilterPopup.get()) filter->alreadySelectedLocation = false;
  // Must be empty before Reload, which copies it into the criteria. The field is cleared without
  // notification, so that this does not set off a change handler of its own.
  searchStr.clear();
  if (engine::ui::InputField* field = searchInputField.get()) field->SetTextWithoutNotify("");
  Reload();
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager != nullptr) {
    manager->UpdateInviteCountPref();
    // Ends subscriptions left by an OnShow that no OnHide followed; otherwise each answer would be
    // handled twice.
    Unsubscribe();
    invitesToken_ = manager->onClubInvitesAndApplicationsListReceived.Subscribe(
        [this](const std::vector<Entry>& result, const std::string& cursor) { ClubSearchResponseReceived(result, cursor); });
    searchToken_ = manager->onClubSearchResponseReceived.Subscribe(
        [this](const std::vector<Entry>& result, const std::string& cursor) { OnSearchAnswered(result, cursor); });
    inviteToken_ = manager->onInviteReceived.Subscribe(
        [this](const std::string& from, const RYClubs::ClubInfo& club) { OnInviteReceived(from, club); });
  }
  SetIsLoading(true);
}

void UIClubsSearchTab::OnHide() {
  // A filter lasts one visit.
  if (UIClubSearchFilterPopup* filter = searchFilterPopup.get()) filter->WipeCachedData(clubsToSearch);
  SetClubDataDefault();
  Reset();
  searchWithFilters = false;
  Unsubscribe();
  // A negative time means no wait. Left running, it would let Update report a missing answer to a
  // search the player has left.
  waitingSince_ = -1.0f;
  UITab::OnHide();
}

void UIClubsSearchTab::Unsubscribe() {
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager != nullptr) {
    if (invitesToken_ != 0) manager->onClubInvitesAndApplicationsListReceived.Unsubscribe(invitesToken_);
    if (searchToken_ != 0) manager->onClubSearchResponseReceived.Unsubscribe(searchToken_);
    if (inviteToken_ != 0) manager->onInviteReceived.Unsubscribe(inviteToken_);
  }
  invitesToken_ = searchToken_ = inviteToken_ = 0;
}

// Reset comes first, as it puts clubSearchData back to defaults and would wipe the criteria
// gathered by PopulateSearchData. It also replaces clubFetchData, so that RequestClubs starts a
// new search and does not ask for the old one's next page.
void UIClubsSearchTab::Reload() {
  Reset();
  PopulateSearchData();
  RequestClubs();
}

void UIClubsSearchTab::StopFills() {
  for (engine::RoutineHandle handle : fills_) StopRoutine(handle);
  fills_.clear();
}

void UIClubsSearchTab::Reset() {
  SetIsLoading(true);
  // A fill still running belongs to the previous search: its entries must not enter this one.
  StopFills();
  if (ClubsSearchListAdapter* list = searchList.get()) {
    if (!list->Initialised()) {
      list->Init(this);
    } else if (list->Count() > 0) {
      list->RemoveAll();
      list->Init(this);
    }
  }
  pendingFetchRequest = false;
  SetClubDataDefault();
  clubFetchData = RYClubs::ClubFetchdata(clubsToFetch);
}

void UIClubsSearchTab::SetClubDataDefault() {
  const CorvellClubManager* manager = CorvellClubManager::Get();
  const CorvellClubServerModule* module = manager != nullptr ? manager->GameServerModule() : nullptr;
  // Without the game's module (club settings not in) the manager's configured default type holds.
  clubSearchData = module != nullptr ? module->GetDefaultSearchData() : RYClubs::ClubSearchData(50);
}

// Starts from the defaults and, while searchWithFilters is set, lays the popup's choices over them
// field by field; what is not copied keeps its default. The name comes from the input, with or
// without filters.
void UIClubsSearchTab::PopulateSearchData() {
  SetClubDataDefault();
  if (const UIClubSearchFilterPopup* filter = searchFilterPopup.get(); filter != nullptr && searchWithFilters) {
    const RYClubs::ClubSearchData& chosen = filter->clubSearchData;
    clubSearchData.leagueFrom = chosen.leagueFrom;
    clubSearchData.leagueTo = chosen.leagueTo;
    clubSearchData.location = chosen.location;
    clubSearchData.inviteTypes = chosen.inviteTypes;
    clubSearchData.requirementsFrom = chosen.requirementsFrom;
    clubSearchData.requirementsTo = chosen.requirementsTo;
  }
  clubSearchData.name = searchStr;
}

// An empty cursor means a new search, sent with its full criteria. With a cursor only the fetch
// data goes out, and pendingFetchRequest lets one page request through at a time, since Update may
// call this in every frame of a drag.
void UIClubsSearchTab::RequestClubs() {
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  RYClubs::ClubServerModule* module = manager != nullptr ? manager->ServerModule() : nullptr;
  if (module == nullptr) return;
  if (clubFetchData.cursor.empty()) {
    module->RequestSearchClub(clubSearchData, std::nullopt);
  } else {
    if (pendingFetchRequest) return;
    pendingFetchRequest = true;
    module->RequestSearchClub(std::nullopt, clubFetchData);
  }
  // Read after sending, so that the count includes this request and serves as its number.
  latestSearch_ = module->SearchesSent();
  waitingSince_ = engine::Time::time();
}

void UIClubsSearchTab::OnSearchAnswered(const std::vector<Entry>& result, const std::string& cursor) {
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const RYClubs::ClubServerModule* module = manager != nullptr ? manager->ServerModule() : nullptr;
  // An earlier search's late answer would mix its clubs (and its cursor) into this search.
  if (module != nullptr && module->SearchesAnswered() != latestSearch_) return;
  ClubSearchResponseReceived(result, cursor);
}

void UIClubsSearchTab::ClubSearchResponseReceived(const std::vector<Entry>& result, const std::string& cursor) {
  if (!gameObject()->activeInHierarchy()) return;
  SetIsLoading(false);
  waitingSince_ = -1.0f;
  if (!cursor.empty()) clubFetchData.cursor = cursor;
  ClubsSearchListAdapter* list = searchList.get();
  if (list != nullptr && !list->Initialised()) Reset();
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  std::vector<Entry> own = manager != nullptr ? manager->GetAllUserInvites() : std::vector<Entry>{};
  // The own entries come from the manager and not from the search, so name and invite type have to
  // be applied to them here. The name match is case-sensitive: "Lion" does not find "red lions".
  if (!clubSearchData.name.empty()) {
    std::erase_if(own, [&](const Entry& e) { return e == nullptr || e->name.find(clubSearchData.name) == std::string::npos; });
  }
  if (!clubSearchData.inviteTypes.empty()) {
    std::erase_if(own, [&](const Entry& e) { return e == nullptr || IsNotOkForRequirement(*e); });
  }
  std::vector<Entry> batch = result;
  batch.insert(batch.end(), own.begin(), own.end());
  StartAddToList(std::move(batch));
}

// True means drop. Open among the wanted types keeps invites and InviteOnly keeps pending joins,
// so with InviteOnly alone an invite is dropped.
bool UIClubsSearchTab::IsNotOkForRequirement(const RYClubs::ClubEntryItem& entry) const {
  const auto& types = clubSearchData.inviteTypes;
  const bool open = std::find(types.begin(), types.end(), RYClubs::ClubInviteType::Open) != types.end();
  const bool inviteOnly = std::find(types.begin(), types.end(), RYClubs::ClubInviteType::InviteOnly) != types.end();
  if (open && dynamic_cast<const RYClubs::ClubSearchItemInvite*>(&entry) != nullptr) return false;
  if (inviteOnly && dynamic_cast<const RYClubs::ClubSearchItemPendingJoin*>(&entry) != nullptr) return false;
  return true;
}

void UIClubsSearchTab::StartAddToList(std::vector<Entry> batch) {
  if (!gameObject()->activeInHierarchy()) return;
  // Handles that are no longer valid are swept out first, so that fills_ does not grow with every
  // batch.
  std::erase_if(fills_, [](engine::RoutineHandle h) { return !h.valid(); });
  engine::RoutineHandle handle = StartRoutine(AddToList(std::move(batch)));
  if (handle.valid()) fills_.push_back(handle);
}

// The batch is taken by value, so that it lives in the routine's frame across the waits; a
// reference could dangle once the caller returns. Own entries are added at position 0 one after
// another: results A, B with own X, Y end up as Y, X, A, B.
engine::Routine UIClubsSearchTab::AddToList(std::vector<Entry> batch) {
  ShowNoResult(false);
  const bool hasPendingInvites =
      std::any_of(batch.begin(), batch.end(), [](const Entry& e) { return IsOwnEntry(e.get()); });
  for (size_t i = 0; i < batch.size(); ++i) {
    // Fetched again on each pass, because the list may be destroyed during a wait.
    ClubsSearchListAdapter* list = searchList.get();
    if (list == nullptr) co_return;
    const Entry& entry = batch[i];
    if (entry != nullptr) {
      if (IsOwnEntry(entry.get())) {
        // Removing first moves an entry that is already listed to the top and keeps it from
        // showing twice.
        list->Remove({entry->id});
        list->Add(0, {entry});
      } else {
        list->AddUniqueAtEnd({entry});
      }
    }
    // If numOfVisibleScrollerElements were 6, indexes 0 to 6 would go in without a pause and a
    // wait would follow each one from 7 on. A batch with own entries never waits.
    if (static_cast<int32_t>(i) > numOfVisibleScrollerElements && !hasPendingInvites)
      co_await engine::WaitForSeconds{timerOffsetBetweenElementSpawns};
  }
  ClubsSearchListAdapter* list = searchList.get();
  // After a page request the flag is released only when the last entry is in, so the next page is
  // not asked for while this one still fills. An empty page leaves it set, which ends paging until
  // the next Reset.
  if (!batch.empty()) {
    ShowNoResult(false);
    // A batch with the player's own entries repeats on every page: paging would never end.
    if (!hasPendingInvites) pendingFetchRequest = false;
  } else if (!hasPendingInvites && (list == nullptr || list->Count() == 0)) {
    ShowNoResult(true);
  }
}

// Builds the entry from the club, with 0 for a missing logo, and sends it through the same fill as
// an answer. As an own entry it replaces a row with the same id and goes to the top.
void UIClubsSearchTab::OnInviteReceived(const std::string& fromUser, const RYClubs::ClubInfo& forClub) {
  SetIsLoading(false);
  auto invite = std::make_shared<RYClubs::ClubSearchItemInvite>();
  invite->userFromName = fromUser;
  invite->name = forClub.Name;
  invite->id = forClub.Id;
  invite->logo = forClub.LogoData != nullptr ? forClub.LogoData->CreateServerId() : 0;
  invite->members = forClub.MembersCount();
  invite->countryCode = forClub.CountryCode;
  StartAddToList({invite});
}

void UIClubsSearchTab::Remove(const std::string& clubId) {
  if (ClubsSearchListAdapter* list = searchList.get()) list->Remove({clubId});
}

// Unlike Remove, this also shows the no-result text once no rows are left.
void UIClubsSearchTab::RemoveApplication(const std::string& clubId) {
  Remove(clubId);
  const ClubsSearchListAdapter* list = searchList.get();
  if (list == nullptr || list->Count() == 0) ShowNoResult(true);
}

void UIClubsSearchTab::Update() {
  ClubsSearchListAdapter* list = searchList.get();
  // Paging follows the server's cursor only: without one a drag would send a new start each frame.
  if (list != nullptr && list->IGetIsDragging() && list->IsLastItemVisible() &&
      list->Count() < static_cast<int32_t>(maxClubsToShow) && !clubFetchData.cursor.empty()) {
    RequestClubs();
  }
  // With answerWaitSeconds at 10, say, a search sent at 100 is given up once the time passes 110.
  // latestSearch_ stays as it is, so a later answer is still accepted and AddToList hides the text
  // again.
  if (waitingSince_ >= 0.0f && engine::Time::time() - waitingSince_ > answerWaitSeconds) {
    engine::Debug::LogWarning("Club search: no answer, shown as no result");
    waitingSince_ = -1.0f;
    SetIsLoading(false);
    if (list == nullptr || list->Count() == 0) ShowNoResult(true);
  }
  engine::ui::InputField* field = searchInputField.get();
  if (field == nullptr) return;
  // searchStrSetToDefault holds the focus state handled last, so the swap runs once per change and
  // not in every frame.
  if (field->isFocused() && searchStrSetToDefault) {
    ShowPlaceholder(false);
    searchStrSetToDefault = false;
    if (focusOnSearchGo) focusOnSearchGo->SetActive(true);
    if (giveFocusToInputSearch) giveFocusToInputSearch->SetActive(false);
  } else if (!field->isFocused() && !searchStrSetToDefault) {
    ShowPlaceholder(true);
    searchStrSetToDefault = true;
    if (focusOnSearchGo) focusOnSearchGo->SetActive(false);
    if (giveFocusToInputSearch) giveFocusToInputSearch->SetActive(true);
  }
  // Equal values are a mismatch here: the clear button belongs on screen exactly while the field
  // has text.
  if (xBt && xBt->activeSelf() == field->text().empty()) xBt->SetActive(!field->text().empty());
}

void UIClubsSearchTab::Signal_OnGiveFocusToInputSearch() {
  engine::ui::InputField* field = searchInputField.get();
  if (field == nullptr) return;
  searchStringAtStart = field->text();
  field->Select();
}

void UIClubsSearchTab::Signal_OnInputFieldSearch() { SearchFromInput(false); }

void UIClubsSearchTab::SearchFromInput(bool searchingFromClearedInput) {
  const engine::ui::InputField* field = searchInputField.get();
  const std::string text = searchingFromClearedInput || field == nullptr ? std::string() : field->text();
  // Ending an edit with unchanged text does not repeat the search. A cleared field skips this
  // test, because the edit may have begun with an empty field and the search would then not be
  // renewed.
  if (!searchingFromClearedInput && text == searchStringAtStart) return;
  searchStr = Trimmed(text);
  Reload();
}

void UIClubsSearchTab::Signal_OnFilterRelease() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIClubSearchFilterPopup* filter = dynamic != nullptr ? dynamic->Show<UIClubSearchFilterPopup>() : nullptr;
  if (filter == nullptr) return;
  searchFilterPopup = filter;
  // The popup may outlive the tab, so the callback holds a Ref and tests it before reloading.
  engine::Ref<UIClubsSearchTab> self(this);
  filter->Setup(clubSearchData, [self] { if (self) self->Reload(); }, this);
}

void UIClubsSearchTab::Signal_OnClearInputSearch() {
  clubs_pages::PlayClick();
  if (searchStr.empty()) return;
  searchStr.clear();
  if (focusOnSearchGo) focusOnSearchGo->SetActive(false);
  searchStrSetToDefault = true;
  if (giveFocusToInputSearch) giveFocusToInputSearch->SetActive(true);
  ShowPlaceholder(true);
  if (engine::ui::InputField* field = searchInputField.get()) field->SetTextWithoutNotify("");
  SearchFromInput(true);
  if (xBt && xBt->activeSelf()) xBt->SetActive(false);
}

void UIClubsSearchTab::DisableFocusOfInputField() {
  if (engine::ui::InputField* field = searchInputField.get(); field != nullptr && field->isFocused())
    field->DeactivateInputField();
}

ENGINE_REGISTER_TYPE(UIClubsSearchTab, UITab);
