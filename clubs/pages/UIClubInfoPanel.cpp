/*
 * Shows a club's details and lets its captain edit them one value at a time. SetupInformation
 * takes a record or an id; an id not yet cached waits for the manager's event and then asks again.
 * Filling runs in routines, with the description and the member lines in routines of their own, so
 * a new fill stops the earlier ones first. An edit goes from a picker or input field through
 * SendEdit, which watches for one answer, and ReloadEditedValues copies the edited value into the
 * shown club.
 */
#include "clubs/pages/UIClubInfoPanel.h"

#include <algorithm>

#include "clubs/pages/ClubPageViews.h"
#include "clubs/ClubManager.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "clubs/UIClubLogo.h"
#include "clubs/pages/ClubInfoMemberLine.h"
#include "clubs/pages/ClubMemberTexts.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "clubs/pages/UIClubLocationPanel.h"
#include "clubs/pages/UIClubRequirementsPanel.h"
#include "clubs/pages/UIClubTypeSelectionPanel.h"
#include "clubs/pages/UILeaveClubPopup.h"
#include "clubs/pages/UILogoCreationPopup.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "protocol/club_records.pb.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/widgets/UICustomBalloon.h"

namespace {
using clubs_pages::Label;
using clubs_pages::Shown;
using clubs_pages::Trimmed;

using EditingState = UIClubInfoPanel::EditingState;

void Balloon(const engine::Ref<UICustomBalloon>& balloon, const std::string& key, float seconds) {
  if (!balloon) return;
  balloon->SetBalloonState(true);
  balloon->Show(key, seconds);
}

// Closing by the balloon's own rule.
void Balloon(const engine::Ref<UICustomBalloon>& balloon, const std::string& key) {
  if (!balloon) return;
  balloon->SetBalloonState(true);
  balloon->Show(key, false);
}

// Counts as enabled while the game manager or its server module is missing. Show uses this for the
// requirements section, TryEnter for the requirement check on a direct join.
bool WinningsEnabled() {
  const CorvellClubManager* game = CorvellClubManager::Get();
  const CorvellClubServerModule* server = game != nullptr ? game->GameServerModule() : nullptr;
  return server == nullptr || server->ClubSearchSettings().enable_winnings();
}

UIDynamic::UIDynamicManager* Dynamic() { return UIDynamic::UIDynamicManager::Instance(); }

void Rebuild(const engine::Ref<engine::ui::RectTransform>& rect) {
  if (rect) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect.get());
}

// Turns a stored amount into the picker's requirement: 5000 becomes DefinedValue with amount 5000,
// while 0 becomes UsersWinnings. A club with no requirement at all is a separate case, handled in
// Signal_OnModifyRequirementsRelease.
WinningsRequirement RequirementOf(int32_t amount) {
  if (amount != 0) return {0, WinningsRequirement::WinningType::DefinedValue, amount};
  return {0, WinningsRequirement::WinningType::UsersWinnings, 0};
}

}  // namespace

void UIClubInfoPanel::Fields(engine::FieldVisitor& v) {
  UIDynamicPanel::Fields(v);
  v.Field("clubFlag", clubFlag);
  v.Field("clubNameText", clubNameText);
  v.Field("clubIdText", clubIdText);
  v.Field("clubDescriptionText", clubDescriptionText);
  v.Field("clubMembersText", clubMembersText);
  v.Field("clubTypeText", clubTypeText);
  v.Field("clubRequirementsText", clubRequirementsText);
  v.Field("buttonsHolder", buttonsHolder);
  v.Field("buttonsHolderJoin", buttonsHolderJoin);
  v.Field("buttonsHolderRequestJoin", buttonsHolderRequestJoin);
  v.Field("requirementsSectionGO", requirementsSectionGO);
  v.Field("clubLogo", clubLogo);
  v.Field("nameInputField", nameInputField);
  v.Field("descriptionInputField", descriptionInputField);
  v.Field("clubDescriptionHolderTransform", clubDescriptionHolderTransform);
  v.Field("editButtonObjects", editButtonObjects);
  v.Field("memberLineTemplate", memberLineTemplate);
  v.Field("memberLineContainer", memberLineContainer);
  v.Field("wholeVerticalLayout", wholeVerticalLayout);
  v.Field("scrollAreaRectTransform", scrollAreaRectTransform);
  v.Field("scrollBarRectTransform", scrollBarRectTransform);
  v.Field("wholeScroller", wholeScroller);
  v.Field("nameBalloon", nameBalloon);
  v.Field("descriptionBalloon", descriptionBalloon);
  v.Field("feedbackBaloonApplication", feedbackBaloonApplication);
  v.Field("feedbackBaloonJoin", feedbackBaloonJoin);
}

