/*
 * Runs the popup that pays the timed free coins bonus and shows the ladder of video prizes. Show
 * leads to Setup, which puts every element back to its starting state. From then on Update polls
 * the bonus, the ladder's cooldown and the waiting panel each frame, while the Signal_ methods
 * react to buttons. Results come back through OnFreeCoinsReceived and the ProgressiveReward
 * methods. FromShop must be set before Show, because Setup uses it to choose between the full
 * popup and the ladder alone. While a prize is being collected, the popup keeps ReroraVideoAds
 * from resetting the ladder and gives that permission back after the animation or on exit.
 */
#include "ads/UIFreeCashPopup.h"

#include <algorithm>

#include "ads/ReroraVideoAds.h"
#include "ads/ui/ProgressiveRewardAdContent.h"
#include "ads/ui/VideoLadder.h"
#include "config/ConfigurationManager.h"
#include "config/records/VideoAdsData.h"
#include "controller/GameManager.h"
#include "core/gameevents/GameEventsSystem.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "missions/free_coins.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "promotions/ReroraPromoEvents.h"
#include "economy/UICoinsFeedback.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/MultiAspectTitle.h"

namespace {

// Class-wide: back to its start value with each engine.
const bool kResetRegistered = (engine::OnEngineReset([] {
                                 UIFreeCashPopup::FromShop = false;
                                 UIFreeCashPopup::hooks() = {};
                               }),
                               true);

// Touches the object only when its own flag differs, so it can be called every frame without
// switching anything again. A missing object is ignored, so a layout may leave elements out.
void SetShown(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

void SetText(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

// Calling an empty std::function throws, so hooks that nobody has set are skipped here.
void Call(const std::function<void()>& hook) {
  if (hook) hook();
}

// Without player data this counts as not signed in, so the login button is offered.
bool SignedInWithFacebook() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr && player->loginData.realm == PlayerData::Realm::Facebook;
}

// Asks for activeInHierarchy, so feedback that is active itself but sits under a hidden parent
// does not count as shown.
bool AcquisitionFeedbackShown() {
  const UIRoot* root = UIRoot::Instance();
  const engine::GameObject* feedback = root != nullptr ? root->acquisitionFeedbackGo.get() : nullptr;
  return feedback != nullptr && feedback->activeInHierarchy();
}

// Drops every dollar sign and closes the gaps: "$500$" becomes "500".
std::string RemoveDollars(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '$'), text.end());
  return text;
}

}  // namespace

// Built on first use, so it can be reached from any file's start-up code, whatever the order of
// initialisation.
UIFreeCashPopup::Hooks& UIFreeCashPopup::hooks() {
  static Hooks h;
  return h;
}

void UIFreeCashPopup::Show() {
  UIDynamic::UIDynamicPopup::Show();
  Setup();
}

