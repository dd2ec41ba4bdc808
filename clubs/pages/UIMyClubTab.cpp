/*
 * Draws the player's own club from one shared record, userClubInfo, and redraws parts of it as
 * news arrives. Showing the tab runs Setup, which takes the record from the club manager, fills
 * the club, league and member sections, and then sends the manager's data requests. News about the
 * club goes through the same section methods, so a first fill and a later update take one path.
 * Manager events are bound from enable to disable. The chat manager's online event is separate:
 * Setup subscribes to it, and hiding or destroying the tab drops it.
 */
#include "clubs/pages/UIMyClubTab.h"

#include <algorithm>

#include "clubs/pages/ClubPageViews.h"
#include "clubs/ClubManager.h"
#include "clubs/CorvellClubChatManager.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/UIClubLogo.h"
#include "clubs/pages/ClubMemberTexts.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "clubs/pages/FieldPlayerElement.h"
#include "clubs/pages/UIClubInfoPanel.h"
#include "clubs/pages/UIClubInvitesPopup.h"
#include "clubs/pages/UIPlayerFieldListAdapter.h"
#include "config/ConfigurationManager.h"
#include "core/StringUtils.h"
#include "core/qrt/StringUtils.h"
#include "core/state/AppStateManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIDynamicManager.h"

namespace {
using clubs_pages::Label;
using clubs_pages::Shown;

// Gives an empty id when there is no player data, so callers can pass the result on without a null
// check.
std::string PlayerId() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.id : std::string();
}

// std::toupper is defined only for unsigned char values and EOF, so a negative char has to be cast
// first. The work goes byte by byte, which suits two-letter codes but not multi-byte text.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

// Hands the wired references to the visitor under fixed names, after the base class has handed
// over its own. A name is a separate string, so renaming a member does not rename its key.
// Run-time state such as userClubInfo is left out.
void UIMyClubTab::Fields(engine::FieldVisitor& v) {
  UITab::Fields(v);
  v.Field("clubLogo", clubLogo);
  v.Field("clubFlagImage", clubFlagImage);
  v.Field("clubNameText", clubNameText);
  v.Field("clubDescriptionText", clubDescriptionText);
  v.Field("notificationGo", notificationGo);
  v.Field("notificationText", notificationText);
  v.Field("leagueNameText", leagueNameText);
  v.Field("clubBadgeImage", clubBadgeImage);
  v.Field("clubBadgeRankText", clubBadgeRankText);
  v.Field("promotionArrowImage", promotionArrowImage);
  v.Field("demotionArrowImage", demotionArrowImage);
  v.Field("totalCoinText", totalCoinText);
  v.Field("currentPrizeImage", currentPrizeImage);
  v.Field("currentPrizeText", currentPrizeText);
  v.Field("prizeAreaGo", prizeAreaGo);
  v.Field("noPrizeAreaGo", noPrizeAreaGo);
  v.Field("membersNumberText", membersNumberText);
  v.Field("fieldPlayers", fieldPlayers);
  v.Field("scrollerAdapter", scrollerAdapter);
  v.Field("bigInviteButtonGo", bigInviteButtonGo);
  v.Field("inviteButtonGo", inviteButtonGo);
  v.Field("usersOnlineText", usersOnlineText);
}

const engine::MessageTable& UIMyClubTab::Messages() const {
  // Static, so the table is built on the first call and reused by later ones.
  static const engine::MessageTable table(
      UITab::Messages(),
      {engine::Message("Signal_InfoButtonReleased", &UIMyClubTab::Signal_InfoButtonReleased),
       engine::Message("Signal_InfoPrizeButtonReleased", &UIMyClubTab::Signal_InfoPrizeButtonReleased),
       engine::Message("Signal_InviteFriendReleasedSmall", &UIMyClubTab::Signal_InviteFriendReleasedSmall),
       engine::Message("Signal_InviteFriendReleasedMain", &UIMyClubTab::Signal_InviteFriendReleasedMain)});
  return table;
}

void UIMyClubTab::OnEnable() { Subscribe(); }

// Leaves the online subscription alone; OnHide and OnDestroy drop that one.
void UIMyClubTab::OnDisable() { Unsubscribe(); }