const engine::MessageTable& UIClubInfoPanel::Messages() const {
  // Built on the first call and shared by later ones. Each string is the name its method is called
  // by, so renaming a method must leave the string alone unless the callers change too.
  static const engine::MessageTable table(
      UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnButtonClose", &UIClubInfoPanel::Signal_OnButtonClose),
       engine::Message("Signal_OnLeaveClubRelease", &UIClubInfoPanel::Signal_OnLeaveClubRelease),
       engine::Message("Signal_OnJoinRelease", &UIClubInfoPanel::Signal_OnJoinRelease),
       engine::Message("Signal_OnRequestJoinRelease", &UIClubInfoPanel::Signal_OnRequestJoinRelease),
       engine::Message("Signal_OnModifyLogoRelease", &UIClubInfoPanel::Signal_OnModifyLogoRelease),
       engine::Message("Signal_OnModifyNameRelease", &UIClubInfoPanel::Signal_OnModifyNameRelease),
       engine::Message("Signal_OnModifyDescriptionRelease", &UIClubInfoPanel::Signal_OnModifyDescriptionRelease),
       engine::Message("Signal_OnModifyClubTypeRelease", &UIClubInfoPanel::Signal_OnModifyClubTypeRelease),
       engine::Message("Signal_OnModifyClubCountryRelease", &UIClubInfoPanel::Signal_OnModifyClubCountryRelease),
       engine::Message("Signal_OnModifyRequirementsRelease", &UIClubInfoPanel::Signal_OnModifyRequirementsRelease),
       engine::Message("Signal_OnGiveFocusToNameInputSearch", &UIClubInfoPanel::Signal_OnGiveFocusToNameInputSearch),
       engine::Message("Signal_OnGiveFocusToDescriptionInputSearch",
                       &UIClubInfoPanel::Signal_OnGiveFocusToDescriptionInputSearch),
       engine::Message("Signal_OnClubNameEditing", &UIClubInfoPanel::Signal_OnClubNameEditing),
       engine::Message("Signal_OnClubDescriptionEditing", &UIClubInfoPanel::Signal_OnClubDescriptionEditing),
       engine::Message("Signal_OnModifiedNameCompleted", &UIClubInfoPanel::Signal_OnModifiedNameCompleted),
       engine::Message("Signal_OnModifiedDescriptionCompleted",
                       &UIClubInfoPanel::Signal_OnModifiedDescriptionCompleted)});
  return table;
}

void UIClubInfoPanel::Awake() {
  UIDynamicPanel::Awake();
  nameInputFieldText.clear();
  descriptionInputFieldText.clear();
}

void UIClubInfoPanel::Start() {
  UIDynamicPanel::Start();
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const RYClubs::ClubConfigurationData* config = manager != nullptr ? manager->CurrentConfiguration() : nullptr;
  // Without a configuration the fields keep the limits they already have.
  if (config == nullptr) return;
  if (engine::ui::InputField* field = nameInputField.get()) field->SetCharacterLimit(config->maximumClubNameLength);
  if (engine::ui::InputField* field = descriptionInputField.get())
    field->SetCharacterLimit(config->maximumClubDescriptionLength);
}

void UIClubInfoPanel::OnDestroy() {
  // These subscriptions captured this as a raw pointer, so they must be gone before the panel is.
  // The tokens are zeroed even when the manager no longer exists.
  StopWatchingEdit();
  StopWatchingClubData();
  if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get(); manager != nullptr && requestErrorToken_ != 0)
    manager->onRequestError.Unsubscribe(requestErrorToken_);
  requestErrorToken_ = 0;
  UIDynamicPanel::OnDestroy();
}

// ---------------------------------------------------------------- filling

void UIClubInfoPanel::SetupInformation(std::shared_ptr<RYClubs::ClubInfo> club, bool isUserClub,
                                       bool shouldShowRankBubble, std::function<void()> onEditAction,
                                       const std::string& clubRegionId) {
  OnEditAction = std::move(onEditAction);
  cachedIsUserClub = isUserClub;
  SetupInformation(std::move(club), isUserClub, shouldShowRankBubble);
  cachedClubRegionId = clubRegionId;
}

void UIClubInfoPanel::SetupInformation(std::shared_ptr<RYClubs::ClubInfo> club, bool isUserClub, bool) {
  if (!club) return;
  StopFillRoutines();
  setupInformationRoutine = StartRoutine(SetupInformationRoutine(std::move(club), isUserClub));
}

// Drops an earlier wait before starting, so at most one club-data subscription exists. If the
// manager has the record the fill starts at once; if not, the manager requests it and
// OnClubInfoReceived calls this method again with the cached id. With no manager the panel stays
// unfilled.
void UIClubInfoPanel::SetupInformation(const std::string& clubId, bool isUserClub, bool shouldShowRankBubble,
                                       std::function<void()> onEditAction, const std::string& clubRegionId) {
  OnEditAction = std::move(onEditAction);
  cachedClubId = clubId;
  cachedClubRegionId = clubRegionId;
  cachedIsUserClub = isUserClub;
  StopWatchingClubData();
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager == nullptr) return;
  if (std::shared_ptr<RYClubs::ClubInfo> cached = manager->GetOrRequestClubInfo(clubId)) {
    SetupInformation(std::move(cached), isUserClub, shouldShowRankBubble);
    return;
  }
  clubDataToken_ = manager->onClubInfoReceived.Subscribe([this](const RYClubs::ClubInfo& club) { OnClubInfoReceived(club); });
}

