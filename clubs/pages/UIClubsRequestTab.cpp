/*
 * Keeps the club's open applications in step in two places: the userApplicationData vector, which
 * drives the buttons, and the list adapter, which holds the rows. Fresh lists from the manager's
 * event, from OnShow or after an admission pass through OnApplicationsForClubReceived, which
 * empties the adapter and refills both. Accept-all is a chain: Signal_AcceptAll fills admitQueue_
 * and sends the first applicant, and each answer leads to AdmitNext for the following one. The
 * subscriptions run from Awake to OnDestroy, so the data is also updated while the tab is hidden.
 */
#include "clubs/pages/UIClubsRequestTab.h"

#include <algorithm>

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/ClubRequestsListAdapter.h"
#include "clubs/pages/UIClubUserRequestItem.h"
#include "core/state/AppStateManager.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UICustomBalloon.h"

void UIClubsRequestTab::Fields(engine::FieldVisitor& v) {
  UITab::Fields(v);
  v.Field("requestsList", requestsList);
  v.Field("balloon", balloon);
  v.Field("rejectAllButton", rejectAllButton);
  v.Field("acceptAllButton", acceptAllButton);
  v.Field("rejectAllImage", rejectAllImage);
  v.Field("acceptAllImage", acceptAllImage);
  v.Field("greenButtonSprite", greenButtonSprite);
  v.Field("redButtonSprite", redButtonSprite);
  v.Field("grayButtonSprite", grayButtonSprite);
  v.Field("noResult", noResult);
}

const engine::MessageTable& UIClubsRequestTab::Messages() const {
  static const engine::MessageTable table(
      UITab::Messages(), {engine::Message("Signal_AcceptAll", &UIClubsRequestTab::Signal_AcceptAll),
                          engine::Message("Signal_RejectAll", &UIClubsRequestTab::Signal_RejectAll)});
  return table;
}

void UIClubsRequestTab::Awake() {
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager == nullptr) return;
  applicationsToken_ = manager->onApplicationsForClubReceived.Subscribe(
      [this](const std::vector<RYClubs::UserApplicationData>& list) { OnApplicationsForClubReceived(list); });
  admittedToken_ = manager->onUserAdmittedToClub.Subscribe(
      [this](const RYClubs::ClubInfo* club, const std::vector<std::string>& refused) { OnUserAdmittedToClub(club, refused); });
  // A refused admission is its applicant's answer (he may have joined another
  // club): the accept-all goes on with the others.
  if (RYClubs::ClubServerModule* server = manager->ServerModule())
    errorToken_ = server->onErrorResponse.Subscribe([this](int32_t) { AdmitNext(); });
  // An admission left unanswered (time-out, lost connection) ends the accept-all: a later
  // answer of another admission must not send the rest the player no longer waits for.
  unansweredToken_ = manager->onRequestError.Subscribe([this](int32_t) { admitQueue_.clear(); });
}

// The handlers capture this tab, so none may outlive it. The server module is checked separately,
// since Awake may have found none and left errorToken_ at 0.
void UIClubsRequestTab::OnDestroy() {
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager == nullptr) return;
  if (applicationsToken_ != 0) manager->onApplicationsForClubReceived.Unsubscribe(applicationsToken_);
  if (admittedToken_ != 0) manager->onUserAdmittedToClub.Unsubscribe(admittedToken_);
  if (unansweredToken_ != 0) manager->onRequestError.Unsubscribe(unansweredToken_);
  if (manager->ServerModule() != nullptr && errorToken_ != 0) manager->ServerModule()->onErrorResponse.Unsubscribe(errorToken_);
  applicationsToken_ = admittedToken_ = errorToken_ = unansweredToken_ = 0;
}

// Applications can arrive before the first OnShow, so both paths call this, and the initialized
// flag keeps Init from running twice.
void UIClubsRequestTab::InitList() {
  if (ClubRequestsListAdapter* list = requestsList.get(); list != nullptr && !list->initialized) list->Init(this);
}

void UIClubsRequestTab::OnShow() {
  UITab::OnShow();
  if (auto* states = StateManagement::AppStateManager::Get()) states->ChangeMinorState(std::string("Request Tab"));
  InitList();
  if (const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get())
    OnApplicationsForClubReceived(manager->GetAllClubApplications());
  RefreshGui();
}

void UIClubsRequestTab::OnHide() {
  if (UICustomBalloon* b = balloon.get()) b->SetBalloonState(false);
  UITab::OnHide();
}

// The adapter is emptied before Add, because Add hands it the complete set and not just the new
// applications.
void UIClubsRequestTab::OnApplicationsForClubReceived(const std::vector<RYClubs::UserApplicationData>& applications) {
  InitList();
  if (ClubRequestsListAdapter* list = requestsList.get()) list->Reset();
  Add(applications);
  RefreshGui();
}

