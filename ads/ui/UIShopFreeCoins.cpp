/*
 * Runs the shop's free-coins cell from the click to the collected look. A click sends the request
 * and raises the waiting overlay; OnFreeCoinsReceived shows the payment and puts the sold-out
 * panel up, or Update takes the overlay down after the timeout. Update also watches the bonus
 * while the panel is up, and starts the ready animation once it is due. That animation is a single
 * routine whose handle guards against a second start, so whatever stops it must clear the handle
 * too.
 */
#include "ads/ui/UIShopFreeCoins.h"

#include <charconv>
#include <vector>

#include "ads/UIFreeCashPopup.h"
#include "ads/ReroraVideoAds.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/gameevents/GameEventsSystem.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "missions/free_coins.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "economy/UICoinsFeedback.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UIShopFreeCoins, engine::MonoBehaviour);

namespace {

// Without a game manager the bonus counts as not ready, which leads to the sold-out look.
bool BonusReady() {
  const GameManager* game = GameManager::Instance();
  return game != nullptr && game->IsFreeCoinsBonusReady(true);
}

int32_t BonusAmount() {
  const GameManager* game = GameManager::Instance();
  return game != nullptr ? game->FreeCoinsBonusAmount() : 0;
}

bool SignedInWithFacebook() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && player->loginData.realm == PlayerData::Realm::Facebook;
}