// Runs on every Show, so it must undo whatever the last showing left behind: panels, texts, the
// collecting flag and the cached height.
void UIFreeCashPopup::Setup() {
  initialized_ = true;
  SetShown(freeCashTitleGO.get(), !FromShop);
  SetShown(freeCashContentGO.get(), !FromShop);
  SetShown(waitingGO.get(), false);
  SetShown(loginFbGo.get(), !SignedInWithFacebook());
  SetShown(watchVideoGo.get(), false);
  // Rewinding alone does not change the picture; Sample applies the first frame before the
  // animation is switched off, so the icon rests in its starting pose.
  if (engine::Animation* icon = videoIconAnimation.get()) {
    icon->Rewind();
    icon->Sample();
    icon->SetEnabled(false);
  }
  const GameManager* game = GameManager::Instance();
  const int32_t bonus = game != nullptr ? game->FreeCoinsBonusAmount() : 0;
  SetText(tfTitle.get(), UIDynamic::LocalizedText("menu_free_coins"));
  SetText(tfCollectNowRewardAmount.get(), "+" + std::to_string(bonus));
  SetText(tfCollectNow.get(), UIDynamic::LocalizedText("freecash_collect_now"));
  // Kept for Update, which puts the remaining time after it each frame without looking the text up
  // again.
  collectInStr_ = UIDynamic::LocalizedText("freecash_collect_in");
  // Always starts with the timer showing. If the bonus is already due, the next Update swaps it
  // for the collect button.
  SetShown(collectNowGo.get(), false);
  SetShown(timerGo.get(), true);
  SetText(tfLoginOnFb.get(), RemoveDollars(UIDynamic::LocalizedText("menu_login_fb_prize")));
  const ConfigurationManager* config = ConfigurationManager::Instance();
  SetText(tfLoginOnFbRewardAmount.get(), std::to_string(config != nullptr ? config->GetFacebookBonusValue() : 0));
  ReroraVideoAds* ads = ReroraVideoAds::Instance();
  if (ads != nullptr && ads->VideoAdsAreEnabled()) SetText(tfWatchVideo.get(), UIDynamic::LocalizedText("video_ads_watch_button"));
  WatchVideoRewardAmount = config != nullptr ? config->VideoAds_GetRewards(VideoAdsData::VideoAdsType::freeCoin) : -1;
  UpdateVideoAdsBtn(WatchVideoRewardAmount);
  // No real height is negative, so the next Update is sure to copy the height to the main panel.
  prizeItemsRootHeight_ = -1.0f;
  // The entrance waits while an acquisition popup is still up.
  if (engine::Animator* a = anim.get()) a->SetSpeed(AcquisitionFeedbackShown() ? 0.0f : 1.0f);
  ReroraPromoEvents::TriggerEnterFreeCashEvent();
  // Cleared before the ladder is built, so a collect left unfinished in an earlier showing does
  // not block the new one.
  isCollectingReward_ = false;
  HandleProgressiveRewardModule();
  // The ladder's cells have just been created or removed. The layout is rebuilt now, so that the
  // height is right at once and not only after the next layout pass.
  if (engine::ui::RectTransform* size = sizeHandlerRectTransform.get()) {
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(size);
  }
  Call(hooks().popupShown);
}

void UIFreeCashPopup::UpdateVideoAdsBtn(int32_t value) { SetText(tfWatchVideoRewardAmount.get(), "+" + std::to_string(value)); }

// Chooses between the ladder layout and the plain one. Every path that does not end with a filled
// ladder falls through to PlainLayout, so the two are never mixed.
void UIFreeCashPopup::HandleProgressiveRewardModule() {
  ReroraVideoAds* ads = ReroraVideoAds::Instance();
  if (ads != nullptr && ads->ShouldShowVideoButtonForProgressiveRewards()) {
    if (!FromShop) {
      if (MultiAspectTitle* title = freeCashTitle.get()) title->SetAspect(false);
    }
    SetShown(freeCashContentBg.get(), false);
    if (MultiAspectTitle* title = freeRewardsTitle.get()) {
      SetShown(title->gameObject(), true);
      title->SetAspect(false);
      title->SetText(UIDynamic::LocalizedText("video_ads_progressive_title"));
    }
    SetShown(freeRewardsContent.get(), true);
    // False means there is no ladder or it has no prizes; the title and content shown just above
    // are then hidden again by PlainLayout.
    if (InstantiateProgressiveRewards(false)) {
      SetShown(freeRewardsTimer.get(), true);
      const std::string resetIn = UIDynamic::LocalizedText("reset_in");
      // Keeps only the part before a colon: "Reset in: 5" gives "Reset in". Without a colon, find
      // returns npos and the whole text is kept.
      SetText(freeRewardsTimerDescription.get(), resetIn.substr(0, resetIn.find(':')));
      // Fills the timer right away, so its first frame does not show an old time.
      UpdateCooldown();
      return;
    }
  } else if (MultiAspectTitle* title = freeCashTitle.get()) {
    SetShown(title->gameObject(), true);
  }
  PlainLayout();
}