// Drops the online subscription here too, in case OnHide has not run. Its callback captures this
// and must not outlive the tab.
void UIMyClubTab::OnDestroy() {
  Unsubscribe();
  if (CorvellClubChatManager* chat = CorvellClubChatManager::Instance(); chat != nullptr && onlineToken_ != 0)
    chat->OnUserOnlineChange.Unsubscribe(onlineToken_);
  onlineToken_ = 0;
}

// Ties the handlers to five manager events through lambdas that capture this, so Unsubscribe has
// to run before the tab goes. Without a manager nothing is bound and the tokens stay 0, which lets
// a later OnEnable try again.
void UIMyClubTab::Subscribe() {
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  // clubToken_ stands for all five tokens, which are set and cleared together. Without this test a
  // second call would bind the handlers twice and lose the first tokens.
  if (manager == nullptr || clubToken_ != 0) return;
  clubToken_ = manager->onClubInfoReceived.Subscribe([this](const RYClubs::ClubInfo& club) { OnClubInfoReceived(club); });
  applicationsToken_ = manager->onApplicationsForClubReceived.Subscribe(
      [this](const std::vector<RYClubs::UserApplicationData>& list) { OnApplicationsForClubReceived(list); });
  claimToken_ = manager->onLeagueClaimResponse.Subscribe(
      [this](int32_t prize, int32_t type, int32_t rank, int32_t division) { ShowWeeklyPrize(prize, type, rank, division); });
  admittedToken_ = manager->onUserAdmittedToClub.Subscribe(
      [this](const RYClubs::ClubInfo* club, const std::vector<std::string>& refused) { OnUserAdmittedToClub(club, refused); });
  entryToken_ = manager->onClubLeagueEntryReceived.Subscribe(
      [this](const RYClubs::ClubLeagueEntry& entry) { UpdateLeagueEntryInfo(entry); });
}

// Can be called repeatedly, as OnDisable and OnDestroy do: the first call zeroes the tokens and
// the next finds nothing to release.
void UIMyClubTab::Unsubscribe() {
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager != nullptr && clubToken_ != 0) {
    manager->onClubInfoReceived.Unsubscribe(clubToken_);
    manager->onApplicationsForClubReceived.Unsubscribe(applicationsToken_);
    manager->onLeagueClaimResponse.Unsubscribe(claimToken_);
    manager->onUserAdmittedToClub.Unsubscribe(admittedToken_);
    manager->onClubLeagueEntryReceived.Unsubscribe(entryToken_);
  }
  // Cleared even when there is no manager, so that old tokens do not block a later Subscribe.
  clubToken_ = applicationsToken_ = claimToken_ = admittedToken_ = entryToken_ = 0;
}

void UIMyClubTab::OnShow() {
  UITab::OnShow();
  Setup(nullptr);
}

void UIMyClubTab::OnHide() {
  // Pairs with the subscription in Setup. The manager events stay bound until OnDisable.
  if (CorvellClubChatManager* chat = CorvellClubChatManager::Instance(); chat != nullptr && onlineToken_ != 0)
    chat->OnUserOnlineChange.Unsubscribe(onlineToken_);
  onlineToken_ = 0;
  UITab::OnHide();
}

// Fills the tab from what the manager already holds before sending the requests. It runs on each
// show and again after an admission, so its steps have to be repeatable on a filled tab. A null
// clubInfo means the manager's own club is used.
void UIMyClubTab::Setup(std::shared_ptr<RYClubs::ClubInfo> clubInfo) {
  if (auto* states = StateManagement::AppStateManager::Get())
    states->ChangeState(StateManagement::State::MyClub_Tab, std::string());
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager == nullptr) return;
  userClubInfo = clubInfo ? std::move(clubInfo) : manager->UserClub();
  // Without a club the sections keep their earlier content, but the role check, the requests and
  // the online text below still run.
  if (manager->UserIsInAClub() && userClubInfo) {
    SetupClubInformation();
    SetupLeagueInformation();
    SetupFieldSide();
    manager->TryClaimPrizes();
  }
  requestButtonActive = !manager->IsUserRole(PlayerId(), RYClubs::MemberRole::Member);
  // Hidden first because a plain member skips the next call, and a marker left from an earlier
  // role would otherwise stay up.
  Shown(notificationGo, false);
  if (requestButtonActive) OnApplicationsForClubReceived(manager->GetAllClubApplications());
  Shown(inviteButtonGo, true);
  manager->TryRequestUserClubData(true);
  manager->TryRequestListOfApplicationForClub();
  if (CorvellClubChatManager* chat = CorvellClubChatManager::Instance()) {
    // Setup can run again without OnHide in between; the zero test keeps it to a single
    // subscription.
    if (onlineToken_ == 0) onlineToken_ = chat->OnUserOnlineChange.Subscribe([this] { OnUserOnlineChange(); });
    Label(usersOnlineText, chat->GetOnlineUsersString());
  }
}

