// The matchmaking page's cards: the two players' names, levels and badges,
// the fee layout, the tier card (retried while its images are missing), the
// club blocks and the stadium badge.

#include <algorithm>
#include <sstream>

#include "config/records/CareerChapterUiData.h"
#include "career/core/CareerManager.h"
#include "config/records/CareerStageData.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "engine/Debug.h"
#include "config/records/TierData.h"
#include "engine/render/Sprite.h"
#include "events/SpecialEventsManager.h"
#include "events/ActiveEventState.h"
#include "events/panels/UISpecialEventProgressPanel.h"
#include "events/panels/UISpecialEventProgressPanelVip.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "ui/shell/UIBackgroundController.h"
#include "match_ui/UIMatchMakingPage.h"
#include "match_ui/pause/UIMatchSharedElements.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "protocol/lifecycle.pb.h"
#include "ui/shell/EventLogo.h"
#include "ui/shell/UIData.h"

namespace {

// The state is compared first, so an object already in the wanted state gets no redundant
// SetActive call.
void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.get(); g != nullptr && g->activeSelf() != shown) g->SetActive(shown);
}

void Place(const engine::Ref<engine::Transform>& t, engine::Vector3 at) {
  if (engine::Transform* transform = t.get()) transform->SetLocalPosition(at);
}

void FontSize(const engine::Ref<engine::ui::Text>& text, int32_t size) {
  if (engine::ui::Text* t = text.get()) t->SetFontSize(size);
}

void Tint(const engine::Ref<engine::ui::Image>& image, engine::Color color) {
  if (engine::ui::Image* i = image.get()) i->SetColor(color);
}

// Just the height changes; x and z are read back and kept, so a block stays in its column.
void SetHeight(const engine::Ref<engine::GameObject>& go, float y) {
  engine::GameObject* g = go.get();
  if (g == nullptr) return;
  engine::Vector3 at = g->transform()->localPosition();
  at.y = y;
  g->transform()->SetLocalPosition(at);
}

// A true result also guarantees that the game manager and its current stage data exist.
// InCareerSingleStage, SetupCareerCard and UsesStatsLayout read the stage without a check of their
// own and rely on this.
bool InCareer() {
  const GameManager* game = GameManager::Instance();
  return GameManager::isInCareerMode && game != nullptr && game->CurrentCareerStageData != nullptr;
}

bool InCareerSingleStage() {
  return InCareer() && GameManager::Instance()->CurrentCareerStageData->stageType == Rerora::CareerStageTypes::single;
}

bool HasActiveEvent() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  return events != nullptr && events->HasActiveEvent();
}

// Both are needed: an event may be running while the player queues for an ordinary tier, and the
// mode flag may be set with no active event.
bool InEventWithActiveEvent() { return GameManager::isInSpecialEventMode && HasActiveEvent(); }

// With no hook the default state has the clubs locked, which hides both blocks.
UIMatchMakingPage::ClubsState Clubs() {
  const auto& hook = UIMatchMakingPage::hooks().clubs;
  return hook ? hook() : UIMatchMakingPage::ClubsState{};
}

// A club block: the logo composed into its view and the name, shown.
void ShowClub(const engine::Ref<engine::GameObject>& block, const engine::Ref<engine::GameObject>& logoView,
              const engine::Ref<engine::ui::Text>& name, const UIMatchMakingPage::ClubCard& club) {
  // Without a composer or a logo view the block still appears, with its name alone being updated.
  if (const auto& compose = UIMatchMakingPage::hooks().clubLogo; compose && logoView) compose(logoView.get(), club.logoData);
  if (engine::ui::Text* t = name.get()) t->SetText(club.name);
  Show(block, true);
}

}  // namespace

// The last underscore and what follows it are dropped: "Ana_Maria_77" becomes "Ana_Maria".
// "Guest_12" is returned whole because of its prefix.
std::string UIMatchMakingPage::CardName(const std::string& displayName) {
  // The connection's generated names keep their number.
  if (displayName.rfind("Guest", 0) == 0 || displayName.rfind("Player", 0) == 0) return displayName;
  const size_t cut = displayName.rfind('_');
  // A name such as "_77" would be cut down to nothing, so an underscore in first place does not
  // count.
  if (cut == std::string::npos || cut == 0) return displayName;
  return displayName.substr(0, cut);
}