// Puts back everything the ladder layout changed. It can be called repeatedly and from any state,
// which the refresh paths rely on.
void UIFreeCashPopup::PlainLayout() {
  if (MultiAspectTitle* title = freeCashTitle.get()) title->SetAspect(true);
  SetShown(freeCashContentBg.get(), true);
  if (MultiAspectTitle* title = freeRewardsTitle.get()) SetShown(title->gameObject(), false);
  SetShown(freeRewardsContent.get(), false);
  SetShown(freeRewardsTimer.get(), false);
}

// Does nothing unless the ladder is on show, so a refresh cannot bring it up in the plain layout.
// If the ladder has vanished meanwhile, the popup drops back to the plain layout.
void UIFreeCashPopup::RefreshProgressiveRewards() {
  if (freeRewardsContent == nullptr || !freeRewardsContent->activeSelf()) return;
  if (!InstantiateProgressiveRewards(true)) PlainLayout();
}

// Throws away the old cells and builds one for each prize. The result says whether there is a
// ladder with prizes, not whether cells were made: with a missing template it is still true. The
// old cells are gone even when it returns false.
bool UIFreeCashPopup::InstantiateProgressiveRewards(bool refreshAnimation) {
  allProgressiveRewardAdContent_.clear();
  engine::GameObject* content = freeRewardsContent.get();
  if (content != nullptr) {
    // Works on a copy of the child list, since destroying a child changes the original. The
    // children are destroyed at once, so old cells do not stand beside the new ones in the layout
    // pass that follows.
    const std::vector<engine::Transform*> children = content->transform()->children();
    for (engine::Transform* child : children) engine::Object::DestroyImmediate(child->gameObject());
  }
  const ReroraVideoAds* ads = ReroraVideoAds::Instance();
  if (ads == nullptr || !ads->ProgressiveVideoAdsCurrent() || ads->ProgressiveVideoAdsCurrent()->prize_list_size() == 0) {
    return false;
  }
  const protocol::video_progressive& ladder = *ads->ProgressiveVideoAdsCurrent();
  const std::vector<int32_t> occurrences = VideoLadder::EarlierOfSameType(ladder);
  ProgressiveRewardAdContent* source = progressiveRewardTemplate.get();
  if (source == nullptr || content == nullptr) return true;
  for (int32_t i = 0; i < ladder.prize_list_size(); ++i) {
    engine::GameObject* made = engine::Instantiate(*source->gameObject());
    if (made == nullptr) continue;
    made->transform()->SetParent(content->transform(), false);
    made->SetName("ProgressiveReward_" + std::to_string(i));
    // Switched on explicitly, so the template itself can stay inactive in the layout.
    made->SetActive(true);
    ProgressiveRewardAdContent* cell = made->GetComponent<ProgressiveRewardAdContent>();
    // A copy without the component is left out of the list. The list is then shorter than the
    // ladder, which ProgressiveRewardSuccess treats as a mismatch and answers with a rebuild.
    if (cell == nullptr) continue;
    cell->Setup(ladder.prize_index(), i, ladder.prize_list(i), occurrences[static_cast<size_t>(i)], refreshAnimation);
    allProgressiveRewardAdContent_.emplace_back(cell);
  }
  return true;
}

// Starts the video for the current prize. The flag swallows further taps until
// ProgressiveRewardSuccess or ProgressiveRewardFail clears it, and it is set only after the check
// for ads, so a missing component cannot leave the button locked.
void UIFreeCashPopup::CollectProgressiveReward() {
  if (isCollectingReward_) return;
  ReroraVideoAds* ads = ReroraVideoAds::Instance();
  if (ads == nullptr) return;
  isCollectingReward_ = true;
  // Holds back the ladder's reset while the video and the collect animation run; otherwise the
  // ladder could be replaced under the cells being animated.
  ads->SetCanResetCooldownForProgressiveVideoAds(false);
  Call(hooks().progressiveAction);
  ads->RequestVideoAds(ReroraVideoAds::progressiveRewardAdId);
}