// Redraws from the record already held, without a new request; league and members are not touched.
void UIMyClubTab::RefreshAfterEdit() { SetupClubInformation(); }

void UIMyClubTab::SetupClubInformation() {
  if (!userClubInfo) return;
  if (RYClubs::UIClubLogo* logo = clubLogo.get()) logo->Setup(userClubInfo->LogoData, false);
  Label(clubNameText, clubs_pages::Shown(userClubInfo->Name));
  Label(clubDescriptionText, clubs_pages::Shown(userClubInfo->Description));
  if (engine::ui::Image* flag = clubFlagImage.get()) flag->SetSprite(GetFlagSprite(userClubInfo->CountryCode));
}

// Turns a club's region into a flag. "system" stands for the device language, and falls back to EN
// when that language is not defined. A longer id such as "pt-BR" gives "BR" if
// LanguageIsDefined(id, true) holds and "PT" if not; when the chosen code has no flag, the first
// two letters are used.
std::shared_ptr<engine::Sprite> UIMyClubTab::GetFlagSprite(const std::string& langId) {
  const UIData* images = UIData::Get();
  if (images == nullptr) return nullptr;
  if (langId != "system") return images->GetCountryFlagSprite(langId);
  const LocalizationManager* languages = LocalizationManager::Instance();
  const std::string id = languages != nullptr ? languages->SystemLangId() : std::string();
  if (languages == nullptr || !languages->LanguageIsDefined(id, false)) return images->GetCountryFlagSprite("EN");
  std::string code = id;
  // An id of two letters is used whole, so "fr" goes straight to Upper and becomes "FR".
  if (id.size() > 2) {
    code = languages->LanguageIsDefined(id, true) ? id.substr(id.size() - 2) : id.substr(0, 2);
    if (!images->IsCountryFlagDefined(Upper(code))) code = id.substr(0, 2);
  }
  // The check above upper-cased only a temporary, so code still has the letter case of the id and
  // is converted here.
  return images->GetCountryFlagSprite(Upper(code));
}

// Maps type 0 to the first soft currency icon and type 1 to the first hard currency icon. Another
// type, an empty icon list or absent UIData gives null, which SetCurrentPrize hands to the image
// as it is.
std::shared_ptr<engine::Sprite> UIMyClubTab::GetPrizeSprite(int32_t currencyType) {
  const UIData* images = UIData::Get();
  if (images == nullptr) return nullptr;
  if (currencyType == 0 && !images->softCurrencyIcons.empty()) return images->softCurrencyIcons.front();
  if (currencyType == 1 && !images->hardCurrencyIcons.empty()) return images->hardCurrencyIcons.front();
  return nullptr;
}

// The place is zero-based in order of coins, and -1 stands for an id the club does not list;
// SetCurrentPrize relies on that sign.
int32_t UIMyClubTab::GetRankById(const std::string& id, const RYClubs::ClubInfo& club) {
  return clubs_pages::PlaceByCoins(id, club);
}

// The league number is part of the text key: league 2 looks up "club_league_cat_2". The winnings
// and the rank badge are not set here, since they come with UpdateLeagueEntryInfo.
void UIMyClubTab::SetupLeagueInformation() {
  if (!userClubInfo) return;
  Label(leagueNameText, clubs_pages::Text("club_league_cat_" + std::to_string(userClubInfo->CurrentLeague)));
  SetCurrentPrize();
  SetLeagueArrow();
}