// The step lies between 9999, which still gets size 50, and 10000, which gets 32, so that a fifth
// digit fits.
int32_t UIMatchMakingPage::FeeFontSize(int64_t fee) { return fee > 9999 ? 32 : 50; }

// Entries are split at commas, and unknown ones are dropped while the order and repeats stay:
// "item, foo,ok" gives "item" then "ok". A list with no known entry gives an empty order, not the
// default one, and so no badge.
std::vector<std::string> UIMatchMakingPage::BadgeOrder(const std::string& configured) {
  static const std::vector<std::string> kDefault = {"ok", "trail", "item"};
  if (configured.empty() || configured == "none") return kDefault;
  std::vector<std::string> order;
  std::stringstream in(configured);
  for (std::string entry; std::getline(in, entry, ',');) {
    // For an entry of blanks alone the first erase empties it; the search in the next line then
    // finds nothing and its result plus one wraps to 0, so the second erase has nothing to remove.
    entry.erase(0, entry.find_first_not_of(' '));
    entry.erase(entry.find_last_not_of(' ') + 1);
    if (std::find(kDefault.begin(), kDefault.end(), entry) != kDefault.end()) order.push_back(entry);
  }
  return order;
}

// The badge is the first entry of the configured order that yields a sprite. With none, or with no
// hook, the badge is hidden.
void UIMatchMakingPage::SetupBadge(bool opponent, const engine::Ref<engine::ui::Image>& logo) {
  engine::ui::Image* image = logo.get();
  if (image == nullptr) return;
  // The parent is switched instead of the image, so whatever else sits under it appears and goes
  // together with the logo.
  engine::Transform* holder = image->transform()->parent();
  const ConfigurationManager* config = ConfigurationManager::Instance();
  const std::string configured = config != nullptr ? config->GetGeneralParameter("customBadgePriority", "ok,trail,item")
                                                   : std::string("ok,trail,item");
  std::shared_ptr<engine::Sprite> sprite;
  if (hooks().badgeSprite)
    for (const std::string& entry : BadgeOrder(configured)) {
      // For the order "ok,trail,item", a missing "ok" sprite with a present "trail" one ends the
      // search at "trail", and "item" is not asked for.
      sprite = hooks().badgeSprite(opponent, entry);
      if (sprite) break;
    }
  if (holder != nullptr) holder->gameObject()->SetActive(sprite != nullptr);
  if (!sprite) return;
  image->SetSprite(sprite);
  // This must follow SetSprite, since the native size is taken from the sprite now on the image.
  image->SetNativeSize();
}

void UIMatchMakingPage::SetupPlayerBadgeLogo() { SetupBadge(false, badgeLogoPlayer); }
void UIMatchMakingPage::SetupOpponentBadgeLogo() { SetupBadge(true, badgeLogoOpponent); }

void UIMatchMakingPage::SetupOpponentName(const std::string& value) {
  if (engine::ui::Text* t = tfOpponentName.get()) t->SetText(CardName(value));
}

// The id goes to the hook so that it can tell whose level to replace; without a hook the real
// level is shown.
void UIMatchMakingPage::SetupOpponentLevel(const std::string& id, int32_t level) {
  const int32_t shown = hooks().visibleLevel ? hooks().visibleLevel(id, level) : level;
  if (engine::ui::Text* t = tfOpponentLevel.get()) t->SetText(std::to_string(shown));
}

void UIMatchMakingPage::SetupLevelVisibility(bool visibility) {
  Show(PlayerStar, visibility);
  Show(OpponentStar, visibility);
}