// Replaces the vector and passes the same entries on in the same order; Remove relies on the
// positions matching.
void UIClubsRequestTab::Add(const std::vector<RYClubs::UserApplicationData>& applications) {
  userApplicationData = applications;
  if (ClubRequestsListAdapter* list = requestsList.get()) list->Add(applications);
}

void UIClubsRequestTab::RefreshGui() {
  const auto n = static_cast<int32_t>(userApplicationData.size());
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const auto& club = manager != nullptr ? manager->UserClub() : nullptr;
  // With 48 members, 3 applications and a limit of 50, the sum of 51 is too high and accept-all
  // turns gray. It stays interactable, so that a tap can bring up the balloon with the reason.
  const bool roomForAll = club && manager != nullptr && club->MembersCount() + n <= manager->MaxPlayerInClub();
  if (engine::ui::Button* b = rejectAllButton.get()) b->SetInteractable(n > 0);
  if (engine::ui::Button* b = acceptAllButton.get()) b->SetInteractable(n > 0);
  if (rejectAllImage) rejectAllImage->SetSprite(n > 0 ? redButtonSprite : grayButtonSprite);
  if (acceptAllImage) acceptAllImage->SetSprite(n > 0 && roomForAll ? greenButtonSprite : grayButtonSprite);
  if (noResult && noResult->gameObject()->activeSelf() != (n == 0)) noResult->gameObject()->SetActive(n == 0);
}

void UIClubsRequestTab::Signal_AcceptAll() {
  if (!clubs_pages::InputAccepted() || userApplicationData.empty()) return;
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const auto& club = manager != nullptr ? manager->UserClub() : nullptr;
  if (!club) return;
  // All or nothing: unless every applicant fits, none is admitted.
  if (manager->MaxPlayerInClub() < club->MembersCount() + static_cast<int32_t>(userApplicationData.size())) {
    if (UICustomBalloon* b = balloon.get()) {
      b->SetBalloonState(true);
      b->Show("club_accept_invite_failed", kBalloonSeconds);
    }
    return;
  }
  // A copy, because the answers refill userApplicationData while the chain is still running.
  admitQueue_.assign(userApplicationData.begin(), userApplicationData.end());
  AdmitNext();
}

// The entry is copied and taken off the queue before the call, so an answer that arrives during
// AdmitUserToClub moves on to the next applicant and does not send this one twice. An empty queue
// makes this a no-op, so answers to single admissions can end here too.
void UIClubsRequestTab::AdmitNext() {
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager == nullptr || admitQueue_.empty()) return;
  const RYClubs::UserApplicationData next = admitQueue_.front();
  admitQueue_.pop_front();
  manager->AdmitUserToClub(next);
}

void UIClubsRequestTab::Signal_RejectAll() {
  if (!clubs_pages::InputAccepted()) return;
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager == nullptr) return;
  // Emptied first, or a late answer to a running accept-all would admit an applicant who is being
  // rejected.
  admitQueue_.clear();
  // The loop runs over a copy, since a rejection may lead to a handler that changes
  // userApplicationData and breaks the iteration.
  const std::vector<RYClubs::UserApplicationData> all = userApplicationData;
  for (const RYClubs::UserApplicationData& application : all) manager->RejectApplicationOfUserToClub(application);
  if (ClubRequestsListAdapter* list = requestsList.get()) list->Reset();
  userApplicationData.clear();
  RefreshGui();
}

void UIClubsRequestTab::OnUserAdmittedToClub(const RYClubs::ClubInfo* clubinfo, const std::vector<std::string>& usersnotadmitted) {
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  // The list is rebuilt before the balloons are shown, so that they go to rows of the new list. A
  // null club leaves the list as it is, yet the chain goes on.
  if (clubinfo != nullptr && manager != nullptr) OnApplicationsForClubReceived(manager->GetAllClubApplications());
  ClubRequestsListAdapter* list = requestsList.get();
  for (const std::string& id : usersnotadmitted) {
    // An empty userId stands for an applicant no longer listed. One whose row is not visible gets
    // no balloon either.
    if (list == nullptr || list->GetData(id).userId.empty()) continue;
    if (UIClubUserRequestItem* item = list->VisibleItemOf(id)) item->ShowBalloon("club_accept_application_failed_already_in_club");
  }
  AdmitNext();
}

void UIClubsRequestTab::Remove(const std::vector<std::string>& userIds) {
  for (const std::string& id : userIds) {
    const auto found = std::find_if(userApplicationData.begin(), userApplicationData.end(),
                                    [&](const RYClubs::UserApplicationData& a) { return a.userId == id; });
    if (found == userApplicationData.end()) continue;
    // The position must be taken before the erase and is valid for this pass only. Removing B and
    // C from A, B, C uses index 1 twice, because C has moved up by then.
    const auto index = static_cast<int32_t>(found - userApplicationData.begin());
    userApplicationData.erase(found);
    if (ClubRequestsListAdapter* list = requestsList.get()) list->RemoveAt(index);
  }
  RefreshGui();
}

ENGINE_REGISTER_TYPE(UIClubsRequestTab, UITab);