// Does not check which club arrived. It stops waiting and looks the cached id up again: if the
// record was another club's, that call subscribes once more and the wait goes on.
void UIClubInfoPanel::OnClubInfoReceived(const RYClubs::ClubInfo&) {
  StopWatchingClubData();
  SetupInformation(cachedClubId, cachedIsUserClub, false, nullptr, "undefined");
}

void UIClubInfoPanel::StopWatchingClubData() {
  if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get(); manager != nullptr && clubDataToken_ != 0)
    manager->onClubInfoReceived.Unsubscribe(clubDataToken_);
  clubDataToken_ = 0;
}

std::string UIClubInfoPanel::GetDisplayedClubId() const { return clubInfo ? clubInfo->Id : std::string(); }

void UIClubInfoPanel::StopFillRoutines() {
  // An earlier fill's description and member routines would write over this one.
  for (engine::RoutineHandle* handle : {&setupInformationRoutine, &descriptionRoutine_, &membersRoutine_}) {
    if (handle->valid()) StopRoutine(*handle);
    *handle = {};
  }
}

// Both parameters are taken by value because the routine outlives the call that started it; the
// shared pointer keeps the record alive across the frame waits.
engine::Routine UIClubInfoPanel::SetupInformationRoutine(std::shared_ptr<RYClubs::ClubInfo> club, bool isUserClub) {
  cachedClubInfo = RYClubs::ClubInfo();
  cachedClubInfo.Name = club->Name;
  cachedClubInfo.Description = club->Description;
  cachedClubInfo.ClubType = club->ClubType;
  cachedClubInfo.RequirementIds = club->RequirementIds;
  cachedClubInfo.LogoData = club->LogoData;
  // Set before the helpers below: the type line, the requirement line and the edit rights read
  // clubInfo and not the parameter. It is the caller's own record, shared, so edits written to it
  // later reach its other holders.
  clubInfo = club;

  Label(clubNameText, clubs_pages::Shown(club->Name));
  descriptionRoutine_ = StartRoutine(SetupDescriptionRoutine(club->Description));
  Label(clubIdText, clubs_pages::Text(CLUBID_ID) + " " + club->Id);
  if (engine::ui::Image* flag = clubFlag.get()) {
    const UIData* images = UIData::Get();
    flag->SetSprite(images != nullptr ? images->GetCountryFlagSprite(club->CountryCode) : nullptr);
  }
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const RYClubs::ClubConfigurationData* config = manager != nullptr ? manager->CurrentConfiguration() : nullptr;
  const int32_t maxMembers = config != nullptr ? config->ClubMaxMemberCount : 0;
  // The colour tag opens in the first argument and closes in the second, so what the text puts
  // between the two numbers is coloured as well. With 12 members and a limit of 50, the first
  // argument carries the opening tag and 12, the second 50 and the closing tag. Without a
  // configuration the limit shows as 0.
  Label(clubMembersText, clubs_pages::Text(MEMBERS_ID, "<color=#DADA05>" + std::to_string(club->MembersCount()),
                                           std::to_string(maxMembers) + "</color>"));
  ShowTypeLine();
  ShowRequirementLine();
  // Despite its name the list holds the amount itself, as RequestSetRequirements writes it. An
  // empty list leaves winningsRequirement as it was, and the requirement picker tests for that
  // case itself.
  if (!club->RequirementIds.empty()) winningsRequirement = RequirementOf(club->RequirementIds.front());
  logoData = club->LogoData;
  if (RYClubs::UIClubLogo* logo = clubLogo.get()) logo->Setup(logoData, false);
  DecideEditRights();
  // The order fixed here is the ranking: SetupScroller takes a member's position in the list as
  // the place it shows.
  membersRoutine_ = StartRoutine(SetupScroller(clubs_pages::MembersByCoins(*club)));

  const bool inAClub = manager != nullptr && manager->UserIsInAClub();
  const bool unlocked = manager != nullptr && manager->ClubFeatureStatus == RYClubs::StatusType::Unlocked;
  // Entering is offered for another club, to a player who has none, once the club feature is
  // unlocked. The club's type then picks the button: Open shows join, InviteOnly shows request to
  // join, and another type shows neither. A missing manager counts as locked.
  const bool canEnter = !isUserClub && !inAClub && unlocked;
  Shown(buttonsHolderJoin, canEnter && club->ClubType == RYClubs::ClubInviteType::Open);
  Shown(buttonsHolderRequestJoin, canEnter && club->ClubType == RYClubs::ClubInviteType::InviteOnly);
  // inAClub comes before the UserClub() read because it implies a manager and a club to read. The
  // caller's flag alone is not enough: the ids must match too.
  Shown(buttonsHolder, isUserClub && inAClub && manager->UserClub()->Id == club->Id);

  // The layout's height is read below, so it is rebuilt now and given a frame to settle; the first
  // opening gets a second frame.
  Rebuild(wholeVerticalLayout);
  co_await engine::EndOfFrame{};
  if (firstTimeOpeningPanel) {
    co_await engine::EndOfFrame{};
    firstTimeOpeningPanel = false;
  }
  if (scrollBarRectTransform && wholeVerticalLayout && scrollAreaRectTransform) {
    engine::ui::RectTransform* bar = scrollBarRectTransform.get();
    // Here top is the bar's inset from its upper anchor. With a layout 900 high, a scroll area 700
    // high and an inset of 20, bottom is 900 - (700 - 20) = 220. A layout of 600 would give -80,
    // which the clamp turns into 0.
    const float top = -bar->offsetMax().y;
    const float bottom =
        wholeVerticalLayout->rect().height - (scrollAreaRectTransform->rect().height - top);
    bar->SetOffsetMin({bar->offsetMin().x, std::max(0.0f, bottom)});
  }
  setupInformationRoutine = {};
  co_await engine::NextFrame{};
}

