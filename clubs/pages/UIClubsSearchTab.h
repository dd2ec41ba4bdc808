#pragma once
// The club page's search tab: the player's own invitations and applications
// on top, below them the clubs of the current search (the server's default
// search when the tab opens, or a typed club name), paged by the server's
// cursor while the player drags the list to its end, up to 30 entries.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clubs/ClubEntryItem.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/widgets/UITab.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui
namespace RYClubs {
class ClubInfo;
}
class ClubsSearchListAdapter;
class UIClubSearchFilterPopup;

class UIClubsSearchTab : public UITab {
 public:
  using Entry = std::shared_ptr<RYClubs::ClubEntryItem>;

  static constexpr uint32_t clubsToSearch = 10;
  static constexpr uint32_t clubsToFetch = 10;
  static constexpr uint32_t maxClubsToShow = 30;
  static constexpr int32_t numOfVisibleScrollerElements = 5;
  static constexpr float timerOffsetBetweenElementSpawns = 0.1f;

  engine::Ref<ClubsSearchListAdapter> searchList;
  engine::Ref<engine::ui::InputField> searchInputField;
  engine::Ref<engine::ui::Text> tfSearch;
  engine::Ref<engine::GameObject> focusOnSearchGo;
  engine::Ref<engine::GameObject> giveFocusToInputSearch;
  engine::Ref<engine::GameObject> xBt;
  engine::Ref<engine::ui::Text> noResultSearch;
  engine::Ref<engine::GameObject> loadingSpinner;
  // Made on the first press of the filter button, then kept.
  engine::Ref<UIClubSearchFilterPopup> searchFilterPopup;
  // Game-time seconds a search waits for its answer before it shows no result.
  float answerWaitSeconds = 10.0f;

  RYClubs::ClubSearchData clubSearchData{50, true};
  RYClubs::ClubFetchdata clubFetchData{clubsToFetch};
  bool pendingFetchRequest = false;
  bool searchWithFilters = false;
  std::string searchStr;
  bool searchStrSetToDefault = false;
  std::string searchStringAtStart;
  // The club whose join, apply, accept or information request is on its way
  // (one at a time: the request's waiting indicator blocks the others).
  std::string clubRequestInFlight;

  bool IsLoading() const;
  void SetIsLoading(bool loading);
  bool NoResultShown() const;

  void OnShow() override;
  void OnHide() override;
  void Reload();
  void Reset();
  void PopulateSearchData();
  void RequestClubs();
  void SetClubDataDefault();
  void ClubSearchResponseReceived(const std::vector<Entry>& result, const std::string& cursor);
  // A search's answer, taken only when it answers the latest search the tab sent.
  void OnSearchAnswered(const std::vector<Entry>& result, const std::string& cursor);
  void OnInviteReceived(const std::string& fromUser, const RYClubs::ClubInfo& forClub);
  void Remove(const std::string& clubId);
  void RemoveApplication(const std::string& clubId);
  bool IsNotOkForRequirement(const RYClubs::ClubEntryItem& entry) const;
  void SearchFromInput(bool searchingFromClearedInput);
  void DisableFocusOfInputField();

  void Signal_OnFilterRelease();
  void Signal_OnClearInputSearch();
  void Signal_OnGiveFocusToInputSearch();
  void Signal_OnInputFieldSearch();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;

 private:
  engine::Routine AddToList(std::vector<Entry> batch);
  void StartAddToList(std::vector<Entry> batch);
  void StopFills();
  void Unsubscribe();
  void ShowNoResult(bool shown);
  void ShowPlaceholder(bool prompt);

  std::vector<engine::RoutineHandle> fills_;
  engine::EventToken invitesToken_ = 0, searchToken_ = 0, inviteToken_ = 0;
  // Game time when the running search was sent; negative when nothing waits.
  float waitingSince_ = -1.0f;
  // The module's count of searches as the tab sent its latest one.
  int64_t latestSearch_ = 0;
};