// Allows another try. The hold on the ladder's reset is not lifted here; it ends at the latest
// when the popup has closed.
void UIFreeCashPopup::ProgressiveRewardFail() { isCollectingReward_ = false; }

// Moves the cells on to the ladder as it stands now. Each cell gets the current index, its own
// position and the items given, and works out its own animation from them.
void UIFreeCashPopup::ProgressiveRewardSuccess() {
  isCollectingReward_ = false;
  const ReroraVideoAds* ads = ReroraVideoAds::Instance();
  if (ads == nullptr || !ads->ProgressiveVideoAdsCurrent()) return;
  const protocol::video_progressive& ladder = *ads->ProgressiveVideoAdsCurrent();
  // A ladder of another length than the cells on show: the cells follow the new one.
  if (static_cast<size_t>(ladder.prize_list_size()) != allProgressiveRewardAdContent_.size()) {
    engine::Debug::LogWarning("free cash: the ladder came back with " + std::to_string(ladder.prize_list_size()) +
                              " prizes for " + std::to_string(allProgressiveRewardAdContent_.size()) +
                              " cells; rebuilt");
    if (!InstantiateProgressiveRewards(true)) PlainLayout();
    return;
  }
  for (int32_t i = 0; i < ladder.prize_list_size(); ++i) {
    // The lengths were compared above, so the index fits; only a cell destroyed in the meantime
    // can be missing.
    if (ProgressiveRewardAdContent* cell = allProgressiveRewardAdContent_[static_cast<size_t>(i)].get()) {
      cell->Animate(ladder.prize_index(), i, ladder.given_items());
    }
  }
}

// The cells have finished with the old ladder, so a due reset may go ahead again.
void UIFreeCashPopup::OnProgressiveRewardCollectAnimationEnded() {
  if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->SetCanResetCooldownForProgressiveVideoAds(true);
}

void UIFreeCashPopup::SendFreeCoinsAchievementEvent(int32_t amount) {
  RYGameEvents::GameEventTriggerData data;
  data.AddData("amount", amount);
  RYGameEvents::GameEventsSystem::TriggerGameEvent<RYGameEvents::free_coins>(data);
}

// Reports the paid amount and refreshes the other pages, then takes one of two ways. With the
// progressive rewards popup active it stays open and lets the coins fly from the cash icon, or
// from its own position if there is no icon. Otherwise it closes and the acquisition popup shows
// the amount.
void UIFreeCashPopup::OnFreeCoinsReceived(int32_t paid) {
  const int32_t amount = paid;
  SetShown(waitingGO.get(), false);
  SendFreeCoinsAchievementEvent(amount);
  // Sent to all objects below the pages; those without such a method are passed over without
  // complaint.
  if (UIManager* pages = UIManager::Instance())
    pages->gameObject()->BroadcastMessage("UpdateInterface", {}, engine::SendMessageOptions::DontRequireReceiver);
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config != nullptr && config->ProgressiveRewardsPopupIsActive()) {
    const engine::Vector3 from = cashIcon ? cashIcon->transform()->position() : gameObject()->transform()->position();
    if (UICoinsFeedback* feedback = UICoinsFeedback::Instance()) feedback->SpawnCoins(amount, from, 0.1f);
    return;
  }
  HideAnimated();
  UIRoot::ShowAcquisitionFeedback(UIDynamic::LocalizedText("freecoins_reward_title"),
                                  UIDynamic::LocalizedText("freecoins_reward_descr"), amount, false, 5, false, false);
}