// The text is a copy because the routine outlives its caller. The preferred height is read a frame
// after the label changes, so that it belongs to the new text. A preferred height of 100 asks for
// 130 with the 30 of padding, and minHeightOfDescriptionHolder wins if it is larger.
engine::Routine UIClubInfoPanel::SetupDescriptionRoutine(std::string text) {
  Label(clubDescriptionText, clubs_pages::Shown(text));
  co_await engine::EndOfFrame{};
  if (clubDescriptionHolderTransform && clubDescriptionText) {
    engine::ui::RectTransform* holder = clubDescriptionHolderTransform.get();
    const float height = std::max(minHeightOfDescriptionHolder, clubDescriptionText->preferredHeight() + 30.0f);
    holder->SetSizeDelta({holder->sizeDelta().x, height});
    // Inside the panel's vertical layout the holder's layout element decides its height.
    if (auto* element = holder->gameObject()->GetComponent<engine::ui::LayoutElement>()) element->SetPreferredHeight(height);
  }
  descriptionRoutine_ = {};
}

engine::Routine UIClubInfoPanel::SetupScroller(std::vector<RYClubs::MemberDatas> members) {
  linesSetUp_ = 0;
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  for (size_t i = 0; i < members.size(); ++i) {
    const RYClubs::MemberDatas& member = members[i];
    // Marks come from the player's own club: another club shows none.
    const RYClubs::MemberRole role = manager != nullptr ? manager->GetUserRole(member.memberId) : RYClubs::MemberRole::Member;
    // Lines are made in order, so i equals the list's size here and the new line lands at index i.
    if (i >= instantiatedMemberLines.size()) {
      ClubInfoMemberLine* made = nullptr;
      if (memberLineTemplate && memberLineContainer) {
        engine::GameObject* line = engine::Instantiate(*memberLineTemplate->gameObject(), memberLineContainer->gameObject());
        made = line != nullptr ? line->GetComponent<ClubInfoMemberLine>() : nullptr;
      }
      if (made == nullptr) co_return;
      instantiatedMemberLines.emplace_back(made);
    }
    ClubInfoMemberLine* line = instantiatedMemberLines[i].get();
    if (line == nullptr) co_return;
    line->Setup(member.memberId, member.displayName, member.countryCode, static_cast<int32_t>(i), member.totalCoins,
                member.level, role);
    if (!line->gameObject()->activeSelf()) line->gameObject()->SetActive(true);
    linesSetUp_ = static_cast<int32_t>(i) + 1;
    // Spreads the work over frames. With 8 members it waits after indexes 0, 3 and 6; with 7 it
    // does not wait after 6, because that is the last.
    if (i % 3 == 0 && i + 1 < members.size()) co_await engine::EndOfFrame{};
  }
  for (size_t i = members.size(); i < instantiatedMemberLines.size(); ++i) {
    if (ClubInfoMemberLine* line = instantiatedMemberLines[i].get(); line != nullptr && line->gameObject()->activeSelf())
      line->gameObject()->SetActive(false);
  }
  // The inner container is sized first; the outer layout follows a frame later, when it can take
  // the new height into account.
  Rebuild(memberLineContainer);
  co_await engine::EndOfFrame{};
  Rebuild(wholeVerticalLayout);
  membersRoutine_ = {};
}

void UIClubInfoPanel::ShowTypeLine() {
  if (!clubInfo) return;
  const std::optional<std::string> key = clubInfo->GetStringIDFromClubType();
  Label(clubTypeText, clubs_pages::ColouredLine(CLUBTYPE_ID, key ? clubs_pages::Text(*key) : std::string()));
}

void UIClubInfoPanel::ShowRequirementLine() {
  if (!clubInfo) return;
  if (clubInfo->RequirementIds.empty()) {
    Label(clubRequirementsText, clubs_pages::Text(CLUB_REQUIREMENT_ANY));
    return;
  }
  Label(clubRequirementsText, clubs_pages::ColouredLine(REQUIREMENTS_ID, clubs_pages::RequirementContent(*clubInfo)));
}

