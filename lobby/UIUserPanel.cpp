/*
 * Keeps the player strip in step with the connection, the player's data, the free-coins timer and
 * the gift and achievement counts. SetupUserPanel redraws all but the avatar; Start calls it,
 * OnEnable calls it on later showings, and Update calls it when the connection or data readiness
 * differs from what the last set-up recorded. Between set-ups, Update refreshes the free-coins
 * button about twice a second while online, and the gift badge follows the gifts manager's refresh
 * event. Tap handlers check the input and tutorial state before they open anything. Outside counts
 * and reports go through hooks that may be empty.
 */
#include "lobby/UIUserPanel.h"

#include <algorithm>

#include "career/tiers/UITiersPage.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/TimeManager.h"
#include "core/qrt/QRTEasing.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/LobbyTexts.h"
#include "lobby/UIMainPage.h"
#include "controller/TutorialManager.h"
#include "net/ServerConnection.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/effects/UILightEffectShader.h"
#include "rewards/LevelPerceptionManager.h"
#include "social/friends/RoreviVozer.h"
#include "core/TimeSource.h"
#include "engine/animation/Animation.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

// Writes only on a change, so frequent refreshes leave an object that is already right untouched.
// A missing object is skipped, which lets callers pass unassigned references.
void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr && text->text() != value) text->SetText(value);
}

// An empty alpha leaves the group's opacity as it is. SetupUserPanel uses that to switch the
// groups' input first and set their opacity later in the same pass.
void SetGroup(engine::ui::CanvasGroup* group, bool interactable, std::optional<float> alpha) {
  if (group == nullptr) return;
  group->SetInteractable(interactable);
  if (alpha) group->SetAlpha(*alpha);
}

void SetAlpha(engine::ui::Graphic* graphic, float alpha) {
  if (graphic == nullptr) return;
  engine::Color colour = graphic->color();
  colour.a = alpha;
  graphic->SetColor(colour);
}

void Light(UILightEffectShader* light, float intensity) {
  if (light != nullptr) light->SetLightIntensity(intensity);
}

void SetHeight(engine::ui::Text* text, float height) {
  if (text == nullptr) return;
  if (auto* rect = text->gameObject()->GetComponent<engine::ui::RectTransform>()) {
    rect->SetSizeDelta({rect->sizeDelta().x, height});
  }
}

void Click() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
}

// Covers the stage before the timed bags tutorial, the tutorial itself and the opening stage after
// it. The strip's buttons lead nowhere during these, so the player can't leave the guided steps
// through them.
bool InTimedBagTutorial() {
  return TutorialManager::IsInState("BeforeTimedBagsTutorial") || TutorialManager::IsInState("TimedBagsTutorial") ||
         TutorialManager::IsInState("OpenTimedBagsTutorial");
}

bool FreeCoinsReady() {
  const GameManager* game = GameManager::Instance();
  return game != nullptr && game->IsFreeCoinsBonusReady(false);
}

}  // namespace

// One set shared by all panels and built on first use, so another area can fill it before a panel
// exists.
UIUserPanel::Hooks& UIUserPanel::hooks() {
  static Hooks instance;
  return instance;
}

// Needs a live connection and a player who is not in offline mode. Player data that does not exist
// yet does not count as offline mode, so the connection alone decides then.
bool UIUserPanel::Online() {
  const ServerConnection* connection = ServerConnection::Instance();
  const PlayerData* player = PlayerData::Instance();
  return connection != nullptr && connection->IsConnected() && !(player != nullptr && player->loginData.offlineMode);
}