// The same A/B test as in UsesStatsLayout decides: groups A and C stack icon and value at heights
// 30 and -30, and other groups, or none, set them side by side.
void UIMatchMakingPage::SetupFeeLayout(int64_t fee) {
  const std::string group = hooks().abGroup ? hooks().abGroup("stats_in_mm") : std::string();
  if (group == "A" || group == "C") {
    // The icons sit above their values.
    Place(feePlayerCoinsTransform, {0, 30, 0});
    Place(feeOpponentCoinsTransform, {0, 30, 0});
    Place(feePlayerCoinsValue, {0, -30, 0});
    Place(feeOpponentCoinsValue, {0, -30, 0});
  } else {
    // The two sides mirror each other: the player's icon at -30 has its value at 70, and the
    // opponent's icon at 30 has its value at -70.
    Place(feePlayerCoinsTransform, {-30, 0, 0});
    Place(feeOpponentCoinsTransform, {30, 0, 0});
    Place(feePlayerCoinsValue, {70, 0, 0});
    Place(feeOpponentCoinsValue, {-70, 0, 0});
  }
  // Both texts take their size from the same fee, so the two sides match.
  FontSize(tfPlayerFee, FeeFontSize(fee));
  FontSize(tfOpponentFee, FeeFontSize(fee));
}

// Picks one of three cards and plans the next try. Career comes before the event, so a career
// stage shows its chapter even while an event is active.
void UIMatchMakingPage::SetupTierLogo() {
  if (InCareer()) {
    imagesReady = SetupCareerCard();
  } else if (InEventWithActiveEvent()) {
    imagesReady = SetupEventCard();
  } else {
    // Unlike the other two, this one sets imagesReady itself.
    SetupTierCard();
  }
  imagesReadyTime = TimeManager::time();
  // A card complete at the first try leaves -1, which stops UpdateCards. One still incomplete at
  // time 12 is tried again from 12.2 on.
  imagesRetryAt = imagesReady ? -1 : TimeManager::time() + kImagesRetry;
}

// Needs InCareer to hold, as the current stage is read without a check. It returns false while the
// chapter data, the stadium configuration or its flag texture is missing, and SetupTierLogo then
// tries again.
bool UIMatchMakingPage::SetupCareerCard() {
  if (engine::ui::Image* logo = tierImageName.get()) logo->gameObject()->SetActive(false);
  engine::ui::RawImage* flag = tierImageCareer.get();
  if (flag == nullptr) return false;
  // This child marks a single-player stage and is set before the flag is looked up, so it is right
  // even when the texture comes later.
  if (engine::Transform* child = flag->transform()->Find("flag")) {
    const bool single = InCareerSingleStage();
    if (child->gameObject()->activeSelf() != single) child->gameObject()->SetActive(single);
  }
  // The old texture is cleared first; otherwise the flag of an earlier chapter would pass the
  // check below as found.
  flag->SetTexture(nullptr);
  const CareerManager* career = CareerManager::Instance();
  const int32_t chapter = GameManager::Instance()->CurrentCareerStageData->chapterID;
  const std::shared_ptr<CareerChapterUiData> chapterUi = career != nullptr ? career->GetChapterUIData(chapter) : nullptr;
  if (chapterUi) {
    const StadiumPersonalization* stadiums = StadiumPersonalization::Get();
    const auto configuration = stadiums != nullptr ? stadiums->GetStadiumConfiguration(chapterUi->configurationId) : nullptr;
    if (configuration && configuration->smallFlagTexture) {
      flag->SetTexture(configuration->smallFlagTexture);
      // The texture may hold more than this flag, so the part to show comes with it from the same
      // configuration.
      flag->SetUvRect(configuration->flagUiUv);
    }
  }
  const bool found = flag->texture() != nullptr;
  flag->gameObject()->SetActive(found);
  if (found) {
    // As the texture was cleared above, a found flag means that chapterUi was there, so it is read
    // here without another check.
    Tint(tierImageBgLeft, chapterUi->tierLogoColor);
    Tint(tierImageBgRight, chapterUi->tierLogoColor);
  }
  return found;
}