// Editing needs the shown club to be the player's own and the player to be captain in the shown
// record. UserIsInAClub is tested before UserClub() is read. The input fields are disabled even
// for a captain: the modify handlers enable them for one edit, and the Disable routines close them
// again.
void UIClubInfoPanel::DecideEditRights() {
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const PlayerData* player = PlayerData::Instance();
  const std::string me = player != nullptr ? player->userData.id : std::string();
  canEditClubInfo = manager != nullptr && manager->UserIsInAClub() && clubInfo && manager->UserClub()->Id == clubInfo->Id &&
                    clubInfo->GetUserRole(me) == RYClubs::MemberRole::Captain;
  for (const auto& button : editButtonObjects) Shown(button, canEditClubInfo);
  if (engine::ui::InputField* field = nameInputField.get()) field->SetInteractable(false);
  if (engine::ui::InputField* field = descriptionInputField.get()) field->SetInteractable(false);
}

// ---------------------------------------------------------------- lifecycle

void UIClubInfoPanel::Show() {
  // A reopened panel starts at the top, which is 1 in normalised scroll position.
  if (engine::ui::ScrollRect* scroller = wholeScroller.get()) scroller->SetVerticalNormalizedPosition(1.0f);
  UIDynamicPanel::Show();
  exiting = false;
  for (const auto* balloon : {&nameBalloon, &descriptionBalloon, &feedbackBaloonApplication, &feedbackBaloonJoin})
    if (UICustomBalloon* b = balloon->get()) b->SetBalloonState(false);
  // The token check keeps a second Show without a Hide from subscribing twice.
  if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get(); manager != nullptr && requestErrorToken_ == 0)
    requestErrorToken_ = manager->onRequestError.Subscribe([this](int32_t code) { OnRequestError(code); });
  // The career map stops taking touches while the panel is open; Hide gives them back.
  if (const auto& careerMap = ClubPagesHooks::Get().careerMapTakesTouches) careerMap(false);
  Shown(requirementsSectionGO, WinningsEnabled());
}

// Reverses Show's touch switch and error subscription, and ends a wait for club data, so a late
// record does not fill a hidden panel.
void UIClubInfoPanel::Hide(bool animate) {
  if (const auto& careerMap = ClubPagesHooks::Get().careerMapTakesTouches) careerMap(true);
  if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get(); manager != nullptr && requestErrorToken_ != 0)
    manager->onRequestError.Unsubscribe(requestErrorToken_);
  requestErrorToken_ = 0;
  StopWatchingClubData();
  UIDynamicPanel::Hide(animate);
}

void UIClubInfoPanel::Signal_OnButtonClose() {
  if (!clubs_pages::InputAccepted()) return;
  // The footer refresh and the callback run at closing and not after an edit, so three edits cause
  // one refresh. Clearing the flag makes the next closing skip both unless something was edited
  // again.
  if (hasInfoBeenEdited) {
    hasInfoBeenEdited = false;
    if (const auto& refresh = ClubPagesHooks::Get().refreshFooterClubLogo) refresh();
    if (OnEditAction) OnEditAction();
  }
  UIDynamicPanel::Signal_OnButtonClose();
}

// ---------------------------------------------------------------- entering and leaving

bool UIClubInfoPanel::PassesRequirement() const {
  // Passes when there is no table or club to check against. The club stores an amount, so it is
  // turned into the table's id before the table is asked.
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  RYClubs::ClubRequirementsHandler* table = manager != nullptr ? manager->RequirementsHandler() : nullptr;
  if (table == nullptr || !clubInfo) return true;
  return table->IsRequirementValid({table->GetIDFromValue(clubInfo->FirstRequirement())});
}

// Shared by both entry buttons. An application has its requirement checked whatever the winnings
// setting says; a direct join has it checked when winnings are enabled. The region is tested after
// that, and a club of another region gets a balloon instead of a request. A failed requirement
// returns before the click sound, while a region refusal still plays it.
void UIClubInfoPanel::TryEnter(bool apply) {
  if (!clubs_pages::InputAccepted() || !clubInfo) return;
  if ((apply || WinningsEnabled()) && !PassesRequirement()) {
    Balloon(feedbackBaloonJoin, "clubs_no_requirements", kBalloonSeconds);
    return;
  }
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager != nullptr && manager->IsRegionValid(cachedClubRegionId)) {
    if (RYClubs::ClubServerModule* server = manager->ServerModule()) {
      if (apply) server->RequestApplyToClub(clubInfo->Id, clubInfo->LogoData.get());
      else server->RequestJoinClub(clubInfo->Id, clubInfo->LogoData.get());
    }
  } else {
    Balloon(feedbackBaloonJoin, "club_another_region");
  }
  clubs_pages::PlayClick();
}