void UIUserPanel::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("tfUserName", tfUserName);
  v.Field("tfStarsValue", tfStarsValue);
  v.Field("avatarImage", avatarImage);
  v.Field("bar", bar);
  v.Field("baloonComingSoon", baloonComingSoon);
  v.Field("avatarDisabledImage", avatarDisabledImage);
  v.Field("ProfileButton", ProfileButton);
  v.Field("FreecoinsButton", FreecoinsButton);
  v.Field("AchievementBadgeButton", AchievementBadgeButton);
  v.Field("GiftButton", GiftButton);
  v.Field("UpperButtonActiveAnimation", UpperButtonActiveAnimation);
  v.Field("UpperButtonImage1", UpperButtonImage1);
  v.Field("UpperButtonImage2", UpperButtonImage2);
  v.Field("UpperButtonTitle", UpperButtonTitle);
  v.Field("UpperButtonSubtitle", UpperButtonSubtitle);
  v.Field("UpperPanelIcon", UpperPanelIcon);
  v.Field("strokeImage", strokeImage);
  v.Field("strokeDisabledColor", strokeDisabledColor);
  v.Field("giftBadgeOldPanel", giftBadgeOldPanel);
  v.Field("giftBadgeNewPanel", giftBadgeNewPanel);
  v.Field("tfGiftsValue", tfGiftsValue);
  v.Field("achievementsBadgeGo", achievementsBadgeGo);
  v.Field("tfAchievementsValue", tfAchievementsValue);
  v.Field("defaultAbTest", defaultAbTest);
  v.Field("firstAbTest", firstAbTest);
  v.Field("badgeGift", badgeGift);
  v.Field("extraLocalizedText", extraLocalizedText);
  v.Field("freeCoinsLightEffect", freeCoinsLightEffect);
  v.Field("newsClickInputDisabledTime", newsClickInputDisabledTime);
  v.Field("missionsButtonCanvasGroup", missionsButtonCanvasGroup);
  v.Field("giftAndFriendsCanvasGroup", giftAndFriendsCanvasGroup);
  v.Field("freeCoinsCanvasGroup", freeCoinsCanvasGroup);
}

const engine::MessageTable& UIUserPanel::Messages() const {
  using U = UIUserPanel;
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnUserProfileClick", &U::Signal_OnUserProfileClick),
       engine::Message("Signal_OnFreeCoinsClick_New", &U::Signal_OnFreeCoinsClick_New),
       engine::Message("Signal_OnFreeCoinsClick_Old", &U::Signal_OnFreeCoinsClick_Old),
       engine::Message("Signal_OnLeaderboardsClick", &U::Signal_OnLeaderboardsClick),
       engine::Message("Signal_OnGiftClick", &U::Signal_OnGiftClick),
       engine::Message("OnUiRefreshRequested", &U::OnUiRefreshRequested),
       engine::Message("OnBackButtonAction", &U::OnBackButtonAction)});
  return table;
}

// Adapts the gifts manager's listener interface to the panel. It holds a plain pointer back, so it
// has to be taken off the manager's list before the panel goes away.
struct UIUserPanel::GiftRefreshListener final : RoreviVozer::UiRefreshRequestListener {
  explicit GiftRefreshListener(UIUserPanel* owner) : panel(owner) {}
  void OnUiRefreshRequested() override { panel->OnUiRefreshRequested(); }
  UIUserPanel* panel;
};

UIUserPanel::UIUserPanel() : giftRefresh_(std::make_unique<GiftRefreshListener>(this)) {}

// The listener must be deregistered in this body, while giftRefresh_ still exists: members are
// destroyed only after it, and the manager would be left with a pointer to a freed listener.
UIUserPanel::~UIUserPanel() { ListenForGiftRefresh(false); }

void UIUserPanel::ListenForGiftRefresh(bool listen) {
  RoreviVozer* gifts = RoreviVozer::Instance();
  if (gifts == nullptr || !giftRefresh_) return;
  if (listen) {
    gifts->UiRefreshRequestEvents().AddListener(giftRefresh_.get());
  } else {
    gifts->UiRefreshRequestEvents().RemoveListener(giftRefresh_.get());
  }
}

void UIUserPanel::Start() {
  SetupFreeCoins(true);
  SetupUserPanel();
  SetupAvatar();
}

void UIUserPanel::OnEnable() {
  // A gift that arrives while the panel shows updates its badge at once.
  ListenForGiftRefresh(true);
  BindFreeCoins();
  // deltaTime starts at -1 and first turns non-negative in Update. The first enable therefore
  // skips this block and leaves the set-up to Start.
  if (deltaTime >= 0.0f) {
    // Shown again: the hosting page's data may have changed meanwhile.
    SetupUserPanel();
    SetupAvatar();
  }
}