// Starts with both arrows hidden, so missing configuration, a missing club or an inactive rule
// leaves no arrow from an earlier rank.
void UIMyClubTab::SetLeagueArrow() {
  Shown(promotionArrowImage, false);
  Shown(demotionArrowImage, false);
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config == nullptr || !userClubInfo) return;
  const auto league = static_cast<int32_t>(userClubInfo->CurrentLeague);
  const auto rank = static_cast<int64_t>(userClubInfo->LeagueRank);
  if (config->GetClubLeaguePromotionActive(league))
    Shown(promotionArrowImage, rank < config->GetClubLeaguePromotionThreshold(league));
  // With 20 places and a threshold of 5 the bound is 15, so ranks from 16 on show the arrow.
  // Widening the total first lets the bound fall below zero without wrapping.
  if (config->GetClubLeagueRelegationnActive(league))
    Shown(demotionArrowImage, rank > static_cast<int64_t>(config->GetClubLeagueTotalPlayers(league)) -
                                         config->GetClubLeagueDemotionThreshold(league));
}

// Looks for the first of four placement steps whose range, both ends included, holds the club's
// rank, and shows the player's share of that step's amount. If step 1 covers 1 to 3 and step 2
// covers 4 to 10, rank 5 passes step 1 and stops at step 2.
void UIMyClubTab::SetCurrentPrize() {
  const ConfigurationManager* config = ConfigurationManager::Instance();
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (!userClubInfo) return;
  const auto league = static_cast<int32_t>(userClubInfo->CurrentLeague);
  const auto rank = static_cast<int64_t>(userClubInfo->LeagueRank);
  // The null test sits in the loop condition so that missing configuration falls through to the
  // no-prize lines instead of leaving an old prize on show.
  for (int32_t step = 1; config != nullptr && step <= 4; ++step) {
    if (config->GetClubLeaguePrizePlacementMin(league, step) > rank || rank > config->GetClubLeaguePrizePlacementMax(league, step))
      continue;
    const auto prizeType = static_cast<int32_t>(config->GetClubLeaguePrizeType(league, step));
    const int32_t amount = config->GetClubLeaguePrizeAmount(league, step);
    // Two rankings meet here: the club's rank in its league chose the step, and the player's place
    // within the club decides the share.
    const int32_t place = GetRankById(PlayerId(), *userClubInfo);
    // A player missing from the member list has no share.
    const int32_t prize = place >= 0 && manager != nullptr ? manager->GetPrize(place, amount) : 0;
    Label(currentPrizeText, Quillon::Core::StringUtils::FormatGroupSeparator(prize));
    if (engine::ui::Image* image = currentPrizeImage.get()) {
      image->SetSprite(GetPrizeSprite(prizeType));
      if (!image->gameObject()->activeSelf()) image->gameObject()->SetActive(true);
    }
    Shown(prizeAreaGo, true);
    Shown(noPrizeAreaGo, false);
    return;
  }
  Shown(prizeAreaGo, false);
  Shown(noPrizeAreaGo, true);
}

