/*
 * Fills one club search row from its entry and carries out the action behind each of its buttons.
 * Setup() settles the row's kind through KindOf(), and the kind decides the text, the background
 * and the button shown. A handler that waits for an answer first drops older subscriptions with
 * UnsubscribeAll(), then subscribes to the manager's events and records the club id with Sent().
 * The answer handlers go on only while Answering() holds, end the request with UnsubscribeAll(),
 * and then show a balloon, change the tab's list or pass the club on. UnsubscribeAll() clears the
 * recorded id, so Sent() has to come after it.
 */
#include "clubs/pages/UIClubItem.h"

#include "clubs/ClubInfo.h"
#include "clubs/ClubManager.h"
#include "clubs/CorvellClubManager.h"
#include "clubs/CorvellClubServerModule.h"
#include "clubs/CorvellClubsLogoData.h"
#include "clubs/UIClubLogo.h"
#include "clubs/pages/ClubPageTexts.h"
#include "clubs/pages/ClubPagesHooks.h"
#include "clubs/pages/UIClubsSearchTab.h"
#include "config/ConfigurationManager.h"
#include "core/GameUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "protocol/club_wrappers.pb.h"
#include "ui/shell/UIData.h"
#include "ui/widgets/UICustomBalloon.h"

namespace {

using Outcome = protocol::clubs_wrapper_response;

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

// rfind with position 0 can match only at the very start, so the rest of the text is not scanned:
// looking for "ab" in "xab" gives npos, hence false.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Names with the guest or player prefix come back whole, since a separator inside them is not to
// be cut at. Other names are cut by GameUtils at the configured separator; with no configuration
// or an empty separator the name stays as it is.
std::string SenderName(const std::string& from) {
  if (from.empty() || StartsWith(from, ServerConnection::kGuestPrefix) || StartsWith(from, ServerConnection::kPlayerPrefix))
    return from;
  ConfigurationManager* config = ConfigurationManager::Instance();
  const std::string separator = config != nullptr ? config->GetUsernameLimitCharacters() : std::string();
  return separator.empty() ? from : GameUtils::GetSubstringBeforeLastOcurrenceOf(from, separator);
}

}  // namespace

// clubItem, uiClubsSearchTab and type are not visited here: they belong to the current entry and
// are filled in by Setup().
void UIClubItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("clubLogo", clubLogo);
  v.Field("flag", flag);
  v.Field("clubName", clubName);
  v.Field("info", info);
  v.Field("defaultBg", defaultBg);
  v.Field("highlightedBg", highlightedBg);
  v.Field("acceptInviteGo", acceptInviteGo);
  v.Field("joinGo", joinGo);
  v.Field("requestJoinGo", requestJoinGo);
  v.Field("pendingJoinGo", pendingJoinGo);
  v.Field("errorBaloon", errorBaloon);
}

const engine::MessageTable& UIClubItem::Messages() const {
  // Built once, on the first call, and shared by the rows; the base class table is passed in so
  // that its messages stay reachable.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnAcceptInviteRelease", &UIClubItem::Signal_OnAcceptInviteRelease),
       engine::Message("Signal_OnDismissInvitationRelease", &UIClubItem::Signal_OnDismissInvitationRelease),
       engine::Message("Signal_OnJoinRelease", &UIClubItem::Signal_OnJoinRelease),
       engine::Message("Signal_OnRequestJoinRelease", &UIClubItem::Signal_OnRequestJoinRelease),
       engine::Message("Signal_OnDeleteApplicationRelease", &UIClubItem::Signal_OnDeleteApplicationRelease),
       engine::Message("Signal_OnClubInfo", &UIClubItem::Signal_OnClubInfo)});
  return table;
}

// The kind comes from the entry's runtime class, and the first match wins. A null entry fails each
// cast and ends as None, so callers need no check of their own.
UIClubItem::ClubItemType UIClubItem::KindOf(const RYClubs::ClubEntryItem* entry) {
  if (dynamic_cast<const RYClubs::ClubSearchItemInvite*>(entry) != nullptr) return ClubItemType::Invite;
  if (dynamic_cast<const RYClubs::ClubSearchItemPendingJoin*>(entry) != nullptr) return ClubItemType::PendingJoin;
  if (dynamic_cast<const RYClubs::ClubSearchItemJoin*>(entry) != nullptr) return ClubItemType::Join;
  if (dynamic_cast<const RYClubs::ClubSearchItemRequestJoin*>(entry) != nullptr) return ClubItemType::RequestJoin;
  return ClubItemType::None;
}

