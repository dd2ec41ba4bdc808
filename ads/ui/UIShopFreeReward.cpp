/*
 * Shows the current prize of the video ladder in the shop and leads through watching, collecting
 * and waiting for the next ladder. SetupStatus rebuilds the whole look from the ladder record, and
 * the routines call it whenever the record may have moved on. A click requests a video;
 * OnRewardReceived then runs the collection in the cell, or opens the bag page. Update follows the
 * cooldown and starts the panel's exit or the waiting overlay. The three routine handles tell what
 * is under way, so they are cleared when a routine ends and when OnDisable stops it.
 */
#include "ads/ui/UIShopFreeReward.h"

#include <algorithm>
#include <vector>

#include "ads/ReroraVideoAds.h"
#include "ads/UIFreeCashPopup.h"
#include "ads/ui/VideoLadder.h"
#include "controller/GameManager.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "persistence/PlayerData.h"
#include "economy/UICoinsFeedback.h"
#include "rewards/bags/UIOpenBagPage.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/shell/UIManager.h"

ENGINE_REGISTER_TYPE(UIShopFreeReward, engine::MonoBehaviour);

namespace {

constexpr float kWaitingHoldSeconds = 0.2f;
constexpr float kWaitingFadeOutSeconds = 0.1f;

// The validity test comes first, so a cleared handle is never passed to the engine.
bool Running(engine::RoutineHandle handle) { return handle.valid() && engine::IsRoutineRunning(handle); }

bool LadderCompleted() {
  ReroraVideoAds* ads = ReroraVideoAds::Instance();
  return ads != nullptr && ads->VideoAdsConfig().progressivePrizeConfig.IsCompleted();
}

void SetCanReset(bool value) {
  if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->SetCanResetCooldownForProgressiveVideoAds(value);
}

void BroadcastUpdateInterface() {
  if (UIManager* pages = UIManager::Instance())
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
}

}  // namespace

bool UIShopFreeReward::ReadyAnimationRunning() const { return Running(readyAnimation_); }
bool UIShopFreeReward::CollectRunning() const { return Running(collect_); }

void UIShopFreeReward::Setup(const ProductData& /*purchase*/) {
  SetText(tfName.get(), UIDynamic::LocalizedText("video_ads_progressive_title"));
  SetText(tfBtLabel.get(), UIDynamic::LocalizedText("video_ads_progressive_btn_title"));
  SetShown(waitingGO.get(), false);
  SetupStatus();
}

void UIShopFreeReward::SetupStatus() {
  // A status refresh ends any pending request as far as the button is concerned; the next click is
  // accepted again.
  waiting_ = false;
  const bool completed = LadderCompleted();
  // An open ladder brings the button back but does not hide a sold-out panel that is still up.
  // FreeRewardsReadyAnimation does that after the exit clip.
  if (completed) {
    OnShowSoldOutPanel();
    SetValueColor(disabledColor);
    SetText(tfComebackIn.get(), UIDynamic::LocalizedText("freecash_collect_in"));
  } else {
    ShowCollectedFeedback(false);
    SetValueColor(enabledColor);
  }

  const ReroraVideoAds* ads = ReroraVideoAds::Instance();
  const std::optional<protocol::video_progressive>* ladder = ads != nullptr ? &ads->ProgressiveVideoAdsCurrent() : nullptr;
  // The tests run from the missing ads object to the empty record to its content, so later ones
  // can rely on the earlier. This also overrides a look chosen above: without a ladder the cell is
  // sold out even though nothing was completed.
  if (ladder == nullptr || !ladder->has_value() || !ads->ShouldShowVideoButtonForProgressiveRewards() ||
      (*ladder)->prize_list_size() == 0) {
    // With no data Update returns at once, so the countdown cannot overwrite the two texts set
    // here.
    hasData_ = false;
    OnShowSoldOutPanel();
    SetText(tfComebackIn.get(), UIDynamic::LocalizedText("not_available"));
    SetText(tfTimer.get(), UIDynamic::LocalizedText("return_later"));
    return;
  }
  const protocol::video_progressive& record = **ladder;
  hasData_ = true;
  // A completed ladder shows the first prize of the next one. A position
  // before the first prize is not one the server sends; it shows the first.
  const int32_t last = record.prize_list_size() - 1;
  // The server counts from 1: position 2 of three prizes is index 1, position 0 gives -1 and is
  // clamped to 0, and a completed ladder at position 4 goes to 0.
  const int32_t position = completed ? 0 : std::clamp(record.prize_index() - 1, 0, last);
  // The prize is kept in the cell because the reward arrives later, when the ladder may already
  // point to the next one.
  myPrizeItem_ = record.prize_list(position);
  SetShown(singleIconGO.get(), false);
  SetShown(doubleIconGO.get(), true);

  // The icon counts the prizes of its type over the whole ladder, not those
  // before it as the popup's cells do.
  const int32_t occurrence = VideoLadder::LastOccurrenceOf(record, myPrizeItem_.type());
  const UIData* data = UIData::Get();
  engine::ui::Image* icon = doubleIconImg.get();
  switch (VideoLadder::KindOf(myPrizeItem_.type())) {
    case VideoLadder::PrizeKind::Cash:
      // Cash icons are taken one further than the occurrence: a single cash prize has occurrence 0
      // and gets icon 1.
      if (icon != nullptr && data != nullptr) icon->SetSprite(VideoLadder::ClampedIcon(data->hardCurrencyIcons, occurrence + 1));
      SetText(tfValue.get(), std::to_string(myPrizeItem_.quantity()));
      break;
    // The first position gets the first icon, later ones the icon of the last coin prize. With
    // three coin prizes, positions 1, 2 and 3 show icons 0, 2 and 2.
    case VideoLadder::PrizeKind::Coins:
      if (icon != nullptr && data != nullptr)
        icon->SetSprite(VideoLadder::ClampedIcon(data->softCurrencyIcons, position > 0 ? occurrence : 0));
      SetText(tfValue.get(), std::to_string(myPrizeItem_.quantity()));
      break;
    case VideoLadder::PrizeKind::Bag:
      if (icon != nullptr && data != nullptr) icon->SetSprite(data->GetBagSprite(VideoLadder::BagCategoryOf(myPrizeItem_.type())));
      SetText(tfValue.get(), "x" + std::to_string(myPrizeItem_.quantity()));
      break;
  }
}