void UIUserPanel::OnDisable() {
  ListenForGiftRefresh(false);
  // Cleared so that a badge appearing after the panel is shown again can start a new entrance,
  // even if the current one does not reach its end.
  enterAnimRunning_ = false;
  UnbindFreeCoins();
}

void UIUserPanel::OnDestroy() {
  ListenForGiftRefresh(false);
  UnbindFreeCoins();
}

// Unbinds first, so binding twice still leaves one listener and a tap runs one handler. The
// configuration is read here and captured in the listener: a changed setting takes effect when the
// panel is next enabled.
void UIUserPanel::BindFreeCoins() {
  UnbindFreeCoins();
  engine::ui::Button* button = FreecoinsButton.get();
  if (button == nullptr) return;
  ConfigurationManager* config = ConfigurationManager::Get();
  const bool opensDeals = config != nullptr && config->DailyDealsSectionOpenedByFreeCoinsBtnIsEnabled();
  freeCoinsBound_ = button;
  freeCoinsToken_ = static_cast<int32_t>(button->onClick.AddListener([this, opensDeals] {
    if (opensDeals) {
      Signal_OnFreeCoinsClick_New();
    } else {
      Signal_OnFreeCoinsClick_Old();
    }
  }));
}

// Uses the button remembered at binding, because the token belongs to that button even if
// FreecoinsButton has since been reassigned. Resetting the reference makes a second call harmless,
// as when OnDestroy follows OnDisable.
void UIUserPanel::UnbindFreeCoins() {
  if (engine::ui::Button* button = freeCoinsBound_.get()) button->onClick.RemoveListener(freeCoinsToken_);
  freeCoinsBound_.Reset();
  freeCoinsToken_ = 0;
}

// SetupFreeCoins writes these stored strings to the button, so SetupUserPanel loads them before
// calling it. A language change then shows at the next set-up.
void UIUserPanel::SetupTexts() {
  freeCoinsTitle = lobby::Localized("menu_free_coins");
  freeCoinsCollectNow = lobby::Localized("freecash_collect_now");
  freeRewardsTitle = lobby::Localized("video_ads_progressive_title");
}