void UIClubInfoPanel::Signal_OnJoinRelease() { TryEnter(false); }
void UIClubInfoPanel::Signal_OnRequestJoinRelease() { TryEnter(true); }

void UIClubInfoPanel::Signal_OnLeaveClubRelease() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  if (UIDynamic::UIDynamicManager* dynamic = Dynamic()) dynamic->Show<UILeaveClubPopup>();
}

void UIClubInfoPanel::OnRequestError(int32_t errorcode) {
  // A code not listed here still ends the edit watch below. The not-available case counts while
  // this panel is waiting for a record, so the same error at other times shows no balloon.
  if (errorcode == kClubFull) Balloon(feedbackBaloonJoin, "clubs_join_full", kBalloonSeconds);
  if (errorcode == kCooledDown) Balloon(feedbackBaloonApplication, "clubs_cooled_down", kBalloonSeconds);
  if (errorcode == kClubInfoNotAvailable && clubDataToken_ != 0) {
    // The club will not come: stop waiting for it and say so.
    StopWatchingClubData();
    Balloon(feedbackBaloonJoin, CLUB_NOT_AVAILABLE, kBalloonSeconds);
  }
  // A failed or timed-out request answers no edit either.
  StopWatchingEdit();
}

// ---------------------------------------------------------------- edits

void UIClubInfoPanel::SendEdit(EditingState edit, RYClubs::ClubInfo record, bool watchFailure) {
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  RYClubs::ClubServerModule* server = manager != nullptr ? manager->ServerModule() : nullptr;
  if (server == nullptr) return;
  // One edit answered at a time: an earlier edit's watch gives way to this one.
  StopWatchingEdit();
  // Both watches are set before the request goes out, so an answer cannot arrive unobserved.
  // pendingEdit_ must be set after StopWatchingEdit, which resets it to NONE; it tells
  // ReloadEditedValues which value to copy.
  pendingEdit_ = edit;
  editToken_ = manager->onClubEditReceived.Subscribe([this](const RYClubs::ClubInfo& info) { ReloadEditedValues(info); });
  // Name and description edits ask for this watch, since they are the ones ClubEditFailed has
  // messages for; the logo and picker edits pass false.
  if (watchFailure)
    editFailToken_ = server->onErrorResponse.Subscribe([this](int32_t reason) { ClubEditFailed(reason); });
  server->RequestClubEdit(record);
}

void UIClubInfoPanel::StopWatchingEdit() {
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager != nullptr && editToken_ != 0) manager->onClubEditReceived.Unsubscribe(editToken_);
  // The fail token belongs to the server module's event and not to the manager's, so releasing it
  // needs both objects. The tokens are zeroed either way.
  if (manager != nullptr && manager->ServerModule() != nullptr && editFailToken_ != 0)
    manager->ServerModule()->onErrorResponse.Unsubscribe(editFailToken_);
  editToken_ = editFailToken_ = 0;
  pendingEdit_ = EditingState::NONE;
}

void UIClubInfoPanel::ReloadEditedValues(const RYClubs::ClubInfo& info) {
  // Read before StopWatchingEdit resets it to NONE. The switch copies the edited value alone from
  // the reply, so the other values shown stay as they were.
  const EditingState answered = pendingEdit_;
  StopWatchingEdit();
  hasInfoBeenEdited = true;
  if (!clubInfo) return;
  switch (answered) {
    case EditingState::NONE: break;
    case EditingState::LOGO:
      clubInfo->LogoData = info.LogoData;
      logoData = info.LogoData;
      if (RYClubs::UIClubLogo* logo = clubLogo.get()) logo->Setup(logoData, false);
      break;
    case EditingState::NAME:
      clubInfo->Name = info.Name;
      Label(clubNameText, clubs_pages::Shown(info.Name));
      break;
    case EditingState::DESCRIPTION:
      clubInfo->Description = info.Description;
      if (descriptionRoutine_.valid()) StopRoutine(descriptionRoutine_);
      descriptionRoutine_ = StartRoutine(SetupDescriptionRoutine(info.Description));
      break;
    case EditingState::TYPE:
      clubInfo->ClubType = info.ClubType;
      ShowTypeLine();
      break;
    case EditingState::REQUIREMENT:
      clubInfo->RequirementIds = info.RequirementIds;
      if (!info.RequirementIds.empty()) ShowRequirementLine();
      break;
    case EditingState::LOCATION:
      clubInfo->CountryCode = info.CountryCode;
      if (engine::ui::Image* flag = clubFlag.get()) {
        const UIData* images = UIData::Get();
        flag->SetSprite(images != nullptr ? images->GetCountryFlagSprite(info.CountryCode) : nullptr);
      }
      break;
  }
}

