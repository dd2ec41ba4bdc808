/*
 * Runs the page on which the player challenges a friend in one of two modes. Callers leave the
 * friend and the way back in statics; the page's enter signal then settles the mode, lays out the
 * buttons, shows both people and fills the tier scroller. The chosen mode is kept on GameManager,
 * not here, so the layout and the scroller are refreshed after it is written there. The page is
 * left either at once through ChangeTo, or through pageToGo, which Update acts on when the exit
 * animation has arrived.
 */
#include "career/tiers/UIChallengeTiersPage.h"

#include "career/tiers/UIStadiumButton.h"
#include "career/tiers/UITierItem.h"
#include "career/tiers/UITiersScroller.h"
#include "config/ConfigurationManager.h"
#include "config/ReroraABTests.h"
#include "controller/GameManager.h"
#include "core/GameUtils.h"
#include "core/state/AppStateManager.h"
#include "downloads/SpriteCacheManager.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "social/pages/UIPlayWithFriendsPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIBackgroundController.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/ButtonStateSwapper.h"
#include "ui/widgets/ScrollerController.h"

ENGINE_REGISTER_TYPE(UIChallengeTiersPage, engine::Component);

namespace {

using Kind = GameManager::GameplayTypes;

// One reference shared by all instances: Signal_OnShow sets it, the exit handler from Awake clears
// it, and Current reads it.
engine::Ref<UIChallengeTiersPage>& Shown() {
  static engine::Ref<UIChallengeTiersPage> page;
  return page;
}

bool InGroup(const std::string& test, const std::string& group) {
  // Without the test service nobody is in a group, so the page behaves as if no test were running.
  const ReroraABTests* tests = ReroraABTests::Instance();
  return tests != nullptr && tests->IsInGroupsForAbTest(test, {group});
}

// Has a side effect: an accepted press plays the click, so call it once for each press and only
// when the press will be acted on.
bool Accept() {
  if (!UIRoot::IsInputValid()) return false;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  return true;
}

std::shared_ptr<engine::Sprite> DefaultAvatar() {
  const UIData* data = UIData::Get();
  return data != nullptr ? data->DefaultAvatarSprite : nullptr;
}

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.get()) t->SetText(value);
}

void PutSprite(const engine::Ref<engine::ui::Image>& image, const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::ui::Image* i = image.get()) i->SetSprite(sprite);
}

void ChangeTo(const std::string& page) {
  // The game controller hears of the change before the page manager carries it out.
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(page, false);
  UIManager::GoToPage(page);
}

// Searching backwards from position 0 can only match at the very start, so the rest of a long text
// is never scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

int32_t UIChallengeTiersPage::PageExitId() {
  // The name includes the layer because Update compares this hash with the animator's
  // fullPathHash; renaming the layer or the state in the animator would keep Update waiting.
  return engine::Animator::StringToHash("Base Layer.TiersPageStart");
}

void UIChallengeTiersPage::ShowForFriend(const protocol::friend_info& friendInfo, const std::string& from) {
  // Both statics must be written before the page changes, because Signal_OnShow reads the friend
  // while the page is being entered. They keep their values after the page is left, until the next
  // caller overwrites them.
  ChallengingFriendInfo = friendInfo;
  backTo = from;
  ChangeTo("ChallengeTiersPage");
}

UIChallengeTiersPage::Hooks& UIChallengeTiersPage::hooks() {
  static Hooks h;
  return h;
}

UIChallengeTiersPage* UIChallengeTiersPage::Current() { return Shown().get(); }

void UIChallengeTiersPage::ReturnToCaller() {
  // The base page is opened first and the caller's page after it, so the friends page or the
  // leaderboard comes up with the career or main page already entered. Either career flag is
  // enough to choose "Career3DPage".
  ChangeTo(GameManager::isInCareerMode || GameManager::wasInCareerModeBefore ? "Career3DPage" : "MainPage");
  if (backTo == "PlayWithFriendsPage") {
    // The section is requested before the page opens, so that it is in place when the friends page
    // is entered.
    UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::playSection;
    ChangeTo("PlayWithFriendsPage");
  } else if (backTo == "LeaderboardPopup") {
    if (hooks().backToLeaderboard) hooks().backToLeaderboard();
  }
}