// Only missing event data makes this return false and be tried again. A missing effect or logo
// does not hold the card back.
bool UIMatchMakingPage::SetupEventCard() {
  const std::optional<EventCard> event = hooks().eventCard ? hooks().eventCard() : std::nullopt;
  if (!event) return false;
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  const std::shared_ptr<ActiveEventState> active = events != nullptr ? events->GetActiveEvent(false) : nullptr;
  // A missing event or tag becomes an empty string, so the logo choice below still runs.
  const std::string tag =
      active != nullptr && active->thisEvent != nullptr ? active->thisEvent->customEventTag.value_or("") : "";
  // A copy made by an earlier call is kept, so setting up the card again does not stack a second
  // effect on the placeholder.
  if (!eventParticleEffect && particleEventPlaceholder && !event->uiEffect.empty()) {
    if (const auto effect = engine::Template::Load(event->uiEffect)) {
      if (engine::GameObject* made = engine::Instantiate(effect, particleEventPlaceholder.get())) {
        eventParticleEffect = made;
        made->SetActive(true);
      }
    } else {
      engine::Debug::LogWarning("UIMatchMakingPage: the event's effect " + event->uiEffect + " is not packaged");
    }
  }
  const std::shared_ptr<engine::Sprite> logo = EventLogoForTag(tag, event->logo, wcSprite);
  if (engine::ui::Image* image = eventImageLogo.get()) {
    if (logo) image->SetSprite(logo);
    // Without a logo the image is hidden, so the sprite it held before does not show for this
    // event.
    image->gameObject()->SetActive(logo != nullptr);
  }
  Tint(eventImageBgLeft, event->logoBgColor);
  Tint(eventImageBgRight, event->logoBgColor);
  if (UIMatchSharedElements* shared = matchSharedElements.get(); shared != nullptr && events != nullptr)
    shared->SetupEventStageName(events->MustShowCurrentStageInMatchMaking(), events->GetCurrentStageLocalizedName());
  return true;
}

// The card of an ordinary tier. It is ready once the tier's logo is in the image cache; until then
// the logo image is hidden and SetupTierLogo plans another try.
void UIMatchMakingPage::SetupTierCard() {
  // Without tier data the logo is looked up under id 0.
  const int32_t tierId = tierData ? tierData->id : 0;
  std::shared_ptr<engine::Sprite> logo = hooks().tierLogo ? hooks().tierLogo(tierId) : nullptr;
  if (engine::ui::Image* image = tierImageName.get()) {
    image->gameObject()->SetActive(logo != nullptr);
    if (logo) image->SetSprite(logo);
  }
  // A career match may have left its flag showing on the same page.
  if (engine::ui::RawImage* flag = tierImageCareer.get()) flag->gameObject()->SetActive(false);
  // The backgrounds change colour together with the logo; until it comes they keep the colour they
  // had.
  if (logo && tierData) {
    Tint(tierImageBgLeft, tierData->titleBackgroundColor);
    Tint(tierImageBgRight, tierData->titleBackgroundColor);
  }
  imagesReady = logo != nullptr;
}

// Switches the page between the tier card and the event card and moves the club blocks to suit.
// Outside an event it also clears away the progress panel and leaves before the background and the
// lives are touched.
void UIMatchMakingPage::SetupEventLayout() {
  const bool event = InEventWithActiveEvent();
  Show(tierPanelRoot, !event);
  Show(tierPanelForEventsRoot, event);
  SetHeight(clubLogoPlayerGO, event ? yOffsetEvents : yOffsetStandard);
  SetHeight(clubLogoOpponentGO, event ? yOffsetEvents : yOffsetStandard);
  SpecialEventsManager* events = event ? SpecialEventsManager::Instance() : nullptr;
  // Reached with null when the match is not an event one, as InEventWithActiveEvent has already
  // required the manager.
  if (events == nullptr) {
    DestroyEventProgressPanel();
    return;
  }
  // A cup shows its bracket elsewhere; other events show where the player stands.
  if (!events->ActiveEventIsKnockoutCup()) ShowEventProgressPanel();
  // The background is shared with other pages, so both cases set it: without the pass the standard
  // material replaces one left by a VIP event.
  if (UIBackgroundController* background = UIBackgroundController::Instance()) {
    const std::shared_ptr<ActiveEventState> active = events->GetActiveEvent(false);
    if (active != nullptr && events->HasVipPass(active->thisEventId)) {
      background->SetVipTournamentMaterial();
    } else {
      background->SetStandardMaterial();
    }
  }
  // The lives the player enters with: the badge offers a retry after the match when they are all spent.
  events->SaveRemainingLifes();
}