void UIClubInfoPanel::ClubEditFailed(int32_t failureReason) {
  // The shown name and description need no undoing: they change when a reply comes, not when the
  // edit is sent.
  StopWatchingEdit();
  if (failureReason == kCensoredDescription)
    Balloon(descriptionBalloon, RYClubs::ClubManager::GetValidationResponseString(RYClubs::DescriptionValidation::CONTAINS_PROFANITY));
  if (failureReason == kCensoredName)
    Balloon(nameBalloon, RYClubs::ClubManager::GetValidationResponseString(RYClubs::NameValidation::CONTAINS_PROFANITY));
}

void UIClubInfoPanel::Signal_OnModifyLogoRelease() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  currentEditingState = EditingState::LOGO;
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  UILogoCreationPopup* editor = dynamic != nullptr ? dynamic->Show<UILogoCreationPopup>() : nullptr;
  if (editor == nullptr) return;
  if (logoData) editor->SetInitialValues(*logoData);
  // The popup may outlive this panel, so the callback holds a Ref and tests it before use; a raw
  // this could dangle.
  engine::Ref<UIClubInfoPanel> self(this);
  editor->closeCallback = [self](std::shared_ptr<RYClubs::ClubLogoData> logo) {
    if (self) self->RequestSetClubLogo(std::move(logo));
  };
}

void UIClubInfoPanel::RequestSetClubLogo(std::shared_ptr<RYClubs::ClubLogoData> logo) {
  if (!clubInfo || !logo) return;
  RYClubs::ClubInfo record;
  // The record starts from the club's existing data and one value is then replaced, so the request
  // carries the unchanged values too. The other edit requests are built the same way.
  record.PopulateWithExistingData(*clubInfo);
  record.LogoData = std::move(logo);
  SendEdit(EditingState::LOGO, std::move(record), false);
}

void UIClubInfoPanel::Signal_OnModifyNameRelease() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  currentEditingState = EditingState::NAME;
  if (engine::ui::InputField* field = nameInputField.get()) {
    // The field must be interactable before it can take focus. The old text is cleared without
    // notification, so Signal_OnClubNameEditing does not run for a change the user did not make.
    field->SetInteractable(true);
    nameInputFieldText.clear();
    field->SetTextWithoutNotify("");
    field->ActivateInputField();
  }
}

void UIClubInfoPanel::Signal_OnModifyDescriptionRelease() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  currentEditingState = EditingState::DESCRIPTION;
  if (engine::ui::InputField* field = descriptionInputField.get()) {
    field->SetInteractable(true);
    descriptionInputFieldText.clear();
    field->SetTextWithoutNotify("");
    clubs_pages::PlayClick();
    field->ActivateInputField();
  }
}

void UIClubInfoPanel::Signal_OnGiveFocusToNameInputSearch() {
  if (!clubs_pages::InputAccepted()) return;
  if (engine::ui::InputField* field = nameInputField.get()) field->ActivateInputField();
}

void UIClubInfoPanel::Signal_OnGiveFocusToDescriptionInputSearch() {
  if (!clubs_pages::InputAccepted()) return;
  if (engine::ui::InputField* field = descriptionInputField.get()) field->ActivateInputField();
}

// Both editing signals end here. A field holding a single space falls back to the text stored
// before, trimmed; other text goes through the manager's writing filter, or is stored as typed
// without a manager. The result is written back when it differs, and without notification, because
// a notifying write would raise the editing signal and enter this method again.
void UIClubInfoPanel::StoreTyped(engine::ui::InputField* field, std::string& stored) {
  if (field == nullptr) return;
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (field->text() == " ") stored = Trimmed(stored);
  else stored = manager != nullptr ? manager->FilterStringForWriting(field->text()) : field->text();
  if (field->text() != stored) field->SetTextWithoutNotify(stored);
}

void UIClubInfoPanel::Signal_OnClubNameEditing() { StoreTyped(nameInputField.get(), nameInputFieldText); }
void UIClubInfoPanel::Signal_OnClubDescriptionEditing() {
  StoreTyped(descriptionInputField.get(), descriptionInputFieldText);
}

void UIClubInfoPanel::Signal_OnModifiedNameCompleted() {
  engine::ui::InputField* field = nameInputField.get();
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (field == nullptr || manager == nullptr || !clubInfo) return;
  RYClubs::ClubInfo record;
  record.PopulateWithExistingData(*clubInfo);
  record.Name = Trimmed(field->text());
  using V = RYClubs::NameValidation;
  // The trimmed text is what gets checked and what gets sent. Success sends the edit with the
  // failure watch on, because the server can still refuse a name as censored. The field is closed
  // whatever the result.
  const V result = manager->CheckNameValid(record.Name);
  if (result == V::SUCCESS) SendEdit(EditingState::NAME, std::move(record), true);
  else if (result == V::TOO_SHORT || result == V::TOO_LONG || result == V::INVALID)
    Balloon(nameBalloon, RYClubs::ClubManager::GetValidationResponseString(result));
  StartRoutine(DisableNameInput());
}