void UIChallengeTiersPage::Awake() {
  // The resting positions are recorded once, before ApplyModeLayout moves anything. It always
  // offsets from these and not from the current position, so showing the page repeatedly doesn't
  // push the scroller further up each time.
  if (engine::GameObject* scroller = tiersScroller ? tiersScroller->gameObject() : nullptr)
    tiersScrollerDefaultLocalPos = scroller->transform()->localPosition();
  if (engine::GameObject* button = stadiumButton ? stadiumButton->gameObject() : nullptr)
    stadiumButtonDefaultLocalPos = button->transform()->localPosition();
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { Signal_OnShow(entered); });
    exitToken_ = page->onExit.Subscribe([this](UIPage* left) {
      // Cleared only while it still points to this page, so a late exit can't wipe out another
      // instance that has been shown since.
      if (Shown().get() == this) Shown() = engine::Ref<UIChallengeTiersPage>();
      Signal_OnHide(left);
    });
  }
}

void UIChallengeTiersPage::OnDestroy() {
  *alive_ = false;
  // Both handlers capture this, so they must be off the page's events before this component is
  // gone.
  if (UIPage* page = page_.get()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
}

void UIChallengeTiersPage::SetCoveredElementsShown(bool shown) {
  for (const auto& element : disactivablesElements) {
    if (engine::GameObject* go = element.get()) go->SetActive(shown);
  }
}

void UIChallengeTiersPage::Signal_OnShow(UIPage* /*page*/) {
  // Set first, so that code reached from the rest of this method already finds the page through
  // Current.
  Shown() = engine::Ref<UIChallengeTiersPage>(this);
  auto* states = StateManagement::AppStateManager::GetOrCreate(true);
  if (states != nullptr) states->ChangeState(StateManagement::State::ChallengeTiersPage, std::nullopt);
  if (UIBackgroundController* background = UIBackgroundController::Instance()) background->ResumeRendering();

  SetText(tfTitle, LocalizationManager::Localized("tiers_challenge_title"));
  SetText(attackerDefenderLabel, LocalizationManager::Localized("tiers_challenge_freekicks"));
  SetText(shootingRaceLabel, LocalizationManager::Localized("tiers_challenge_shootout"));
  ShowPlayer();
  // Undoes a hide by OnShopPopupAppeared in case the page was left before the shop popup was taken
  // away.
  SetCoveredElementsShown(true);

  GameManager* game = GameManager::Instance();
  const ConfigurationManager* config = ConfigurationManager::Get();
  const bool noRace = InGroup("sr_removal", "C");
  // Group B hides nothing but holds back players below the unlock level: with an unlock at 5,
  // level 4 is put on Penaltykick and level 5 keeps its mode. Missing player data counts as level
  // 0. Group C takes precedence, as it drops the race for everyone.
  if (game != nullptr && !noRace && InGroup("sr_removal", "B") && config != nullptr) {
    const int32_t unlock = config->GetGeneralParameter("shootingRaceLevelUnlock", -1, false);
    const PlayerData* player = PlayerData::Instance();
    const int32_t level = player != nullptr ? player->userData.level() : 0;
    if (level < unlock) game->SetGameplayTypeForOffgameChallenge(Kind::Penaltykick);
  }
  if (game != nullptr && noRace) game->SetGameplayTypeForOffgameChallenge(Kind::Penaltykick);
  // Must follow the forced mode changes above, since the layout reads the mode back from the game
  // controller to mark the selected button.
  ApplyModeLayout(noRace);

  // Read again after those changes, so the state name, the off-game mode and the scroller all go
  // by the final mode. Penaltykick is the kind behind the free kicks button, TargetRace the one
  // behind the shooting race.
  const Kind mode = game != nullptr ? game->GameplayTypeForOffgameChallenge() : Kind::Penaltykick;
  if (states != nullptr) states->ChangeMinorState(mode == Kind::TargetRace ? "ShootingRace" : "FreeKicks");

  if (ChallengingFriendInfo) ShowFriend(*ChallengingFriendInfo);

  if (game != nullptr) game->SetGameplayTypeForOffgame(mode);
  if (UITiersScroller* scroller = tiersScroller.get()) {
    scroller->gameObject()->SetActive(true);
    if (config != nullptr) scroller->InitScroller(config->tiersData, false);
  }

  if (engine::Animator* animator = anim.get()) {
    animator->Play("TiersPageEnter", 0, 1.0f);
    animator->SetBool("entering", true);
  }
  // A destination left from an earlier visit would make Update leave the page again, and would
  // make GoToPageInternal ignore new requests.
  pageToGo.clear();
  if (UIStadiumButton* button = stadiumButton.get()) button->ActivateIfEventIsUp(true, false);
}

void UIChallengeTiersPage::ShowPlayer() {
  const PlayerData* player = PlayerData::Instance();
  // The name and level wait for dataPlayerReady, while the picture below depends on its own
  // avatarReceived flag; one can be real while the other is still a placeholder.
  if (player != nullptr && player->dataPlayerReady) {
    SetText(tfUserName, player->userData.diplay_name);
    SetText(tfUserLevel, std::to_string(player->userData.level()));
  } else {
    SetText(tfUserName, "---");
    SetText(tfUserLevel, "-");
  }
  SetupAvatarImage(player != nullptr && player->avatarReceived && player->userData.avatar ? player->userData.avatar
                                                                                          : DefaultAvatar());
}

void UIChallengeTiersPage::ApplyModeLayout(bool noRace) {
  ButtonStateSwapper* freeKicks = attackerDefender.get();
  ButtonStateSwapper* race = shootingRace.get();
  engine::GameObject* scroller = tiersScroller ? tiersScroller->gameObject() : nullptr;
  engine::GameObject* stadium = stadiumButton ? stadiumButton->gameObject() : nullptr;
  if (noRace) {
    if (freeKicks != nullptr) freeKicks->gameObject()->SetActive(false);
    if (race != nullptr) race->gameObject()->SetActive(false);
    // The content moves up into the room the hidden mode buttons leave. With a race button 80 high
    // the scroller rises by 80 and the stadium button by 40; 100 stands in when there is no
    // rectangle to measure.
    float h = 100.0f;
    if (const engine::ui::RectTransform* rect = race != nullptr ? engine::ui::RectTransform::Of(race->gameObject()) : nullptr)
      h = rect->rect().height;
    if (scroller != nullptr) scroller->transform()->SetLocalPosition(tiersScrollerDefaultLocalPos + engine::Vector3{0, h, 0});
    if (stadium != nullptr)
      stadium->transform()->SetLocalPosition(stadiumButtonDefaultLocalPos + engine::Vector3{0, h * 0.5f, 0});
    return;
  }
  // Both go back to their resting places here, in case an earlier show without the race had moved
  // them.
  if (scroller != nullptr) scroller->transform()->SetLocalPosition(tiersScrollerDefaultLocalPos);
  if (stadium != nullptr) stadium->transform()->SetLocalPosition(stadiumButtonDefaultLocalPos);
  const GameManager* game = GameManager::Instance();
  const bool raceSelected = game != nullptr && game->GameplayTypeForOffgameChallenge() == Kind::TargetRace;
  for (ButtonStateSwapper* button : {freeKicks, race}) {
    if (button == nullptr) continue;
    button->gameObject()->SetActive(true);
    button->SetEnabled();
    // Selects exactly the button that matches the mode: for the race button the inner test is
    // true, so it is selected when raceSelected is true; for free kicks it is false, so it is
    // selected when raceSelected is false.
    button->SetSelected((button == race) == raceSelected);
  }
}

void UIChallengeTiersPage::ShowFriend(const protocol::friend_info& friendInfo) {
  SpriteCacheManager* cache = SpriteCacheManager::Instance();
  // A guest is recognised only by the prefix of the display name. That decides the picture's
  // address, the cache category and whether the name is shortened.
  const bool guest = StartsWith(friendInfo.display_name(), ServerConnection::kGuestPrefix);
  int32_t size = 320;
  const std::string category = guest ? "p" : "t";
  // Emptied first, so that when no address can be built the previous friend's address doesn't
  // remain and let a late answer through.
  friendAvatarUrl.clear();
  if (guest) {
    if (PlayerData::defaultAvatarUrl) friendAvatarUrl = PlayerData::defaultAvatarUrl();
  } else if (PlayerData::avatarUrl) {
    friendAvatarUrl = PlayerData::avatarUrl(friendInfo.user_id(), size, PlayerData::AvatarUrlSizeTier::Default);
  }
  std::shared_ptr<engine::Sprite> cached;
  if (cache != nullptr && !friendAvatarUrl.empty()) {
    // The answer may come after the page is gone. The weak pointer expires with this component,
    // and it is checked before the reference is used; capturing alive_ itself would keep it from
    // ever expiring.
    std::weak_ptr<bool> alive = alive_;
    engine::Ref<UIChallengeTiersPage> self(this);
    cached = cache->GetSpriteFromCache(
        friendAvatarUrl, category, size,
        [self, alive](const std::shared_ptr<engine::Sprite>& sprite, const std::string& url) {
          if (UIChallengeTiersPage* page = alive.expired() ? nullptr : self.get()) page->OnFriendAvatarReceived(sprite, url);
        },
        [self, alive](const std::string& url) {
          if (UIChallengeTiersPage* page = alive.expired() ? nullptr : self.get()) page->OnFriendAvatarFailedReceived(url);
        });
  }
  // The default picture replaces that of the friend shown before, until OnFriendAvatarReceived
  // brings the right one.
  if (!cached) PutSprite(friendAvatarImage, DefaultAvatar());

  std::string name = friendInfo.display_name();
  // Names with the guest or player prefix are shown whole; others are shortened using the
  // configured character limit.
  if (!guest && !StartsWith(name, ServerConnection::kPlayerPrefix)) {
    if (ConfigurationManager* config = ConfigurationManager::Get())
      name = GameUtils::GetSubstringBeforeLastOcurrenceOf(name, config->GetUsernameLimitCharacters());
  }
  SetText(tfFriendName, name);
  SetText(tfFriendLevel, std::to_string(friendInfo.level()));
}

void UIChallengeTiersPage::OnFriendAvatarReceived(const std::shared_ptr<engine::Sprite>& sprite,
                                                  const std::string& requestedUrl) {
  // An answer for a friend shown before is not this one's picture.
  if (requestedUrl == friendAvatarUrl) PutSprite(friendAvatarImage, sprite);
}

void UIChallengeTiersPage::SetupAvatarImage(const std::shared_ptr<engine::Sprite>& sprite) {
  PutSprite(userAvatarImage, sprite);
}

void UIChallengeTiersPage::Signal_OnFreeKicksRelease() { SwitchMode(false); }

void UIChallengeTiersPage::Signal_OnShootingRaceRelease() { SwitchMode(true); }

void UIChallengeTiersPage::SwitchMode(bool toShootingRace) {
  // The group is checked before the click sound, so a release that can't change the mode stays
  // silent. This is why Accept isn't used here.
  if (!UIRoot::IsInputValid() || InGroup("sr_removal", "C")) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  if (auto* states = StateManagement::AppStateManager::GetOrCreate(true))
    states->ChangeMinorState(toShootingRace ? "ShootingRace" : "FreeKicks");
  UITiersScroller* scroller = tiersScroller.get();
  ScrollerController* controller = scroller != nullptr ? scroller->scrollerController.get() : nullptr;
  // The position has to be noted before InitScroller refills the list below; -1 means there is
  // nothing to restore.
  const int32_t noted = controller != nullptr ? controller->GetActualItemIdx() : -1;
  const Kind mode = toShootingRace ? Kind::TargetRace : Kind::Penaltykick;
  GameManager* game = GameManager::Instance();
  if (game != nullptr) {
    // The mode is written before the scroller is filled again, because InitScroller is given the
    // same arguments for both modes.
    game->SetGameplayTypeForOffgameChallenge(mode);
    game->SetGameplayTypeForOffgame(mode);
  }
  if (ButtonStateSwapper* b = attackerDefender.get()) b->SetSelected(!toShootingRace);
  if (ButtonStateSwapper* b = shootingRace.get()) b->SetSelected(toShootingRace);
  if (scroller == nullptr) return;
  if (const ConfigurationManager* config = ConfigurationManager::Get()) scroller->InitScroller(config->tiersData, false);
  // The same position across modes, where the other mode has it.
  if (controller != nullptr && noted >= 0 && noted < controller->scrollTotItems) controller->SetScrollActualItemIdx(noted);
}

bool UIChallengeTiersPage::ActualTiersInfoIsActive() const {
  const UITiersScroller* scroller = tiersScroller.get();
  return scroller != nullptr && scroller->CardShowingInfo() != nullptr;
}

void UIChallengeTiersPage::CloseActualTiersInfo() {
  if (const UITiersScroller* scroller = tiersScroller.get()) scroller->CloseCardShowingInfo();
}

void UIChallengeTiersPage::Signal_OnBackRelease() {
  if (!Accept()) return;
  // Unlike ReturnToCaller, this goes straight to the friends page without entering a base page
  // first, and the leaderboard hook runs only on the way to "MainPage".
  if (backTo == "PlayWithFriendsPage") {
    UIPlayWithFriendsPage::requestedSection = UIPlayWithFriendsPage::Sections::playSection;
    ChangeTo("PlayWithFriendsPage");
  } else if (GameManager::isInCareerMode || GameManager::wasInCareerModeBefore) {
    ChangeTo("Career3DPage");
  } else {
    ChangeTo("MainPage");
    if (backTo == "LeaderboardPopup") {
      if (hooks().backToLeaderboard) hooks().backToLeaderboard();
    }
  }
}

void UIChallengeTiersPage::OnLoadingPopupClose() {
  if (UITiersScroller* scroller = tiersScroller.get()) scroller->gameObject()->SetActive(true);
}

std::vector<UITierItem*> UIChallengeTiersPage::GetAllTiers() const {
  const UITiersScroller* scroller = tiersScroller.get();
  return scroller != nullptr ? scroller->GetAllTiers() : std::vector<UITierItem*>{};
}

void UIChallengeTiersPage::GoToPageInternal(const std::string& name) {
  // The first request wins: until Update has carried it out, further ones are ignored, so a double
  // press can't change the destination halfway through the animation.
  if (!pageToGo.empty()) return;
  pageToGo = name;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  // The controller is told at once, though the page itself changes only when Update sees the exit
  // state.
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(name, false);
}

void UIChallengeTiersPage::Update() {
  if (pageToGo.empty()) return;
  const engine::Animator* animator = anim.get();
  // Waits, frame by frame, until the animator has reached the exit state. Without an animator
  // there is nothing to wait for, and the page changes on the next update.
  if (animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).fullPathHash != PageExitId()) return;
  // Copied and cleared before the change, so that anything the new page triggers here finds no
  // pending destination and the change isn't repeated.
  const std::string destination = pageToGo;
  pageToGo.clear();
  UIManager::GoToPage(destination);
}