void UIShopFreeReward::Signal_OnGetRelease() {
  Sound("click");
  // One request at a time: further clicks make the sound but send nothing until the reward or a
  // status refresh clears the flag.
  if (waiting_) return;
  ReroraVideoAds* ads = ReroraVideoAds::Instance();
  if (ads == nullptr) return;
  waiting_ = true;
  // The ladder's reset is held back before the video is requested, so the collection can still
  // read the ladder the prize came from. Collect and the bag branch allow it again.
  ads->SetCanResetCooldownForProgressiveVideoAds(false);
  // The same report as the popup's ladder cells.
  if (UIFreeCashPopup::hooks().progressiveAction) UIFreeCashPopup::hooks().progressiveAction();
  ads->RequestVideoAds(ReroraVideoAds::progressiveRewardAdId);
}

void UIShopFreeReward::OnRewardReceived() {
  Sound("menu_button_collect");
  waiting_ = false;
  if (engine::ParticleSystem* fx = collectFxParticleSystem.get()) fx->Play();
  // Cash and coins are celebrated in the cell itself; a bag needs a page of its own and goes on
  // below.
  if (VideoLadder::KindOf(myPrizeItem_.type()) != VideoLadder::PrizeKind::Bag) {
    // A reward that arrives during a running collection does not start a second one, since both
    // would share one input hold and one handle.
    if (!Running(collect_)) collect_ = StartRoutine(Collect());
    GameManager::CheckUserInfoUpdateDataDelayed();
    BroadcastUpdateInterface();
    return;
  }
  const ReroraVideoAds* ads = ReroraVideoAds::Instance();
  const auto* ladder = ads != nullptr ? &ads->ProgressiveVideoAdsCurrent() : nullptr;
  // The bag's contents come from the items given in the ladder record; without any there is
  // nothing to open.
  if (ladder == nullptr || !ladder->has_value() || (*ladder)->given_items_size() == 0) return;
  SetCanReset(true);
  const std::vector<protocol::item_won> given((*ladder)->given_items().begin(), (*ladder)->given_items().end());
  const TimedBagReward reward = VideoLadder::BagRewardOf(given, myPrizeItem_.type());
  UIShopPopup::SelectedBagCategory = static_cast<int32_t>(reward.bagCategory);
  UIOpenBagPage::FromVideoAds = true;
  UIFreeCashPopup::FromShop = true;
  UIOpenBagPage::SetOpenSingleBagMode();
  // The page to return to is noted before the shop navigates away, while it is still the active
  // one.
  UIOpenBagPage::prevPage = UIManager::ActivePageName();
  UIOpenBagPage::PreOpenedBagReward = reward;
  // The bag page is prepared through static members, so they are all set before the navigation
  // starts.
  if (auto* shop = engine::FindObjectOfType<UIShopScrollerPage>()) shop->GoToPageFromSection("OpenBagPage");
}

engine::Routine UIShopFreeReward::Collect() {
  // Three fixed waits of at most 1.8 s together, with a margin.
  collecting_.Hold("free reward collect", 5.0);
  const int32_t quantity = myPrizeItem_.quantity();
  const engine::Vector3 from =
      collectFxParticleSystem ? collectFxParticleSystem->transform()->position() : gameObject()->transform()->position();
  // The reward answer paid the prize; the cell only shows it.
  UICoinsFeedback* feedback = UICoinsFeedback::Instance();
  if (VideoLadder::KindOf(myPrizeItem_.type()) == VideoLadder::PrizeKind::Cash) {
    // The number of flying icons is capped, however large the prize.
    if (feedback != nullptr) feedback->SpawnCash(std::min(quantity, kMaxCashIcons), from, 0.1f);
    co_await engine::WaitForSeconds{0.5f};
  } else {
    if (feedback != nullptr) feedback->SpawnCoins(std::min(quantity, kMaxCoinIcons), from, 0.1f);
    co_await engine::WaitForSeconds{0.8f};
  }
  // After the last prize the sold-out panel comes in; otherwise the popup shows what is left of
  // the ladder.
  if (LadderCompleted()) {
    OnShowSoldOutPanel();
    if (engine::Animation* panel = soldOutPanelAnim.get()) panel->Play();
  } else {
    UIRoot::ShowFreeCashPopup(true);
  }
  // The reset is allowed only after completion has been read above. Allowed earlier, a new ladder
  // could make a finished one look open.
  SetCanReset(true);
  co_await engine::WaitForSeconds{0.5f};
  // This moves the cell on to the next prize before the input is released, so the player cannot
  // click on the old one.
  SetupStatus();
  collecting_.Release();
  collect_ = {};
}