// Reuses the panel when the active event needs the same template, and otherwise replaces it. Both
// ways end in the same placing and Setup call.
void UIMatchMakingPage::ShowEventProgressPanel() {
  engine::GameObject* container = progressPanelContainer.get();
  const std::string name = UISpecialEventProgressPanel::TemplateForActiveEvent();
  const auto original = engine::Template::Load(name);
  // Checked before anything changes: with no container or no packaged template the present panel
  // is neither cleared nor destroyed.
  if (container == nullptr || original == nullptr) return;
  engine::GameObject* panel = specialEventProgress.get();
  // A panel of another template cannot be refilled for this event, so the name it was made from is
  // compared as well.
  if (panel != nullptr && progressPanelTemplate == name) {
    // The same kind of panel from the last queue: emptied and filled again.
    if (auto* same = panel->GetComponent<UISpecialEventProgressPanel>()) same->ClearUIItems();
  } else {
    DestroyEventProgressPanel();
    panel = engine::Instantiate(original, container);
    if (panel == nullptr) return;
    std::string panelName = panel->name();
    // Instantiate adds "(Clone)" to the name; "Panel(Clone)" goes back to "Panel", the name of its
    // template.
    if (const size_t clone = panelName.rfind("(Clone)"); clone != std::string::npos) panelName.erase(clone);
    panel->SetName(panelName);
    // The panel and its template name are stored together, since the reuse check above reads them
    // as a pair.
    specialEventProgress = panel;
    progressPanelTemplate = name;
  }
  if (auto* rect = panel->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0, 0});
  // Runs after the old items were cleared, so a reused panel is not filled twice.
  if (auto* progress = panel->GetComponent<UISpecialEventProgressPanel>()) progress->Setup(false, false);
  // The VIP component is optional; its matchmaking form is applied on top of the general setup.
  if (auto* vip = panel->GetComponent<UISpecialEventProgressPanelVip>()) vip->SetForMatchmaking();
}

// Resetting the reference is what makes the next ShowEventProgressPanel build a new panel, even
// though progressPanelTemplate keeps the old name.
void UIMatchMakingPage::DestroyEventProgressPanel() {
  if (engine::GameObject* panel = specialEventProgress.get()) engine::Object::Destroy(panel);
  specialEventProgress.Reset();
}

// Runs before an opponent is known, so it also hides the opponent's block, which may still show
// the club from the last match. The player's own block needs the clubs open, logos allowed in
// matchmaking and a club to show.
void UIMatchMakingPage::SetupPlayerClub() {
  Show(clubLogoOpponentGO, false);
  const ClubsState clubs = Clubs();
  if (clubs.unlocked && clubs.logoInMatchmaking && clubs.userClub) {
    ShowClub(clubLogoPlayerGO, clubLogoPlayer, textClubNamePlayer, *clubs.userClub);
  } else {
    Show(clubLogoPlayerGO, false);
  }
}

void UIMatchMakingPage::SetupOpponentClub(const protocol::game_starting& data) {
  const ClubsState clubs = Clubs();
  // The same conditions as for the player's block, with the club taken from the pairing message,
  // and one more: a career match does not show the opponent's club.
  if (clubs.unlocked && !InCareer() && clubs.logoInMatchmaking && data.has_opponent_club()) {
    ShowClub(clubLogoOpponentGO, clubLogoOpponent, textClubNameOpponent,
             ClubCard{data.opponent_club().avatar_id(), data.opponent_club().name()});
  } else {
    Show(clubLogoOpponentGO, false);
  }
}

// True for groups A and C, except in career stages that are not of the multi type. Without the A/B
// hook the group is empty and the plain layout is used.
bool UIMatchMakingPage::UsesStatsLayout() const {
  const std::string group = hooks().abGroup ? hooks().abGroup("stats_in_mm") : std::string();
  if (group != "A" && group != "C") return false;
  // The stage is read only when InCareer holds, which guarantees that it exists.
  return !InCareer() || GameManager::Instance()->CurrentCareerStageData->stageType == Rerora::CareerStageTypes::multi;
}