// Binds the row to an entry and redraws it. A null entry still drops the old requests and sets
// type to None, but returns before any visual is touched.
void UIClubItem::Setup(UIClubsSearchTab* tab, std::shared_ptr<RYClubs::ClubEntryItem> entry) {
  // A recycled row forgets the requests of its previous entry.
  UnsubscribeAll();
  uiClubsSearchTab = tab;
  clubItem = std::move(entry);
  type = KindOf(clubItem.get());
  if (clubItem == nullptr) return;
  engine::ui::Text* line = info.get();
  switch (type) {
    case ClubItemType::Invite:
      if (line != nullptr) {
        // The static cast relies on KindOf() having just found this very class by dynamic_cast;
        // type must not be set in another way before this switch.
        const auto* invite = static_cast<const RYClubs::ClubSearchItemInvite*>(clubItem.get());
        line->SetText(clubs_pages::Text("clubs_search_invite", clubs_pages::Shown(SenderName(invite->userFromName))));
      }
      break;
    case ClubItemType::PendingJoin:
      if (line != nullptr) line->SetText(clubs_pages::Text("clubs_search_join_request"));
      break;
    case ClubItemType::Join:
    case ClubItemType::RequestJoin: {
      const RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
      const int32_t max = manager != nullptr ? manager->MaxPlayerInClub() : 0;
      if (line != nullptr)
        line->SetText(clubs_pages::Text("clubs_search_members", std::to_string(clubItem->members), std::to_string(max)));
      break;
    }
    case ClubItemType::None:
      break;
  }
  Show(acceptInviteGo, type == ClubItemType::Invite);
  Show(joinGo, type == ClubItemType::Join);
  Show(requestJoinGo, type == ClubItemType::RequestJoin);
  Show(pendingJoinGo, type == ClubItemType::PendingJoin);
  // Entries the player already has a tie to, an invitation or a pending application, get the
  // highlighted background. The others, None included, get the default one, so exactly one of the
  // two is asked to show.
  const bool own = type == ClubItemType::Invite || type == ClubItemType::PendingJoin;
  Show(highlightedBg, own);
  Show(defaultBg, !own);
  if (engine::ui::Text* name = clubName.get()) name->SetText(clubs_pages::Shown(clubItem->name));
  if (RYClubs::UIClubLogo* logo = clubLogo.get()) logo->Setup(std::make_shared<CorvellClubsLogoData>(clubItem->logo), false);
  if (engine::ui::Image* image = flag.get()) {
    const bool hasCountry = !clubItem->countryCode.empty();
    // Set both ways because the row is reused: an entry without a country must hide the flag left
    // by the one before.
    image->gameObject()->SetActive(hasCountry);
    const UIData* data = UIData::Get();
    if (hasCountry && data != nullptr) image->SetSprite(data->GetCountryFlagSprite(clubItem->countryCode));
  }
  if (UICustomBalloon* balloon = errorBaloon.get()) balloon->SetBalloonState(false);
}

// Tells whether the player meets the club's winnings requirement. It answers true whenever the
// check cannot be made: the setting is off, there is no entry, or the manager or its requirements
// handler is absent.
bool UIClubItem::RequirementMet() const {
  const CorvellClubManager* game = CorvellClubManager::Get();
  const CorvellClubServerModule* module = game != nullptr ? game->GameServerModule() : nullptr;
  const bool enabled = module == nullptr || module->ClubSearchSettings().enable_winnings();
  if (!enabled || clubItem == nullptr) return true;
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  RYClubs::ClubRequirementsHandler* requirements = manager != nullptr ? manager->RequirementsHandler() : nullptr;
  if (requirements == nullptr) return true;
  const uint32_t required = clubItem->winnings_required;
  // The entry holds an unsigned value but the handler is given a signed one, so large values are
  // capped: 3000000000 becomes 2147483647, where a plain cast would give -1294967296 and turn a
  // high bar into a negative one.
  const int32_t value = required > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(required);
  return requirements->IsRequirementValid(std::vector<int32_t>{requirements->GetIDFromValue(value)});
}

void UIClubItem::ShowBalloon(const std::string& key) {
  lastBalloon_ = key;
  if (UICustomBalloon* balloon = errorBaloon.get()) balloon->Show(key, kBalloonSeconds);
}

// Only records the club, on the row and on the tab; the callers issue the request themselves. Call
// it after UnsubscribeAll(), which would wipe the id again.
void UIClubItem::Sent() {
  requestedClubId_ = clubItem != nullptr ? clubItem->id : std::string();
  if (UIClubsSearchTab* tab = uiClubsSearchTab.get()) tab->clubRequestInFlight = requestedClubId_;
}

// The tab holds a single id, so the latest request wins. If one row asks for club "a" and another
// then asks for "b", the tab holds "b" and the first row ignores what arrives. A row without a tab
// relies on its own id alone.
bool UIClubItem::Answering() const {
  const UIClubsSearchTab* tab = uiClubsSearchTab.get();
  return !requestedClubId_.empty() && (tab == nullptr || tab->clubRequestInFlight == requestedClubId_);
}