// An empty argument means that Online() decides. The state used is recorded in setUpOnline_, so if
// a caller passes a value that Online() disagrees with, the next Update sets the panel up again
// with the live one.
void UIUserPanel::SetupUserPanel(std::optional<bool> isConnected) {
  const bool c = isConnected.value_or(Online());
  setUpOnline_ = c;
  setUpDataReady_ = PlayerData::Instance() != nullptr && PlayerData::Instance()->dataPlayerReady;
  SetupTexts();
  for (const auto& text : extraLocalizedText) {
    if (text) text->Localize();
  }
  const PlayerData* player = PlayerData::Instance();
  if (player != nullptr && player->dataPlayerReady) {
    SetText(tfUserName.get(), player->userData.diplay_name);
    const LevelPerceptionManager* levels = LevelPerceptionManager::Instance();
    const int32_t level = player->userData.level();
    SetText(tfStarsValue.get(),
            std::to_string(levels != nullptr ? levels->GetVisiblePlayerLevel(player->userData.id, level) : level));
    const ConfigurationManager* config = ConfigurationManager::Get();
    const int32_t needed = config != nullptr ? config->GetXPToNextLevel() : 0;
    // The bar takes a fraction: 150 points of 600 needed fill it to 0.25. A missing configuration
    // or a requirement of zero gives an empty bar instead of a division by zero.
    SetupBar(needed > 0 ? static_cast<float>(player->userData.xp) / static_cast<float>(needed) : 0.0f);
  } else {
    SetText(tfUserName.get(), "---");
    SetText(tfStarsValue.get(), "--");
    SetupBar(0.0f);
  }
  // Returns the balloon to rest: opaque, animation stopped, hidden. A set-up in the middle of
  // ShowingComingSoon thus doesn't leave it half faded on the screen.
  if (engine::GameObject* balloon = baloonComingSoon.get()) {
    if (auto* group = balloon->GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(1.0f);
    if (engine::Transform* value = balloon->transform()->Find("tfValue")) {
      SetText(value->gameObject()->GetComponent<engine::ui::Text>(), lobby::Localized("leaderboards_coming_soon"));
    }
    if (auto* animation = balloon->GetComponent<engine::Animation>()) animation->Stop();
    SetShown(balloon, false);
  }
  for (engine::ui::Button* button : {ProfileButton.get(), AchievementBadgeButton.get(), GiftButton.get()}) {
    if (button != nullptr) button->SetInteractable(c);
  }
  SetGroup(missionsButtonCanvasGroup.get(), c, std::nullopt);
  SetGroup(giftAndFriendsCanvasGroup.get(), c, std::nullopt);
  SetGroup(freeCoinsCanvasGroup.get(), c, std::nullopt);
  SetShown(avatarDisabledImage.get(), !c);
  if (engine::ui::Image* stroke = strokeImage.get()) stroke->SetColor(c ? engine::Color(1, 1, 1, 1) : strokeDisabledColor);
  SetupFreeCoins(true);
  const float alpha = c ? 1.0f : 0.6f;
  for (engine::ui::CanvasGroup* group :
       {missionsButtonCanvasGroup.get(), giftAndFriendsCanvasGroup.get(), freeCoinsCanvasGroup.get()}) {
    if (group != nullptr) group->SetAlpha(alpha);
  }
  if (c) {
    UpdateAchievementsBadge();
  } else {
    // Replaces the countdown that SetupFreeCoins may have just written, so this has to come after
    // that call. The text then stays, because Update does not refresh the button while Online() is
    // false.
    SetText(UpperButtonSubtitle.get(), lobby::Localized("freecash_collect_now"));
    SetShown(achievementsBadgeGo.get(), false);
  }
  UpdateGiftBadge();
  if (hooks().setupFriendOrGift) hooks().setupFriendOrGift();
  ConfigurationManager* config = ConfigurationManager::Get();
  const bool newLayout = config != nullptr && config->NewUserPanelIsEnabled();
  SetShown(firstAbTest.get(), newLayout);
  SetShown(defaultAbTest.get(), !newLayout);
}

// Falls back to the default picture until the player's own has been received. If neither can be
// had, the image keeps what it shows.
void UIUserPanel::SetupAvatar() {
  const PlayerData* player = PlayerData::Instance();
  if (player != nullptr && player->avatarReceived && player->userData.avatar) {
    SetupAvatarImage(player->userData.avatar);
  } else if (const UIData* data = UIData::Get()) {
    SetupAvatarImage(data->DefaultAvatarSprite);
  }
}

void UIUserPanel::SetupAvatarImage(const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::ui::Image* image = avatarImage.get()) image->SetSprite(sprite);
}

void UIUserPanel::SetupBar(float value) {
  if (engine::ui::Image* image = bar.get()) image->SetFillAmount(value);
}