void UIChallengeTiersPage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("btBack", btBack);
  v.Field("anim", anim);
  v.Field("tfTitle", tfTitle);
  v.Field("tiersScroller", tiersScroller);
  v.Field("friendAdjustRoot", friendAdjustRoot);
  v.Field("friendAvatarImage", friendAvatarImage);
  v.Field("tfFriendName", tfFriendName);
  v.Field("tfFriendLevel", tfFriendLevel);
  v.Field("userAvatarImage", userAvatarImage);
  v.Field("tfUserName", tfUserName);
  v.Field("tfUserLevel", tfUserLevel);
  v.Field("attackerDefender", attackerDefender);
  v.Field("shootingRace", shootingRace);
  v.Field("attackerDefenderLabel", attackerDefenderLabel);
  v.Field("shootingRaceLabel", shootingRaceLabel);
  v.Field("disactivablesElements", disactivablesElements);
  // This key is the type's name and not the member's; data stored under it is found only by this
  // exact text.
  v.Field("UIStadiumButton", stadiumButton);
  v.Field("stadiumToggle", stadiumToggle);
}

const engine::MessageTable& UIChallengeTiersPage::Messages() const {
  // Built once and shared by all instances, on top of the base class's table. Handlers are reached
  // by these texts, so renaming a method means keeping its text or changing every sender.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnBackRelease", &UIChallengeTiersPage::Signal_OnBackRelease),
       engine::Message("Signal_OnFreeKicksRelease", &UIChallengeTiersPage::Signal_OnFreeKicksRelease),
       engine::Message("Signal_OnShootingRaceRelease", &UIChallengeTiersPage::Signal_OnShootingRaceRelease),
       engine::Message("OnLoadingPopupClose", &UIChallengeTiersPage::OnLoadingPopupClose),
       engine::Message("OnShopPopupAppearing", &UIChallengeTiersPage::OnShopPopupAppearing),
       engine::Message("OnShopPopupAppeared", &UIChallengeTiersPage::OnShopPopupAppeared),
       engine::Message("OnStartRemoveShopPopup", &UIChallengeTiersPage::OnStartRemoveShopPopup),
       engine::Message("OnShopPopupRemoved", &UIChallengeTiersPage::OnShopPopupRemoved),
       engine::Message("UpdateFriendAlignment", &UIChallengeTiersPage::UpdateFriendAlignment)});
  return table;
}