// Ends whatever request the row is waiting on. Token 0 means not subscribed, so calling this twice
// is harmless. Tokens and id are reset even when the manager is gone, and the empty id makes
// Answering() false.
void UIClubItem::UnsubscribeAll() {
  if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get()) {
    if (infoToken_ != 0) manager->onClubInfoReceived.Unsubscribe(infoToken_);
    if (acceptToken_ != 0) manager->onAcceptJoinInvitation.Unsubscribe(acceptToken_);
    if (joinToken_ != 0) manager->onJoinSuccessful.Unsubscribe(joinToken_);
    if (applyToken_ != 0) manager->onApplySuccessful.Unsubscribe(applyToken_);
    if (errorToken_ != 0) manager->onRequestError.Unsubscribe(errorToken_);
  }
  infoToken_ = acceptToken_ = joinToken_ = applyToken_ = errorToken_ = 0;
  requestedClubId_.clear();
}

// The subscribed lambdas capture this, so none may outlive the row; an event raised later would
// call into a destroyed object.
void UIClubItem::OnDestroy() { UnsubscribeAll(); }

void UIClubItem::Signal_OnAcceptInviteRelease() {
  if (!clubs_pages::InputAccepted() || clubItem == nullptr) return;
  clubs_pages::PlayClick();
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager == nullptr || manager->ServerModule() == nullptr) return;
  // Tested before UnsubscribeAll(), so a refusal for the region leaves an earlier request of this
  // row still waiting for its answer.
  if (!manager->IsRegionValid(clubItem->club_region_id)) {
    ShowBalloon("club_another_region");
    return;
  }
  UnsubscribeAll();
  // No error subscription is needed here: this event carries the error code along with the club.
  acceptToken_ = manager->onAcceptJoinInvitation.Subscribe(
      [this](const RYClubs::ClubInfo* club, int32_t code) { OnAcceptJoinInvitation(club, code); });
  Sent();
  manager->ServerModule()->RequestAcceptJoinInvitation(clubItem->id);
}

void UIClubItem::Signal_OnDismissInvitationRelease() {
  if (!clubs_pages::InputAccepted() || clubItem == nullptr) return;
  clubs_pages::PlayClick();
  // Copied up front so that the id given to the tab does not depend on clubItem staying unchanged
  // through the manager call.
  const std::string id = clubItem->id;
  if (const auto* invite = dynamic_cast<const RYClubs::ClubSearchItemInvite*>(clubItem.get())) {
    if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get()) manager->DismissInvitationOfUser(*invite);
  }
  if (UIClubsSearchTab* tab = uiClubsSearchTab.get()) tab->Remove(id);
}

// Common gate for joining and applying. A null result means nothing was recorded and the caller
// must stop; the player sees a balloon only when the requirement failed, not when the manager or
// server module is absent. On success the row is already marked as waiting.
RYClubs::ClubManager* UIClubItem::ManagerForRequest() {
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager == nullptr || manager->ServerModule() == nullptr) return nullptr;
  if (!RequirementMet()) {
    ShowBalloon("clubs_no_requirements");
    return nullptr;
  }
  UnsubscribeAll();
  Sent();
  return manager;
}

void UIClubItem::Signal_OnJoinRelease() {
  if (!clubs_pages::InputAccepted() || clubItem == nullptr) return;
  RYClubs::ClubManager* manager = ManagerForRequest();
  if (manager == nullptr) return;
  // A local of this handler, so the pointer handed to the request is valid only until the handler
  // returns.
  const CorvellClubsLogoData logo(clubItem->logo);
  manager->ServerModule()->RequestJoinClub(clubItem->id, &logo);
  joinToken_ = manager->onJoinSuccessful.Subscribe([this] { OnJoinSuccessful(); });
  errorToken_ = manager->onRequestError.Subscribe([this](int32_t code) { OnRequestError(code); });
}

void UIClubItem::Signal_OnRequestJoinRelease() {
  if (!clubs_pages::InputAccepted() || clubItem == nullptr) return;
  clubs_pages::PlayClick();
  RYClubs::ClubManager* manager = ManagerForRequest();
  if (manager == nullptr) return;
  const CorvellClubsLogoData logo(clubItem->logo);
  manager->ServerModule()->RequestApplyToClub(clubItem->id, &logo);
  applyToken_ = manager->onApplySuccessful.Subscribe([this] { OnApplySuccessful(); });
  errorToken_ = manager->onRequestError.Subscribe([this](int32_t code) { OnRequestError(code); });
}