// The two jackpot views exclude each other, so exactly one is asked to show whichever group the
// player is in.
void UIMatchMakingPage::SetupStatsGroups() {
  const bool stats = UsesStatsLayout();
  Show(statsGO, stats);
  Show(jackPotWithStats, stats);
  Show(jackPot, !stats);
}

// ---------------------------------------------------------------- the special-stadium badge

void UIMatchMakingPage::SetupStadiumBadge(bool /*animateEntrance*/) {
  EventCustomVisualHandler* handler = EventCustomVisualHandler::Get();
  // The package is looked up for "Stage_02" alone, although StadiumBadgeMayShow later asks about
  // two stages.
  const std::string package = handler != nullptr ? handler->GetCustomStadiumUIPackage("Stage_02") : std::string();
  if (handler == nullptr || !handler->IsCustomStadiumActive() || package.empty()) {
    SetStadiumBadgeActive(false);
    return;
  }
  // The sprite may not be in memory yet; then the badge is hidden and the page subscribes to the
  // package, and OnNewBadgesBundleDataLoaded runs this method again.
  const std::shared_ptr<engine::Sprite> sprite = handler->GetSpriteFromBadgesHandler(package, "MatchmakingLogo");
  SetStadiumBadgeActive(sprite != nullptr && handler->Flag());
  if (sprite) {
    if (engine::ui::Image* logo = specialStadiumLogo.get()) logo->SetSprite(sprite);
    return;
  }
  // Already waiting for this package, so a repeated call must not subscribe a second time.
  if (badgePackage_ == package) return;
  // The page waits on one package at a time: the subscription to the former one ends before
  // badgePackage_ takes the new name, as that name is needed to unsubscribe.
  UnsubscribeBadges();
  handler->Subscribe(this, {package});
  badgePackage_ = package;
}

void UIMatchMakingPage::OnNewBadgesBundleDataLoaded(const std::string& bundleName,
                                                    const std::shared_ptr<StadiumBadgesHandler>& /*data*/) {
  // One arrival ends the subscription. The data passed in is not used; the setup below asks the
  // handler for the sprite again.
  if (EventCustomVisualHandler* handler = EventCustomVisualHandler::Get()) handler->Unsubscribe(this, {bundleName});
  if (badgePackage_ == bundleName) badgePackage_.clear();
  SetupStadiumBadge(true);
}

// Does nothing when no package is awaited. The name is cleared even if the handler is gone, so the
// page no longer counts as waiting.
void UIMatchMakingPage::UnsubscribeBadges() {
  if (badgePackage_.empty()) return;
  if (EventCustomVisualHandler* handler = EventCustomVisualHandler::Get()) handler->Unsubscribe(this, {badgePackage_});
  badgePackage_.clear();
}

// The caller's wish is just one condition; the stadium's own rules can still keep the badge
// hidden.
void UIMatchMakingPage::SetStadiumBadgeActive(bool active) { Show(specialStadiumBadge, StadiumBadgeMayShow(active)); }

// Needs a custom stadium with time left, no career mode, and both stages below playable with their
// overrides. One refusal hides the badge.
bool UIMatchMakingPage::StadiumBadgeMayShow(bool active) {
  const EventCustomVisualHandler* handler = EventCustomVisualHandler::Get();
  bool shown = active && !GameManager::isInCareerMode && handler != nullptr && handler->IsCustomStadiumActive() &&
               handler->GetSecondsLeft() > 0;
  for (const char* stage : {"Stage_02", "Stage_03"}) {
    // Once shown is false the handler is not touched, which also covers a null handler, since that
    // made shown false above.
    shown = shown && handler->CanPlayInStage(handler->ComputeStageOverrides(stage, true));
  }
  return shown;
}

// Called with the current game time. A negative imagesRetryAt means that no try is planned;
// otherwise SetupTierLogo runs once the time is reached and plans the next try itself, which
// spaces the tries by kImagesRetry instead of one a frame.
void UIMatchMakingPage::UpdateCards(float now) {
  if (!imagesReady && imagesRetryAt >= 0 && now >= imagesRetryAt) SetupTierLogo();
}