void UIMyClubTab::SetupFieldSide() {
  if (!userClubInfo) return;
  const std::vector<RYClubs::MemberDatas> members = clubs_pages::MembersByCoins(*userClubInfo);
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  const RYClubs::ClubConfigurationData* config = manager != nullptr ? manager->CurrentConfiguration() : nullptr;
  // Without a configuration the limit reads 0; the member count is still right.
  Label(membersNumberText, clubs_pages::Text("clubs_members_count", std::to_string(members.size()),
                                             std::to_string(config != nullptr ? config->ClubMaxMemberCount : 0)));
  // Warns only when the elements run short for the members there are: 9 elements with 11 members
  // warn, 9 elements with 8 members do not.
  if (fieldPlayers.size() < static_cast<size_t>(kPitchPlaces) && fieldPlayers.size() < members.size())
    engine::Debug::LogWarning("My club tab: the pitch has " + std::to_string(fieldPlayers.size()) +
                              " places; only those are filled");
  // The smallest of the three limits keeps both indexes in range. With 12 members and 11 elements
  // it is 11; with 3 members it is 3.
  const size_t onPitch = std::min({members.size(), fieldPlayers.size(), static_cast<size_t>(kPitchPlaces)});
  for (size_t i = 0; i < onPitch; ++i) {
    FieldPlayerElement* element = fieldPlayers[i].get();
    if (element == nullptr) continue;
    const RYClubs::MemberDatas& m = members[i];
    // i is the zero-based rank, counted as in GetRankById. Without a manager the role falls back
    // to Member.
    element->Setup(m.memberId, m.displayName, static_cast<int32_t>(i), m.totalCoins, m.level,
                   manager != nullptr ? manager->GetUserRole(m.memberId) : RYClubs::MemberRole::Member);
    if (!element->gameObject()->activeSelf()) element->gameObject()->SetActive(true);
  }
  // Switches off elements left over from a larger club: with 8 members and 11 elements, indexes 8
  // to 10 are hidden.
  for (size_t i = members.size(); i < fieldPlayers.size(); ++i)
    if (FieldPlayerElement* element = fieldPlayers[i].get(); element != nullptr && element->gameObject()->activeSelf())
      element->gameObject()->SetActive(false);
  engine::GameObject* list = scrollerAdapter ? scrollerAdapter->gameObject() : nullptr;
  if (members.size() > static_cast<size_t>(kPitchPlaces)) {
    Shown(bigInviteButtonGo, false);
    if (list != nullptr && !list->activeSelf()) list->SetActive(true);
    // A refill still waiting for the end of its frame holds an older member list and would load
    // that as well if left running.
    if (scrollerRoutine_.valid()) StopRoutine(scrollerRoutine_);
    scrollerRoutine_ = StartRoutine(SetupScroller(members));
  } else {
    // Taken afresh here; OnClubInfoReceived reads the flag soon after this method returns.
    if (manager != nullptr) requestButtonActive = !manager->IsUserRole(PlayerId(), RYClubs::MemberRole::Member);
    Shown(bigInviteButtonGo, true);
    if (list != nullptr && list->activeSelf()) list->SetActive(false);
  }
}

// Takes the members by value, so the coroutine owns its copy and does not depend on the caller's
// local vector. Records start at index kPitchPlaces: 13 members give two records, with ranks 11
// and 12.
engine::Routine UIMyClubTab::SetupScroller(std::vector<RYClubs::MemberDatas> members) {
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  std::vector<FieldPlayerElementData> records;
  for (size_t i = kPitchPlaces; i < members.size(); ++i) {
    const RYClubs::MemberDatas& m = members[i];
    records.push_back({m.memberId, m.displayName, static_cast<int32_t>(i), m.level,
                       manager != nullptr ? manager->GetUserRole(m.memberId) : RYClubs::MemberRole::Member, m.totalCoins});
  }
  // SetupFieldSide may have switched the list object on just before starting this routine, so the
  // filling is put off to the end of the frame.
  co_await engine::EndOfFrame{};
  // The adapter is looked up only after the wait, because it may have gone in the meantime.
  if (UIPlayerFieldListAdapter* list = scrollerAdapter.get()) list->Initialize(records);
  // An empty handle tells SetupFieldSide that there is no refill left to stop.
  scrollerRoutine_ = {};
}

// ---------------------------------------------------------------- manager news

void UIMyClubTab::OnClubInfoReceived(const RYClubs::ClubInfo& club) {
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  // News about another club is dropped. The argument serves only for this comparison; the tab then
  // keeps the manager's shared record, which a reference from the event could not guarantee to
  // outlive the call.
  if (manager == nullptr || !manager->UserIsInAClub() || club.Id != manager->UserClub()->Id) return;
  userClubInfo = manager->UserClub();
  SetupClubInformation();
  SetupLeagueInformation();
  SetupFieldSide();
  // Comes after SetupFieldSide, so the online marks are refreshed on elements that already hold
  // the new members.
  OnUserOnlineChange();
  if (requestButtonActive) OnApplicationsForClubReceived(manager->GetAllClubApplications());
}

// An empty list hides the marker, though its text is still set to 0.
void UIMyClubTab::OnApplicationsForClubReceived(const std::vector<RYClubs::UserApplicationData>& applications) {
  Shown(notificationGo, !applications.empty());
  Label(notificationText, std::to_string(applications.size()));
}