void UIClubInfoPanel::Signal_OnModifiedDescriptionCompleted() {
  engine::ui::InputField* field = descriptionInputField.get();
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (field == nullptr || manager == nullptr || !clubInfo) return;
  RYClubs::ClubInfo record;
  record.PopulateWithExistingData(*clubInfo);
  record.Description = Trimmed(field->text());
  using V = RYClubs::DescriptionValidation;
  const V result = manager->CheckDescriptionValid(record.Description);
  if (result == V::SUCCESS) SendEdit(EditingState::DESCRIPTION, std::move(record), true);
  else if (result == V::TOO_SHORT || result == V::TOO_LONG)
    Balloon(descriptionBalloon, RYClubs::ClubManager::GetValidationResponseString(result));
  StartRoutine(DisableDescInput());
}

engine::Routine UIClubInfoPanel::DisableNameInput() {
  // The wait lets the completion signal that started this routine return before the field is
  // disabled.
  co_await engine::WaitForSeconds{0.0032f};
  if (engine::ui::InputField* field = nameInputField.get()) field->SetInteractable(false);
}

engine::Routine UIClubInfoPanel::DisableDescInput() {
  co_await engine::WaitForSeconds{0.0032f};
  if (engine::ui::InputField* field = descriptionInputField.get()) field->SetInteractable(false);
}

void UIClubInfoPanel::Signal_OnModifyClubTypeRelease() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  currentEditingState = EditingState::TYPE;
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  UIClubTypeSelectionPanel* picker = dynamic != nullptr ? dynamic->Show<UIClubTypeSelectionPanel>() : nullptr;
  // Kept so that RequestSetClubType can read the choice at confirmation. It is null when the
  // picker could not be shown, and that method then sends nothing.
  clubTypeSelectionPanel = picker;
  if (picker == nullptr) return;
  engine::Ref<UIClubInfoPanel> self(this);
  picker->SetOnConfirmAction([self] { if (self) self->RequestSetClubType(); });
  picker->Setup(cachedClubInfo.ClubType);
}

void UIClubInfoPanel::RequestSetClubType() {
  UIClubTypeSelectionPanel* picker = clubTypeSelectionPanel.get();
  if (picker == nullptr || !clubInfo) return;
  RYClubs::ClubInfo record;
  record.PopulateWithExistingData(*clubInfo);
  record.ClubType = picker->selectedInviteType;
  SendEdit(EditingState::TYPE, std::move(record), false);
}

void UIClubInfoPanel::Signal_OnModifyClubCountryRelease() {
  if (!clubs_pages::InputAccepted()) return;
  currentEditingState = EditingState::LOCATION;
  clubs_pages::PlayClick();
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  UIClubLocationPanel* picker = dynamic != nullptr ? dynamic->Show<UIClubLocationPanel>() : nullptr;
  clubLocationPanel = picker;
  if (picker == nullptr || !clubInfo) return;
  engine::Ref<UIClubInfoPanel> self(this);
  picker->SetOnConfirmAction([self] { if (self) self->RequestSetClubCountry(); });
  picker->DisplayScroller(false);
  picker->ScrollToItem(clubInfo->CountryCode);
}

void UIClubInfoPanel::RequestSetClubCountry() {
  UIClubLocationPanel* picker = clubLocationPanel.get();
  if (picker == nullptr || !clubInfo) return;
  RYClubs::ClubInfo record;
  record.PopulateWithExistingData(*clubInfo);
  // The picker's list writes its first visible code here when it is initialised, so confirming
  // without a tap still sends a code.
  record.CountryCode = picker->selectedLocationID;
  SendEdit(EditingState::LOCATION, std::move(record), false);
}

void UIClubInfoPanel::Signal_OnModifyRequirementsRelease() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  currentEditingState = EditingState::REQUIREMENT;
  UIDynamic::UIDynamicManager* dynamic = Dynamic();
  UIClubRequirementsPanel* picker = dynamic != nullptr ? dynamic->Show<UIClubRequirementsPanel>() : nullptr;
  requirementsPanel = picker;
  if (picker == nullptr) return;
  engine::Ref<UIClubInfoPanel> self(this);
  picker->Setup([self] { if (self) self->RequestSetRequirements(); }, false);
  // A club without a requirement value preselects "any".
  picker->ScrollToItem(clubInfo && clubInfo->RequirementIds.empty()
                           ? WinningsRequirement{0, WinningsRequirement::WinningType::AnyValue, 0}
                           : winningsRequirement);
}

void UIClubInfoPanel::RequestSetRequirements() {
  UIClubRequirementsPanel* picker = requirementsPanel.get();
  if (picker == nullptr || !clubInfo) return;
  const int32_t amount = picker->selectedRequirement.amount;
  RYClubs::ClubInfo record;
  record.PopulateWithExistingData(*clubInfo);
  // The amount is the list's single entry. An amount of 0 is sent as an entry too, so the list is
  // not empty in that case.
  record.RequirementIds = {amount};
  SendEdit(EditingState::REQUIREMENT, std::move(record), false);
  winningsRequirement = RequirementOf(amount);
}

ENGINE_REGISTER_TYPE(UIClubInfoPanel, UIDynamic::UIDynamicPanel);