// Fades the waiting panel in along a square curve, slow at first: halfway through, x is 0.5 and
// the alpha 0.25.
engine::Routine UIFreeCashPopup::WaitingAnimation() {
  engine::ui::CanvasGroup* group = waitingCanvasGroup.get();
  if (group != nullptr) group->SetAlpha(0.0f);
  float t = 0.0f;
  while (t <= kWaitingFadeSeconds) {
    const float x = t / kWaitingFadeSeconds;
    // Fetched again after every wait, because the panel may have been destroyed between two
    // frames.
    if ((group = waitingCanvasGroup.get()) != nullptr) group->SetAlpha(x * x);
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // The loop ends as soon as t passes the duration, so its last value usually lies below 1; this
  // sets the end value exactly.
  if ((group = waitingCanvasGroup.get()) != nullptr) group->SetAlpha(1.0f);
}

// Called from Update, so it returns early while the timer is hidden. A negative cooldown means the
// time is unknown and hides both texts, while 0 is still shown as a time.
void UIFreeCashPopup::UpdateCooldown() {
  if (freeRewardsTimer == nullptr || !freeRewardsTimer->activeSelf()) return;
  const ReroraVideoAds* ads = ReroraVideoAds::Instance();
  const int32_t cooldown = ads != nullptr ? ads->ProgressiveVideoAdsCooldown() : -1;
  const bool known = cooldown >= 0;
  if (freeRewardsTimerDescription) SetShown(freeRewardsTimerDescription->gameObject(), known);
  if (freeRewardsTimerTime) {
    SetShown(freeRewardsTimerTime->gameObject(), known);
    if (known) freeRewardsTimerTime->SetText(UIRoot::SecondsToTimeString(static_cast<float>(cooldown)));
  }
}

// True only while the entrance is unfinished; a normalised time of 1 means it has played once
// through. Without an animator nothing is entering, so closing is not held up.
bool UIFreeCashPopup::EnteringPlays() const {
  const engine::Animator* a = anim.get();
  if (a == nullptr) return false;
  const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  return info.IsName("PopupEnter") && info.normalizedTime < 1.0f;
}

void UIFreeCashPopup::HideAnimated() {
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) dynamic->Hide(this, true);
}

void UIFreeCashPopup::OnBackButtonAction() { Signal_OnCloseRelease(); }

void UIFreeCashPopup::Signal_OnCloseRelease() {
  // Closing is refused during the entrance and once the exit has begun, so a double tap cannot run
  // the steps below twice. The back button comes through here too and obeys the same rules.
  if (!UIRoot::IsInputValid() || exiting || EnteringPlays()) return;
  HideAnimated();
  const ReroraVideoAds* ads = ReroraVideoAds::Instance();
  if (ads == nullptr || !ads->VideoAdsAreEnabled() || !ads->ShouldShowVideoButtonForProgressiveRewards()) return;
  const auto& ladder = ads->ProgressiveVideoAdsCurrent();
  // The closing suggestion is made only with enough of the ladder left: with three prizes, index 1
  // passes (2 < 3) and index 2 does not (3 < 3).
  if (ladder && ladder->prize_index() + 1 < ladder->prize_list_size()) {
    Call(hooks().progressiveAction);
    Call(hooks().progressiveSuggestionClosed);
  }
}

// Asks the server for the bonus; the coins are not paid here but reported through
// OnFreeCoinsReceived. If the configuration demands Facebook and the player is not signed in, the
// login panel comes up and no request goes out.
void UIFreeCashPopup::Signal_OnCollectNowRelease() {
  if (!UIRoot::IsInputValid() || exiting) return;
  Sound("click", false);
  const ConfigurationManager* config = ConfigurationManager::Instance();
  if (config != nullptr && config->FreeCoinsRequiresFB() && !SignedInWithFacebook()) {
    UIRoot::ShowFacebookInviteLoginPanel(true);
    return;
  }
  Call(hooks().freeCoinsClick);
  Call(hooks().hideRewardBalloon);
  // Set before the panel is shown, because Update counts it down and hides the panel as soon as it
  // reaches zero.
  remainingForTimeOut_ = timeOutDuration;
  SetShown(waitingGO.get(), true);
  // Stops a fade still running from an earlier tap, so that two routines do not write the same
  // alpha.
  engine::StopRoutine(waiting_);
  waiting_ = StartRoutine(WaitingAnimation());
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SendFreeCoinsRequest(false);
}