// A null club is ignored. Otherwise the whole tab is set up again, because a new member can shift
// the places, the split between pitch and list, and the count. The refused ids are not used here.
void UIMyClubTab::OnUserAdmittedToClub(const RYClubs::ClubInfo* club, const std::vector<std::string>&) {
  if (club == nullptr) return;
  const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  Setup(manager != nullptr ? manager->UserClub() : nullptr);
}

// When GetLeagueBadge reports an own badge for the rank, the number is hidden; otherwise the rank
// is written as text. Without a CorvellClubManager the sprite is null and the number is shown.
void UIMyClubTab::UpdateLeagueEntryInfo(const RYClubs::ClubLeagueEntry& entry) {
  Label(totalCoinText, QRT::Core::StringUtils::FormatGroupSeparator(entry.winnings));
  const CorvellClubManager* game = CorvellClubManager::Get();
  const auto [badge, ownBadge] =
      game != nullptr ? game->GetLeagueBadge(static_cast<int32_t>(entry.rank)) : std::pair<std::shared_ptr<engine::Sprite>, bool>{};
  if (engine::ui::Image* image = clubBadgeImage.get()) image->SetSprite(badge);
  if (engine::ui::Text* rankText = clubBadgeRankText.get()) {
    // The number must be active exactly when ownBadge is false, so equal values mean the state has
    // to be flipped.
    if (rankText->gameObject()->activeSelf() == ownBadge) rankText->gameObject()->SetActive(!ownBadge);
    if (!ownBadge) rankText->SetText(std::to_string(entry.rank));
  }
  // Both take league and rank from userClubInfo, not from the entry.
  SetLeagueArrow();
  SetCurrentPrize();
}

// Passes the claim result on to a hook; while none is set, this tab does nothing with it.
void UIMyClubTab::ShowWeeklyPrize(int32_t prize, int32_t prizeType, int32_t rank, int32_t division) {
  if (const auto& show = ClubPagesHooks::Get().showLeaguePrizes) show(prize, prizeType, rank, division);
}

// Runs on the chat manager's event and after club news. Pitch and list hold different members, so
// both have to be told.
void UIMyClubTab::OnUserOnlineChange() {
  if (const CorvellClubChatManager* chat = CorvellClubChatManager::Instance())
    Label(usersOnlineText, chat->GetOnlineUsersString());
  for (const auto& element : fieldPlayers)
    if (FieldPlayerElement* e = element.get()) e->UpdateOnlineStatus();
  if (UIPlayerFieldListAdapter* list = scrollerAdapter.get()) list->UpdateOnlineStatus();
}

// ---------------------------------------------------------------- buttons

void UIMyClubTab::Signal_InfoButtonReleased() {
  // The gate comes before the click sound, so a refused press neither sounds nor opens the panel.
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  UIClubInfoPanel* panel = dynamic != nullptr ? dynamic->Show<UIClubInfoPanel>() : nullptr;
  if (panel == nullptr) return;
  // The panel is handed a callback that may run after the tab has gone, so it captures a Ref and
  // tests it instead of holding a bare this.
  engine::Ref<UIMyClubTab> self(this);
  panel->SetupInformation(userClubInfo, true, false, [self] { if (self) self->RefreshAfterEdit(); }, "undefined");
}

void UIMyClubTab::Signal_InfoPrizeButtonReleased() {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  // userClubInfo is tested along with the hook because it is dereferenced for the call.
  if (const auto& show = ClubPagesHooks::Get().showPrizeInfo; show && userClubInfo) show(*userClubInfo);
}

// Shared by both invite buttons, which differ only in the flag handed to SetupTabs.
void UIMyClubTab::OpenInvites(bool openRequest) {
  if (!clubs_pages::InputAccepted()) return;
  clubs_pages::PlayClick();
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (UIClubInvitesPopup* popup = dynamic != nullptr ? dynamic->Show<UIClubInvitesPopup>() : nullptr)
    popup->SetupTabs(openRequest);
}

void UIMyClubTab::Signal_InviteFriendReleasedSmall() { OpenInvites(true); }
void UIMyClubTab::Signal_InviteFriendReleasedMain() { OpenInvites(false); }

ENGINE_REGISTER_TYPE(UIMyClubTab, UITab);