void BroadcastUpdateInterface() {
  // Pages that do not handle the message are accepted, so the broadcast needs no knowledge of who
  // listens.
  if (UIManager* pages = UIManager::Instance())
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace

int32_t UIShopFreeCoins::CoinsToFly(const std::string& spriteName) {
  std::vector<std::string> parts;
  size_t from = 0;
  // The loop collects the parts that end at a separator, and the push after it adds the rest.
  // "icon_coins_3" yields "icon" and "coins" here and "3" afterwards.
  for (size_t at = spriteName.find('_'); at != std::string::npos; at = spriteName.find('_', from)) {
    parts.push_back(spriteName.substr(from, at - from));
    from = at + 1;
  }
  parts.push_back(spriteName.substr(from));
  int32_t n = 0;
  const std::string* number = parts.size() > 2 ? &parts[2] : nullptr;
  const auto parsed = number != nullptr ? std::from_chars(number->data(), number->data() + number->size(), n)
                                        : std::from_chars_result{nullptr, std::errc::invalid_argument};
  // The number must fill the whole part: for "3x" the parser reads 3 but stops before the end,
  // which is refused. A negative number is refused as well, so the result is never below 2.
  if (number == nullptr || parsed.ec != std::errc() || parsed.ptr != number->data() + number->size() || n < 0) {
    engine::Debug::LogWarning("[UIShopFreeCoins] coin picture '" + spriteName + "' names no coin count");
    n = 0;
  }
  return n + 2;
}

void UIShopFreeCoins::Setup(const ProductData& /*purchase*/) {
  SetShown(waitingGO.get(), false);
  SetText(tfName.get(), UIDynamic::LocalizedText("menu_free_coins"));
  SetText(tfValue.get(), std::to_string(BonusAmount()));
  SetText(tfBtLabel.get(), UIDynamic::LocalizedText("video_ads_progressive_btn_title"));
  SetText(tfComebackIn.get(), UIDynamic::LocalizedText("freecash_collect_in"));
  // The ready branch does not touch the sold-out panel. If one is still up, Update finds the bonus
  // due and plays its exit.
  if (BonusReady()) {
    SetValueColor(enabledColor);
    ShowCollectedFeedback(false);
  } else {
    SetValueColor(disabledColor);
    OnShowSoldOutPanel();
  }
}

void UIShopFreeCoins::Signal_OnGetRelease() {
  // Blocked input is dropped before the sound, so such a click has no effect at all.
  if (!UIRoot::IsInputValid()) return;
  Sound("click");
  const ConfigurationManager* config = ConfigurationManager::Instance();
  // When the configuration demands a Facebook login, a player without one gets the login panel; no
  // request goes out and no overlay appears.
  if (config != nullptr && config->FreeCoinsRequiresFB() && !SignedInWithFacebook()) {
    UIRoot::ShowFacebookInviteLoginPanel(true);
    return;
  }
  // The same report as the popup's collect button.
  if (UIFreeCashPopup::hooks().freeCoinsClick) UIFreeCashPopup::hooks().freeCoinsClick();
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendFreeCoinsRequest(false);
  // The timeout starts afresh with the request, and Update counts it down only while the overlay
  // is shown. With no server connection nothing is sent, and the same timeout removes the overlay.
  remainingForTimeOut_ = timeOutDuration;
  SetShown(waitingGO.get(), true);
  StartRoutine(FadeInWaiting());
}

bool UIShopFreeCoins::ReadyAnimationRunning() const { return engine::IsRoutineRunning(readyAnimation_); }

void UIShopFreeCoins::StartReadyAnimation() {
  // Update can ask for this on successive frames; the check keeps the exit clip from being rewound
  // each time.
  if (ReadyAnimationRunning()) return;
  readyAnimation_ = StartRoutine(FreeCoinsReadyAnimation());
}

void UIShopFreeCoins::Update() {
  if (SoldOutShown()) {
    // While the exit is running the timer text is still refreshed, and the ready branch is not
    // entered again.
    if (!BonusReady() || ReadyAnimationRunning()) {
      const GameManager* game = GameManager::Instance();
      const float next = game != nullptr ? game->TimeToNextFreeCoinsBonus() : -1.0f;
      // A negative time, which is also the value used without a game manager, shows as "00".
      SetText(tfTimer.get(), next < 0 ? std::string("00") : UIRoot::SecondsToTimeString(next));
    } else {
      // The amount is read again because it was last written before the countdown ran out.
      SetText(tfValue.get(), std::to_string(BonusAmount()));
      SetValueColor(enabledColor);
      StartReadyAnimation();
    }
  }
  if (waitingGO && waitingGO->activeSelf()) {
    remainingForTimeOut_ -= engine::Time::deltaTime();
    if (remainingForTimeOut_ <= 0.0f) {
      // An unanswered request ends in the ready look, which gives the button back so the player
      // can try again.
      StartReadyAnimation();
      SetShown(waitingGO.get(), false);
    }
  }
}

engine::Routine UIShopFreeCoins::FreeCoinsReadyAnimation() {
  const float length = PlaySoldOutExit();
  // The button returns while the panel is still leaving, and the panel itself is hidden only after
  // the clip's length. With no clip that length is 0.
  OnCollectFeedbackDisappear();
  co_await engine::WaitForSeconds{length};
  StartStarParticle();
  SetShown(soldOutPanel.get(), false);
  // Clearing the handle as the last step marks the animation as finished, so the next countdown
  // can start another.
  readyAnimation_ = {};
}

void UIShopFreeCoins::StartStarParticle() {
  engine::ParticleSystem* star = starParticle.get();
  if (star == nullptr) return;
  SetShown(star->gameObject(), true);
  // A star that is already playing is left alone rather than started over.
  if (!star->isPlaying()) star->Play();
}

void UIShopFreeCoins::OnFreeCoinsReceived(int32_t paid) {
  const int32_t amount = paid;
  // A ready look still on its way would take the panel off the collected bonus.
  engine::StopRoutine(readyAnimation_);
  readyAnimation_ = {};
  SetValueColor(disabledColor);
  if (soldOutPanel) {
    if (auto* panelAnim = soldOutPanel->GetComponent<engine::Animation>()) panelAnim->Play();
    SetShown(soldOutPanel.get(), true);
  }
  StopStarParticle();
  SetShown(waitingGO.get(), false);
  if (engine::ParticleSystem* fx = collectFxParticleSystem.get()) fx->Play();
  Sound("menu_button_collect");
  SendFreeCoinsAchievementEvent(amount);
  if (engine::ui::Image* icon = coinsIcon.get()) {
    const std::shared_ptr<engine::Sprite> sprite = icon->sprite();
    const int32_t flying = CoinsToFly(sprite ? sprite->name() : std::string());
    if (UICoinsFeedback* feedback = UICoinsFeedback::Instance())
      feedback->SpawnCoins(flying, icon->transform()->position(), kCoinsFlyDelay);
  }
  // The server's answer paid them already; the cell only shows the collection.
  BroadcastUpdateInterface();
  // This comes after the ready routine has been stopped, since that routine sets the opposite
  // state.
  ShowCollectedFeedback(true);

  const ConfigurationManager* config = ConfigurationManager::Instance();
  const ReroraVideoAds* ads = ReroraVideoAds::Instance();
  if (config == nullptr || ads == nullptr || !config->ProgressiveRewardsPopupIsActive()) return;
  const auto& ladder = ads->ProgressiveVideoAdsCurrent();
  // The position counts from 1: with three prizes, 3 still has one to offer and opens the popup,
  // while 4 is past the end and does not.
  if (ladder && ladder->prize_list_size() > 0 && ladder->prize_index() <= ladder->prize_list_size())
    UIRoot::ShowFreeCashPopup(true);
}

void UIShopFreeCoins::SendFreeCoinsAchievementEvent(int32_t amount) {
  RYGameEvents::GameEventTriggerData data;
  data.AddData("amount", amount);
  RYGameEvents::GameEventsSystem::TriggerGameEvent<RYGameEvents::free_coins>(data);
}

void UIShopFreeCoins::OnDisable() {
  // A stopped exit leaves the panel up. With the handle cleared, Update can start a new exit when
  // the cell is enabled again.
  engine::StopRoutine(readyAnimation_);
  readyAnimation_ = {};
}

void UIShopFreeCoins::Fields(engine::FieldVisitor& v) {
  UIShopFreeCell::Fields(v);
  v.Field("coinsIcon", coinsIcon);
}

const engine::MessageTable& UIShopFreeCoins::Messages() const {
  // The table is built once, on the first call, and adds the button's signal to the messages of
  // the parent class.
  static const engine::MessageTable table(
      UIShopFreeCell::Messages(), {engine::Message("Signal_OnGetRelease", &UIShopFreeCoins::Signal_OnGetRelease)});
  return table;
}