// The first hook runs for every valid tap. The login itself and the closing follow only for
// players who are not signed in yet.
void UIFreeCashPopup::Signal_OnLoginWithFacebookRelease() {
  if (!UIRoot::IsInputValid()) return;
  Sound("click", false);
  Call(hooks().facebookLogin);
  if (SignedInWithFacebook()) return;
  Call(hooks().loginWithFacebook);
  HideAnimated();
}

// Only closes the popup; no video is requested from here.
void UIFreeCashPopup::Signal_OnWatchVideoRelease() {
  if (UIRoot::IsInputValid()) HideAnimated();
}

void UIFreeCashPopup::Signal_OnSpinAndWinRelease() {
  if (!UIRoot::IsInputValid()) return;
  Call(hooks().spinAndWin);
  HideAnimated();
}

void UIFreeCashPopup::ClosePopupInternal() {
  // Read before the base call, which may change it. The shop's cells are thus updated only for the
  // call that begins the exit, not for a repeated one.
  const bool began = !exiting;
  UIDynamic::UIDynamicPopup::ClosePopupInternal();
  if (began && FromShop) Call(hooks().shopLadderCellsUpdate);
}

void UIFreeCashPopup::OnExitAnimationEnded() {
  UIDynamic::UIDynamicPopup::OnExitAnimationEnded();
  ReroraPromoEvents::TriggerLeaveFreeCashEvent();
  // Gives the permission back even if the popup closed in the middle of a collect, whose animation
  // end may then never be reported. Without it the ladder could stay barred from resetting.
  if (ReroraVideoAds* ads = ReroraVideoAds::Instance()) ads->SetCanResetCooldownForProgressiveVideoAds(true);
}

// The entrance and the height are handled even during the exit; everything after the `exiting`
// check stands still then, so the texts do not change while the popup leaves.
void UIFreeCashPopup::Update() {
  engine::Animator* a = anim.get();
  if (a != nullptr && a->speed() == 0.0f && !AcquisitionFeedbackShown()) a->SetSpeed(1.0f);
  if (engine::ui::RectTransform* size = sizeHandlerRectTransform.get()) {
    const float height = size->rect().height;
    // Resizes only when the height has changed, so the main panel's layout is not disturbed every
    // frame.
    if (height != prizeItemsRootHeight_) {
      if (engine::ui::RectTransform* main = mainRectTransform.get()) {
        main->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, height);
      }
      prizeItemsRootHeight_ = height;
    }
  }
  UIDynamic::UIDynamicPopup::Update();
  if (exiting) return;
  const GameManager* game = GameManager::Instance();
  const bool ready = game != nullptr && game->IsFreeCoinsBonusReady(true);
  // The timer's own visibility serves as the state: while it shows, the bonus is awaited; while it
  // is hidden, the collect button is up. When the bonus stops being ready, as after collecting it,
  // the last branch brings the timer back.
  if (timerGo != nullptr && timerGo->activeSelf()) {
    if (ready) {
      SetShown(collectNowGo.get(), true);
      // Read again at the moment of the swap, since the amount may differ from the one Setup
      // wrote.
      SetText(tfCollectNowRewardAmount.get(), "+" + std::to_string(game->FreeCoinsBonusAmount()));
      SetShown(timerGo.get(), false);
    } else {
      const float left = game != nullptr ? game->TimeToNextFreeCoinsBonus() : -1.0f;
      // A negative time means it is not known, as when there is no GameManager, so dashes are
      // shown in place of a wrong time.
      SetText(tfCollectTimer.get(), left < 0 ? "--:--:--" : collectInStr_ + " " + UIRoot::SecondsToTimeString(left));
    }
  } else if (!ready) {
    SetShown(collectNowGo.get(), false);
    SetShown(timerGo.get(), true);
  }
  if (waitingGO != nullptr && waitingGO->activeSelf()) {
    remainingForTimeOut_ -= engine::Time::deltaTime();
    // The time-out only hides the panel. OnFreeCoinsReceived does not look at it, so an answer
    // that comes later is still handled in full.
    if (remainingForTimeOut_ <= 0.0f) SetShown(waitingGO.get(), false);
  }
  UpdateCooldown();
}