void UIShopFreeReward::Update() {
  if (!hasData_) return;
  const ReroraVideoAds* ads = ReroraVideoAds::Instance();
  const int32_t cooldown = ads != nullptr ? ads->ProgressiveVideoAdsCooldown() : -1;
  if (SoldOutShown()) {
    if (cooldown >= 1) {
      SetText(tfTimer.get(), UIRoot::SecondsToTimeString(static_cast<float>(cooldown)));
    } else {
      // The status is read again on every frame of the ended countdown, so a new ladder appears
      // even while the exit is playing.
      SetupStatus();
      // Once per countdown's end: restarted every frame, the exit would never finish.
      if (!Running(readyAnimation_)) readyAnimation_ = StartRoutine(FreeRewardsReadyAnimation());
    }
    return;
  }
  if (cooldown == 0) {
    // While the overlay runs no frame is counted, so count_ holds the number of waits and not of
    // frames.
    if (Running(waitingAnimation_)) return;
    ++count_;
    // The count goes 1, 2, 3, 4 with an overlay each time; the fifth pass allows the reset and
    // starts over at 0.
    if (count_ < kWaitsBeforeReset) {
      SetShown(waitingGO.get(), true);
      waitingAnimation_ = StartRoutine(WaitingAnimation());
    } else {
      SetCanReset(true);
      count_ = 0;
    }
  } else if (cooldown >= 1) {
    // A running countdown means the server has answered, so an unfinished series of waits is
    // forgotten.
    count_ = 0;
  }
}

engine::Routine UIShopFreeReward::WaitingAnimation() {
  co_await FadeInWaiting();
  co_await engine::WaitForSeconds{kWaitingHoldSeconds};
  // The refresh happens while the overlay is fully opaque, so the player does not see the cell
  // change underneath.
  SetupStatus();
  float t = 0.0f;
  while (t <= kWaitingFadeOutSeconds) {
    const float x = t / kWaitingFadeOutSeconds;
    // The fade-out mirrors the fade-in: halfway through, x is 0.5 and the alpha 0.75. It drops
    // slowly first and quickly at the end.
    if (engine::ui::CanvasGroup* group = waitingCanvasGroup.get()) group->SetAlpha(1.0f - x * x);
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (engine::ui::CanvasGroup* group = waitingCanvasGroup.get()) group->SetAlpha(0.0f);
  SetShown(waitingGO.get(), false);
  // Update starts the next wait only once this handle is cleared, so the overlay has to be hidden
  // first.
  waitingAnimation_ = {};
}

engine::Routine UIShopFreeReward::FreeRewardsReadyAnimation() {
  const float length = PlaySoldOutExit();
  co_await engine::WaitForSeconds{length};
  SetActiveSoldOutPanel(false);
  // A reset that came during the exit brought a ladder nothing has shown yet;
  // one still completed is read again by the zero countdown's waits.
  if (!LadderCompleted()) SetupStatus();
  readyAnimation_ = {};
}

void UIShopFreeReward::OnDisable() {
  engine::StopRoutine(readyAnimation_);
  readyAnimation_ = {};
  // A stopped collection never reaches its own ending, so its last steps are done here: without
  // the release the player's input would stay blocked until the hold runs out.
  if (collect_.valid()) {
    engine::StopRoutine(collect_);
    collect_ = {};
    collecting_.Release();
    SetupStatus();
  }
  if (waitingAnimation_.valid()) {
    engine::StopRoutine(waitingAnimation_);
    waitingAnimation_ = {};
    // The fade may have been cut off at any alpha; 0 keeps a half-visible overlay from reappearing
    // with the cell.
    if (engine::ui::CanvasGroup* group = waitingCanvasGroup.get()) group->SetAlpha(0.0f);
  }
}

void UIShopFreeReward::Fields(engine::FieldVisitor& v) {
  UIShopFreeCell::Fields(v);
  v.Field("singleIconGO", singleIconGO);
  v.Field("singleIconImg", singleIconImg);
  v.Field("doubleIconGO", doubleIconGO);
  v.Field("doubleIconImg", doubleIconImg);
}

const engine::MessageTable& UIShopFreeReward::Messages() const {
  static const engine::MessageTable table(
      UIShopFreeCell::Messages(), {engine::Message("Signal_OnGetRelease", &UIShopFreeReward::Signal_OnGetRelease)});
  return table;
}