// Gives the upper button one of three looks: bonus ready, video ladder, or waiting with a
// countdown, in that order of preference. freeCoinsActive and isShowingVideoAds remember the
// current look as true/false, false/true and false/false. Without forceSetup a look is written
// only when it differs from the remembered one, which keeps the regular refresh light; forceSetup
// rewrites it, as needed after the texts are reloaded.
void UIUserPanel::SetupFreeCoins(bool forceSetup) {
  const bool ready = FreeCoinsReady();
  const bool ladder = hooks().videoLadderOpen && hooks().videoLadderOpen();
  bool lookChanged = false;
  if (ready) {
    if (forceSetup || !freeCoinsActive || isShowingVideoAds) {
      isShowingVideoAds = false;
      Light(freeCoinsLightEffect.get(), 0.5f);
      SetText(UpperButtonTitle.get(), freeCoinsTitle);
      SetHeight(UpperButtonTitle.get(), 33.0f);
      SetShown(UpperButtonImage1.get(), true);
      SetShown(UpperButtonImage2.get(), false);
      if (UpperButtonSubtitle) SetShown(UpperButtonSubtitle->gameObject(), true);
      SetText(UpperButtonSubtitle.get(), freeCoinsCollectNow);
      freeCoinsActive = true;
      lookChanged = true;
    }
  } else if (!ladder) {
    // Right after the bonus is collected freeCoinsActive is still true, so this runs once,
    // restores the plain title and clears the flag. Later refreshes skip it and reach only the
    // countdown at the end.
    if (forceSetup || freeCoinsActive || isShowingVideoAds) {
      isShowingVideoAds = false;
      SetShown(UpperButtonImage1.get(), true);
      SetShown(UpperButtonImage2.get(), false);
      SetText(UpperButtonTitle.get(), freeCoinsTitle);
      if (engine::ui::Text* title = UpperButtonTitle.get()) title->SetLineSpacing(0.65f);
      SetHeight(UpperButtonTitle.get(), 33.0f);
      freeCoinsActive = false;
    }
  } else if (!isShowingVideoAds || forceSetup) {
    freeCoinsActive = false;
    Light(freeCoinsLightEffect.get(), 0.5f);
    isShowingVideoAds = true;
    SetText(UpperButtonTitle.get(), freeRewardsTitle);
    // This look hides the subtitle, so the title gets a height of 70 instead of the 33 used beside
    // a subtitle.
    SetHeight(UpperButtonTitle.get(), 70.0f);
    if (UpperButtonSubtitle) SetShown(UpperButtonSubtitle->gameObject(), false);
    SetShown(UpperButtonImage1.get(), false);
    SetShown(UpperButtonImage2.get(), true);
    lookChanged = true;
  }
  // Only the two looks that invite a tap set lookChanged; the waiting look switches the animation
  // off in the block below.
  if (lookChanged) {
    SetAlpha(UpperPanelIcon.get(), 1.0f);
    SetShown(UpperButtonActiveAnimation.get(), true);
  }
  // Runs on each refresh while waiting, not just on a change of look, because the remaining time
  // has to count down. A negative wait, which also stands for a missing GameManager, shows the
  // collect text; zero or more is formatted as a time.
  if (!freeCoinsActive && !isShowingVideoAds) {
    Light(freeCoinsLightEffect.get(), 0.0f);
    if (UpperButtonSubtitle) SetShown(UpperButtonSubtitle->gameObject(), true);
    const GameManager* game = GameManager::Instance();
    const float wait = game != nullptr ? game->TimeToNextFreeCoinsBonus() : -1.0f;
    SetText(UpperButtonSubtitle.get(), wait < 0.0f ? lobby::Localized("freecash_collect_now") : UIRoot::SecondsToTimeString(wait));
    SetShown(UpperButtonActiveAnimation.get(), false);
  }
}

void UIUserPanel::UpdateGiftBadge() {
  // Held to one digit: 12 gifts show as 9. Without a hook, or with a negative count, the result is
  // 0 and the badge is hidden.
  const int32_t n = std::clamp(hooks().giftsInboxCount ? hooks().giftsInboxCount() : 0, 0, 9);
  ConfigurationManager* config = ConfigurationManager::Get();
  const bool newLayout = config != nullptr && config->NewUserPanelIsEnabled();
  engine::GameObject* badge = newLayout ? giftBadgeNewPanel.get() : giftBadgeOldPanel.get();
  const PlayerData* player = PlayerData::Instance();
  const bool social = player != nullptr && player->loginData.realm == PlayerData::Realm::Facebook;
  // Gifts need all three: at least one in the inbox, a live connection and a player signed in
  // through Facebook. This asks Online() itself and ignores the state passed to SetupUserPanel.
  const bool show = n >= 1 && Online() && social;
  if (badge != nullptr) {
    if (show) {
      if (!badge->activeSelf()) {
        badge->SetActive(true);
        // The flag keeps two entrances from setting the scale of the badge at the same time.
        if (!enterAnimRunning_) {
          enterAnimRunning_ = true;
          enterAnimRoutine_ = StartRoutine(GiftBadgeEntrance(this, badge));
        }
      } else if (!enterAnimRunning_) {
        // Restores full size to a badge whose entrance was cut short, for example by OnDisable
        // clearing the flag. While an entrance runs, the scale is left to it.
        badge->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
      }
    } else if (badge->activeSelf()) {
      // Shrunk before it is switched off, so the next activation starts from nothing and does not
      // flash at full size before the entrance begins.
      badge->transform()->SetLocalScale({0.0f, 0.0f, 0.0f});
      badge->SetActive(false);
    }
  }
  if (show) {
    for (const auto& text : tfGiftsValue) SetText(text.get(), std::to_string(n));
  }
  SetShown(badgeGift.get(), show && n > 0);
}