void UIClubItem::Signal_OnDeleteApplicationRelease() {
  if (!clubs_pages::InputAccepted() || clubItem == nullptr) return;
  clubs_pages::PlayClick();
  const std::string id = clubItem->id;
  if (RYClubs::ClubManager* manager = RYClubs::ClubManager::Get()) manager->DeleteApplicationToClub(*clubItem);
  if (UIClubsSearchTab* tab = uiClubsSearchTab.get()) tab->RemoveApplication(id);
}

void UIClubItem::Signal_OnClubInfo() {
  if (!clubs_pages::InputAccepted() || clubItem == nullptr) return;
  clubs_pages::PlayClick();
  RYClubs::ClubManager* manager = RYClubs::ClubManager::Get();
  if (manager == nullptr || manager->ServerModule() == nullptr) return;
  UnsubscribeAll();
  errorToken_ = manager->onRequestError.Subscribe([this](int32_t code) { OnRequestError(code); });
  infoToken_ = manager->onClubInfoReceived.Subscribe([this](const RYClubs::ClubInfo& club) { OnClubInfoReceived(club); });
  Sent();
  manager->ServerModule()->RequestClubData(clubItem->id);
}

// Answer to an accepted invitation. The club may be null on failure, so its id is compared only
// when there is one; otherwise Answering() alone decides whether the answer is this row's.
void UIClubItem::OnAcceptJoinInvitation(const RYClubs::ClubInfo* club, int32_t errorCode) {
  if (!Answering() || (club != nullptr && club->Id != requestedClubId_)) return;
  // Taken before UnsubscribeAll() empties requestedClubId_; DismissLater() needs it below.
  const std::string id = requestedClubId_;
  UnsubscribeAll();
  // A club together with code -1 needs no balloon. The request has already been closed at this
  // point.
  if (club != nullptr && errorCode == -1) return;
  switch (errorCode) {
    case Outcome::ClubFull:
      ShowBalloon("clubs_join_full");
      break;
    case Outcome::ClubInfoNotAvailable:
      ShowBalloon("clubs_info_not_available");
      StartRoutine(DismissLater(id));
      break;
    case Outcome::ClubConditionsNotMet:
      ShowBalloon("clubs_no_requirements");
      break;
    default:
      break;
  }
}

// Takes the id by value because the coroutine outlives the call that started it; a reference to
// the caller's local would dangle once the wait begins.
engine::Routine UIClubItem::DismissLater(std::string clubId) {
  co_await engine::WaitForSeconds{kBalloonSeconds};
  // The row may have been given another entry during the wait, so the club and the kind are
  // checked again; otherwise an unrelated invitation could be dismissed.
  if (clubItem != nullptr && clubItem->id == clubId && type == ClubItemType::Invite) Signal_OnDismissInvitationRelease();
}

void UIClubItem::OnJoinSuccessful() {
  if (!Answering()) return;
  // UnsubscribeAll() clears requestedClubId_, so without this copy the tab would be asked to
  // remove an empty id.
  const std::string id = requestedClubId_;
  UnsubscribeAll();
  if (UIClubsSearchTab* tab = uiClubsSearchTab.get()) tab->Remove(id);
}

void UIClubItem::OnApplySuccessful() {
  if (!Answering()) return;
  const std::string id = requestedClubId_;
  UnsubscribeAll();
  if (UIClubsSearchTab* tab = uiClubsSearchTab.get()) tab->Remove(id);
}

// Shared by joining, applying and asking for information. The event brings only a code and no
// club, so Answering() is the one test of whose error it is. Codes without a case close the
// request silently.
void UIClubItem::OnRequestError(int32_t errorCode) {
  if (!Answering()) return;
  UnsubscribeAll();
  switch (errorCode) {
    case Outcome::ClubFull:
      ShowBalloon("clubs_join_full");
      break;
    case Outcome::ClubInfoNotAvailable:
      ShowBalloon("clubs_info_not_available");
      break;
    case Outcome::ClubConditionsNotMet:
      ShowBalloon("clubs_no_requirements");
      break;
    case Outcome::CooledDown:
      ShowBalloon("clubs_cooled_down");
      break;
    default:
      break;
  }
}

void UIClubItem::OnClubInfoReceived(const RYClubs::ClubInfo& club) {
  if (!Answering() || club.Id != requestedClubId_) return;
  UnsubscribeAll();
  // The region comes from the row's entry and is passed beside the club; it is empty if the row
  // has no entry.
  const std::string region = clubItem != nullptr ? clubItem->club_region_id : std::string();
  if (const auto& show = ClubPagesHooks::Get().showClubInfo) show(club, region);
}

ENGINE_REGISTER_TYPE(UIClubItem, engine::Component);