// Passes the popup's references to the visitor by name, the base class's first. A reference added
// to the class needs its own line here, or a visitor will not see it.
void UIFreeCashPopup::Fields(engine::FieldVisitor& visitor) {
  UIDynamic::UIDynamicPopup::Fields(visitor);
  visitor.Field("collectNowGo", collectNowGo);
  visitor.Field("timerGo", timerGo);
  visitor.Field("loginFbGo", loginFbGo);
  visitor.Field("watchVideoGo", watchVideoGo);
  visitor.Field("freeCashTitleGO", freeCashTitleGO);
  visitor.Field("freeCashContentGO", freeCashContentGO);
  visitor.Field("waitingGO", waitingGO);
  visitor.Field("waitingCanvasGroup", waitingCanvasGroup);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("tfCollectTimer", tfCollectTimer);
  visitor.Field("tfCollectNowRewardAmount", tfCollectNowRewardAmount);
  visitor.Field("tfCollectNow", tfCollectNow);
  visitor.Field("tfLoginOnFb", tfLoginOnFb);
  visitor.Field("tfLoginOnFbRewardAmount", tfLoginOnFbRewardAmount);
  visitor.Field("tfWatchVideo", tfWatchVideo);
  visitor.Field("tfWatchVideoRewardAmount", tfWatchVideoRewardAmount);
  visitor.Field("videoIconAnimation", videoIconAnimation);
  visitor.Field("sizeHandlerRectTransform", sizeHandlerRectTransform);
  visitor.Field("mainRectTransform", mainRectTransform);
  visitor.Field("freeCashTitle", freeCashTitle);
  visitor.Field("freeCashContentBg", freeCashContentBg);
  visitor.Field("cashIcon", cashIcon);
  visitor.Field("freeRewardsTitle", freeRewardsTitle);
  visitor.Field("freeRewardsContent", freeRewardsContent);
  visitor.Field("freeRewardsTimer", freeRewardsTimer);
  visitor.Field("freeRewardsTimerDescription", freeRewardsTimerDescription);
  visitor.Field("freeRewardsTimerTime", freeRewardsTimerTime);
  visitor.Field("progressiveRewardTemplate", progressiveRewardTemplate);
}

const engine::MessageTable& UIFreeCashPopup::Messages() const {
  // Built once, on the first call, on top of the base popup's table. The handlers are listed by
  // name, so a message text sent elsewhere has to match the string here, not just the method.
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPopup::Messages(),
      {
          engine::Message("OnBackButtonAction", &UIFreeCashPopup::OnBackButtonAction),
          engine::Message("Signal_OnCloseRelease", &UIFreeCashPopup::Signal_OnCloseRelease),
          engine::Message("Signal_OnCollectNowRelease", &UIFreeCashPopup::Signal_OnCollectNowRelease),
          engine::Message("Signal_OnLoginWithFacebookRelease", &UIFreeCashPopup::Signal_OnLoginWithFacebookRelease),
          engine::Message("Signal_OnWatchVideoRelease", &UIFreeCashPopup::Signal_OnWatchVideoRelease),
          engine::Message("Signal_OnSpinAndWinRelease", &UIFreeCashPopup::Signal_OnSpinAndWinRelease),
      });
  return table;
}

ENGINE_REGISTER_TYPE(UIFreeCashPopup, UIDynamic::UIDynamicPopup);