namespace {

// The page manager's interface clock; the engine's real frame time without one.
float InterfaceDeltaTime() {
  const UIManager* pages = UIManager::Instance();
  const TimeSource* clock = pages != nullptr ? pages->UITimeSource() : nullptr;
  return clock != nullptr ? clock->DeltaTime() : engine::Time::unscaledDeltaTime();
}

}  // namespace

// Holds references and tests the balloon on each frame, because it may be destroyed while the
// routine is suspended; both loops then end early and the clean-up skips what is gone.
engine::Routine UIUserPanel::ShowingComingSoon() {
  constexpr float kStaySeconds = 1.0f;
  constexpr float kFadeSeconds = 0.3f;
  engine::Ref<engine::GameObject> balloon = baloonComingSoon;
  if (!balloon) co_return;
  engine::Ref<engine::ui::CanvasGroup> group = balloon->GetComponent<engine::ui::CanvasGroup>();
  engine::Ref<engine::Animation> animation = balloon->GetComponent<engine::Animation>();
  if (group) group->SetAlpha(1.0f);
  SetShown(balloon.get(), true);
  float wait = kStaySeconds;
  if (animation) {
    animation->Rewind();
    animation->Play();
    // The stay is counted from the start of the animation, so its length is added: a clip of 0.5
    // seconds gives 1.5 seconds before the fade.
    if (animation->clip()) wait += animation->clip()->length;
  }
  for (float t = 0.0f; t < wait && balloon; t += InterfaceDeltaTime()) co_await engine::NextFrame{};
  for (float t = 0.0f; t < kFadeSeconds && balloon; t += InterfaceDeltaTime()) {
    // Starts at 1 and changes by -1 over 0.3 seconds. The cubic curve fades slowly at first:
    // halfway, at 0.15 seconds, the opacity is 1 - 0.125 = 0.875.
    if (group) group->SetAlpha(QRT::Math::QRTEasing::EaseInCubic(t, 1.0f, -1.0f, kFadeSeconds));
    co_await engine::NextFrame{};
  }
  if (animation) animation->Stop();
  // Made opaque again in the same step that hides it, so the full opacity isn't seen now but is
  // ready for the next showing.
  if (group) group->SetAlpha(1.0f);
  if (balloon) SetShown(balloon.get(), false);
}

// Grows the badge from 0 to 1 in 0.3 seconds, going slightly past full size before it settles. The
// loop may stop between two curve points, so the exact scale is written afterwards. Clearing
// enterAnimRunning_ at the end lets UpdateGiftBadge start another entrance.
engine::Routine UIUserPanel::GiftBadgeEntrance(UIUserPanel* self, engine::GameObject* badge) {
  engine::Ref<engine::GameObject> held = badge;
  float t = 0.0f;
  while (t < 0.3f && held) {
    const float scale = QRT::Math::QRTEasing::EaseOutBack(t, 0.0f, 1.0f, 0.3f);
    held->transform()->SetLocalScale({scale, scale, scale});
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (held) held->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
  self->enterAnimRunning_ = false;
}

// Uses the same one-digit cap as the gift badge, and a missing hook counts as zero and hides it.
// SetupUserPanel calls this only for the online state and hides the badge itself otherwise.
void UIUserPanel::UpdateAchievementsBadge() {
  const int32_t n = std::clamp(hooks().collectableAchievements ? hooks().collectableAchievements() : 0, 0, 9);
  SetShown(achievementsBadgeGo.get(), n > 0);
  SetText(tfAchievementsValue.get(), std::to_string(n));
}

void UIUserPanel::Update() {
  // The hosting page is not told of every change: the connection and the
  // player's data arriving set the panel up again here.
  const PlayerData* player = PlayerData::Instance();
  const bool dataReady = player != nullptr && player->dataPlayerReady;
  // setUpOnline_ is empty until a first set-up has run, so nothing is compared before then.
  // SetupUserPanel records both states, which keeps this from repeating on each frame after a
  // change.
  if (setUpOnline_.has_value() && (*setUpOnline_ != Online() || setUpDataReady_ != dataReady)) {
    SetupUserPanel();
    SetupAvatar();
  }
  // The initial -1 makes the first online update refresh the button at once, and max lifts it to 0
  // so that it does not eat into the elapsed time. After that deltaTime adds up frame times until
  // they pass 0.5 seconds. Offline the sum keeps growing, so a refresh is due as soon as the
  // connection returns.
  const bool first = deltaTime < 0.0f;
  deltaTime = std::max(deltaTime, 0.0f) + engine::Time::deltaTime();
  if ((first || deltaTime > 0.5f) && Online()) {
    SetupFreeCoins(false);
    deltaTime = 0.0f;
  }
}

// Collects the conditions shared by the tap handlers. needsValidInput adds the stricter
// IsInputValid check, which the gift button does without.
bool UIUserPanel::TapAllowed(bool needsValidInput) const {
  if (!UIRoot::InputsEnabled()) return false;
  if (needsValidInput && !UIRoot::IsInputValid()) return false;
  return !InTimedBagTutorial();
}

// One timer serves several buttons: opening the free-coins popup or the leaderboard starts it, and
// those two and the gift button respect it. With the default of 1 second, a gift tap 0.4 seconds
// after opening the leaderboard is ignored. A negative timer means that neither has been opened
// yet.
bool UIUserPanel::Throttled() const {
  return lastNewsClickTimer >= 0.0f && TimeManager::time() - lastNewsClickTimer < newsClickInputDisabledTime;
}

void UIUserPanel::Signal_OnUserProfileClick() {
  if (!TapAllowed(true)) return;
  const UIManager* pages = UIManager::Instance();
  // The back button arrives here too, through OnBackButtonAction, so an open popup must stop the
  // profile from opening over it.
  if (pages != nullptr && const_cast<UIManager*>(pages)->FrontPopup() != nullptr) return;
  Click();
  UIRoot::ShowUserProfile();
}

void UIUserPanel::Signal_OnFreeCoinsClick_New() {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  Click();
  if (InTimedBagTutorial()) return;
  // These statics tell the shop page where to open, so they have to be set before PushPopup brings
  // it up.
  UIShopScrollerPage::areaToBeShownAtStartup = "DailyDeals";
  // The deals sit at the bottom of their section: the shop opens on them.
  UIShopScrollerPage::startupAreaAnchor = UIRuvivaScroller::ScrollAnchorPoint::Bottom;
  UIShopScrollerPage::shopOpenedFromFooter = false;
  if (hooks().report) hooks().report("free_coins_shop");
  if (UIManager* pages = UIManager::Instance()) pages->PushPopup("ShopScrollerPage");
}

void UIUserPanel::Signal_OnFreeCoinsClick_Old() {
  if (!TapAllowed(true) || Throttled()) return;
  Click();
  UIRoot::ShowFreeCashPopup(false);
  lastNewsClickTimer = TimeManager::time();
  if (hooks().report) hooks().report("free_coins_popup");
}

void UIUserPanel::Signal_OnLeaderboardsClick() {
  if (!TapAllowed(true) || Throttled()) return;
  Click();
  UIRoot::ShowLeaderboard();
  lastNewsClickTimer = TimeManager::time();
  if (hooks().report) hooks().report("leaderboard");
}

// Passes the tap to the play-with-friends handler of the active page, so the main and tiers pages
// each open gifting in their own way; other pages get no call. goingToGiftingPage is raised before
// that call, so it is already set while the page handles the click.
void UIUserPanel::Signal_OnGiftClick() {
  if (!TapAllowed(false) || Throttled()) return;
  Click();
  goingToGiftingPage = true;
  const std::string page = UIManager::ActivePageName();
  UIManager* pages = UIManager::Instance();
  UIPage* active = pages != nullptr ? pages->ActivePage() : nullptr;
  if (active == nullptr) return;
  if (page == "MainPage") {
    if (UIMainPage* main = active->GetComponent<UIMainPage>()) main->PlayWithFriendsClick();
  } else if (page == "TiersPage") {
    if (UITiersPage* tiers = active->GetComponent<UITiersPage>()) tiers->PlayWithFriendsClick();
  }
}

ENGINE_REGISTER_TYPE(UIUserPanel, engine::Component);
