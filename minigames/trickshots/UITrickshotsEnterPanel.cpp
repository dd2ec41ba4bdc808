/*
 * Runs the panel from which a trickshots run is entered: it draws itself in a free or premium
 * style, turns over between its main and info views, and fills the reward track's bar level by
 * level. Setup compares the track's total with the one last shown and starts the bar; a filled
 * level claims its prize, and the end of that claim moves the bar on. Play and close set a flag
 * and start the exit animation, whose end starts the run or quits the mode. Subscriptions to the
 * manager's events last from Show until Hide or destruction.
 */
#include "minigames/trickshots/UITrickshotsEnterPanel.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/trickshots/TrickshotsManager.h"
#include "minigames/trickshots/TrickshotsServerHandler.h"
#include "minigames/trickshots/UITrickshotPrizeItem.h"
#include "minigames/trickshots/UITrickshotsIngamePage.h"
#include "missions/ReroraMissionProgressBar.h"
#include "persistence/LocalizationManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/widgets/UIElasticInAndOut.h"

ENGINE_REGISTER_TYPE(UITrickshotsEnterPanel, UIDynamic::UIDynamicPanel);

namespace {

// Only the first '$' is replaced, and a text without one comes back unchanged.
std::string ReplaceDollar(std::string text, const std::string& value) {
  if (const size_t at = text.find('$'); at != std::string::npos) text.replace(at, 1, value);
  return text;
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

void ShowText(const engine::Ref<engine::ui::Text>& label, bool shown) {
  if (label) label->gameObject()->SetActive(shown);
}

void Tint(const engine::Ref<engine::ui::Image>& image, engine::Color colour) {
  if (image) image->SetColor(colour);
}

// May be null when no manager exists, so callers test it before use.
TrickshotsManager* Tricks() { return TrickshotsManager::Instance(); }

// The point factor as the title shows it: 0.5 reads "50".
std::string FactorText(float factor) {
  // A stream drops trailing zeros, so 0.5 gives "50" and 0.125 gives "12.5"; std::to_string would
  // print "50.000000".
  std::ostringstream out;
  out << factor * 100.0f;
  return out.str();
}

}  // namespace

// ---------------------------------------------------------------- data

void UITrickshotsEnterPanel::StyleColours::Fields(engine::FieldVisitor& v) {
  v.Field("topBackground", topBackground);
  v.Field("mainOutline", mainOutline);
  v.Field("labelBackground", labelBackground);
  v.Field("labelText", labelText);
  v.Field("titleBackground", titleBackground);
  v.Field("titleOutline", titleOutline);
  v.Field("bottomFade", bottomFade);
  v.Field("prizeBackground", prizeBackground);
  v.Field("outerBackground", outerBackground);
}

void UITrickshotsEnterPanel::Fields(engine::FieldVisitor& v) {
  UIDynamic::UIDynamicPanel::Fields(v);
  v.Field("mainCanvas", mainCanvas);
  v.Field("infoCanvas", infoCanvas);
  v.Field("progressBar", progressBar);
  v.Field("levelText", levelText);
  v.Field("descriptionText", descriptionText);
  v.Field("labelText", labelText);
  v.Field("titleText", titleText);
  v.Field("labelTitleText", labelTitleText);
  v.Field("infoTitleText", infoTitleText);
  v.Field("playButton", playButton);
  v.Field("playBottomContainer", playBottomContainer);
  v.Field("cashIcon", cashIcon);
  v.Field("trackCompleteText", trackCompleteText);
  v.Field("playTopText", playTopText);
  v.Field("playBottomText", playBottomText);
  v.Field("ticketBubble", ticketBubble);
  v.Field("ticketBubbleText", ticketBubbleText);
  v.Field("backButton", backButton);
  v.Field("backButtonAnimation", backButtonAnimation);
  v.Field("boxAnimation", boxAnimation);
  v.Field("prizeItems", prizeItems);
  v.Field("turningTransform", turningTransform);
  v.Field("stars", stars);
  v.Field("titleGlow", titleGlow);
  v.Field("premiumDescriptionOutline", premiumDescriptionOutline);
  v.Field("freeProgressBackground", freeProgressBackground);
  v.Field("premiumProgressBackground", premiumProgressBackground);
  v.Field("premiumMainBackground", premiumMainBackground);
  v.Field("progressBarOutline", progressBarOutline);
  v.Field("progressGlows", progressGlows);
  v.Field("goldBackground", goldBackground);
  v.Field("greenBackground", greenBackground);
  v.Field("topBackground", topBackground);
  v.Field("mainOutline", mainOutline);
  v.Field("labelBackground", labelBackground);
  v.Field("titleBackground", titleBackground);
  v.Field("titleOutline", titleOutline);
  v.Field("bottomFade", bottomFade);
  v.Field("prizeBackground", prizeBackground);
  v.Field("outerBackground", outerBackground);
  v.Field("labelOutline", labelOutline);
  v.Field("infoTextOutlines", infoTextOutlines);
  v.Field("headerText", headerText);
  v.Field("freeColours", freeColours);
  v.Field("premiumColours", premiumColours);
  v.Field("animationTime", animationTime);
}

const engine::MessageTable& UITrickshotsEnterPanel::Messages() const {
  static const engine::MessageTable table(
      UIDynamic::UIDynamicPanel::Messages(),
      {engine::Message("Signal_OnPlay", &UITrickshotsEnterPanel::Signal_OnPlay),
       engine::Message("Signal_OnButtonClose", &UITrickshotsEnterPanel::Signal_OnButtonClose),
       engine::Message("OnInfoButtonPressed", &UITrickshotsEnterPanel::OnInfoButtonPressed),
       engine::Message("OnChangeLanguage", &UITrickshotsEnterPanel::OnChangeLanguage)});
  return table;
}

// ---------------------------------------------------------------- helpers

std::string UITrickshotsEnterPanel::TextId(const std::string& key, std::optional<bool> premiumStyle) {
  // The key "title" becomes the prefix plus "_title_premium" or "_title_free"; without a style no
  // ending is added, for texts that both styles share.
  std::string id = std::string(kTextPrefix) + "_" + key;
  if (premiumStyle) id += *premiumStyle ? "_premium" : "_free";
  return id;
}

std::string UITrickshotsEnterPanel::TicketBubbleText(int32_t tickets) {
  // The empty text for no tickets is what makes UpdateTicketBubble hide the bubble. 99 still reads
  // "99", and 100 turns to "99+".
  if (tickets < 1) return {};
  return tickets >= 100 ? "99+" : std::to_string(tickets);
}

const UITrickshotsEnterPanel::TrickshotReward* UITrickshotsEnterPanel::RowAt(
    const TrickshotsRewardProgressionHandler& track, int32_t place) {
  // Places count from 0 while levels count from 1, so the row of level n is at n - 1 and
  // RowAt(track, level) is the row after it. The pointer leads into the track's own vector and
  // must not be kept across a change of its rows.
  if (place < 0 || place >= static_cast<int32_t>(track.trickshotRewardsByRank.size())) return nullptr;
  return &track.trickshotRewardsByRank[static_cast<size_t>(place)].second;
}

UITrickshotsEnterPanel::TrackPlace UITrickshotsEnterPanel::PlaceOf(const TrickshotsRewardProgressionHandler& track,
                                                                   float points) {
  TrackPlace place;
  // Finds the row the points are working towards, which needs rows whose points rise. With rows at
  // 100, 250 and a max rank at 600, 300 points pass the first two and stop at 600; exactly 250
  // also passes the second. The walk never goes beyond the max-rank row, even when its points are
  // met. An empty track gives the default place.
  const TrickshotReward* row = RowAt(track, 0);
  if (row == nullptr) return place;
  while (!row->isMaxRank && points >= static_cast<float>(row->points)) {
    const TrickshotReward* next = RowAt(track, place.level);
    // A track without its max-rank row ends at its last row.
    if (next == nullptr) break;
    row = next;
    ++place.level;
  }
  place.reward = *row;
  return place;
}

bool UITrickshotsEnterPanel::HaveFreeTicket() const {
  const TrickshotsManager* tricks = Tricks();
  return tricks != nullptr && tricks->IsFreeTicketAvailable();
}

bool UITrickshotsEnterPanel::HavePremiumTickets() const {
  const TrickshotsManager* tricks = Tricks();
  return tricks != nullptr && tricks->HasPremiumTickets();
}

void UITrickshotsEnterPanel::SetMaxRankReached(bool value) {
  // The flag is kept besides the swapped button and text because Signal_OnPlay also refuses to
  // start on it.
  maxRankReached = value;
  SetShown(playButton, !value);
  SetShown(trackCompleteText, value);
}

float UITrickshotsEnterPanel::ThresholdBefore(int32_t level) const {
  TrickshotsManager* tricks = Tricks();
  // The points at which a level begins are those of the row before it. With rows at 100 and 250,
  // level 3 begins at 250, level 2 at 100, and level 1 at 0.
  if (tricks == nullptr || level < 2) return 0;
  const TrickshotReward* row = RowAt(tricks->RewardProgressionHandler(), level - 2);
  return row != nullptr ? static_cast<float>(row->points) : 0.0f;
}

void UITrickshotsEnterPanel::PlayBox(const char* clip) {
  if (engine::Animation* box = boxAnimation.get()) box->Play(clip);
}

void UITrickshotsEnterPanel::UpdateTicketBubble() {
  const TrickshotsManager* tricks = Tricks();
  const std::string text = TicketBubbleText(tricks != nullptr ? tricks->GetAvailableTickets() : 0);
  SetShown(ticketBubble, !text.empty());
  if (!text.empty()) SetText(ticketBubbleText, text);
}

// ---------------------------------------------------------------- show and hide

void UITrickshotsEnterPanel::Show() {
  UIDynamic::UIDynamicPanel::Show();
  // OnExitAnimationEnded decides by these flags, so a choice left from an earlier showing must not
  // survive into this one.
  quit = isInfoPanel = start = false;
  // Ranks already tried may be asked for again in a new showing.
  claimedThisShowing.clear();
  if (backButtonAnimation) backButtonAnimation->ResetPosition(true);
  SetShown(backButton, false);
  UpdateTicketBubble();
  StartRoutine(ShowBackButtonLater());
  GameManager::Services().AnalyticsOnTrickshotsPageComeBack();
  // The flag keeps a second Show without a Hide between from subscribing twice. The handlers
  // capture this panel, so they have to be removed before it is destroyed.
  if (TrickshotsManager* tricks = Tricks(); tricks != nullptr && !subscribed_) {
    freeAttemptToken_ = tricks->OnFreeAttemptReady.Subscribe([this] { StartTurn(0, [this] { SetupPanelGraphic(); }); });
    prizeClaimedToken_ = tricks->RewardProgressionHandler().OnTricksPrizeClaimed.Subscribe(
        [this](std::optional<TrickshotsRewardProgressionHandler::ClaimedPrize> claimed) { OnPrizeClaimed(claimed); });
    // The track's points may come after the panel: a late answer fills the bar then.
    statusToken_ = tricks->RewardProgressionHandler().OnTricksRanksStatusChanged.Subscribe([this] {
      // Setup takes over a new total and restarts the bar, so a status that comes while the bar is
      // running is not applied to it.
      if (!isProgressBarAnimating) Setup(enteringPopupAfterGame, enteringPopupAfterGame);
    });
    subscribed_ = true;
  }
  SetupPanelGraphic();
  if (mainCanvas && !mainCanvas->enabled()) {
    mainCanvas->SetEnabled(true);
    if (infoCanvas) infoCanvas->SetEnabled(false);
  }
}

engine::Routine UITrickshotsEnterPanel::ShowBackButtonLater() {
  // Show has just hidden the button; it comes in half a second later with its own animation.
  co_await engine::WaitForSeconds{0.5f};
  SetShown(backButton, true);
  if (backButtonAnimation) backButtonAnimation->StartAnimation();
}

void UITrickshotsEnterPanel::Unsubscribe() {
  // Hide and OnDestroy both come here, so the second call must do nothing. The flag is cleared
  // before the manager is looked up, since with the manager gone there are no events left to
  // leave.
  if (!subscribed_) return;
  subscribed_ = false;
  TrickshotsManager* tricks = Tricks();
  if (tricks == nullptr) return;
  tricks->OnFreeAttemptReady.Unsubscribe(freeAttemptToken_);
  tricks->RewardProgressionHandler().OnTricksPrizeClaimed.Unsubscribe(prizeClaimedToken_);
  tricks->RewardProgressionHandler().OnTricksRanksStatusChanged.Unsubscribe(statusToken_);
}

void UITrickshotsEnterPanel::Hide(bool animate) {
  Unsubscribe();
  UIDynamic::UIDynamicPanel::Hide(animate);
}

void UITrickshotsEnterPanel::OnDestroy() {
  Unsubscribe();
  UIDynamic::UIDynamicPanel::OnDestroy();
}

void UITrickshotsEnterPanel::HideAnimated() {
  // By name, so the element also leaves the manager's stack.
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance()) {
    dynamic->Hide<UITrickshotsEnterPanel>(true, kElementName);
  } else {
    Hide(true);
  }
}

void UITrickshotsEnterPanel::OnExitAnimationEnded() {
  UIDynamic::UIDynamicPanel::OnExitAnimationEnded();
  TrickshotsManager* tricks = Tricks();
  if (tricks == nullptr) return;
  // Acts only now, when the panel has left the screen. The tutorial routine runs on the manager
  // rather than on this panel, which is closing. With neither flag set, the panel was hidden for
  // another reason and nothing follows.
  if (start) {
    tricks->StartRoutine(tricks->StartTutorial());
  } else if (quit) {
    tricks->QuitTrickshots(false, false);
  }
}

// ---------------------------------------------------------------- redraw

void UITrickshotsEnterPanel::SetupPanelGraphic() {
  if (mainCanvas) mainCanvas->SetEnabled(!isInfoPanel);
  if (infoCanvas) infoCanvas->SetEnabled(isInfoPanel);
  TrickshotsManager* tricks = Tricks();
  const bool freeReady = HaveFreeTicket();
  // The style follows the free entry alone: without one the panel is premium, whether the player
  // owns tickets or would have to buy one.
  isPremium = !freeReady;
  const StyleColours& colours = isPremium ? premiumColours : freeColours;

  // The play button.
  SetText(playTopText, LocalizationManager::Localized(TextId("play_button")));
  // The button's lower part has three cases: a free entry shows its own text, an owned ticket
  // shows nothing there, and otherwise the ticket's price stands beside the cash icon.
  if (freeReady) {
    SetText(playBottomText, LocalizationManager::Localized(TextId("play_button", false)));
    ShowText(playBottomText, true);
    SetShown(cashIcon, false);
    SetShown(playBottomContainer, true);
  } else if (HavePremiumTickets()) {
    ShowText(playBottomText, false);
    SetShown(cashIcon, false);
    SetShown(playBottomContainer, false);
  } else {
    // A ticket the catalogue does not sell shows no price.
    const ConfigurationManager* config = ConfigurationManager::Get();
    const std::string ticket = std::to_string(tricks != nullptr ? tricks->GetTicketId() : -1);
    // The product is looked up first, because the price is read only for a ticket the catalogue
    // knows.
    const bool sold = config != nullptr && config->GetProductInfo(ticket) != nullptr;
    if (!sold) engine::Debug::LogWarning("[Trickshots] the ticket " + ticket + " is not in the catalogue; no price shown");
    if (sold) SetText(playBottomText, std::to_string(config->GetProductCost(ticket).cost));
    ShowText(playBottomText, sold);
    SetShown(cashIcon, sold);
    SetShown(playBottomContainer, sold);
    // The currency bar is brought up only on an in-game page that is on screen: active, and with
    // its canvas, if it has one, enabled. Signal_OnPlay hides it again.
    UITrickshotsIngamePage* page = tricks != nullptr ? tricks->IngamePage() : nullptr;
    if (page != nullptr && page->gameObject()->activeInHierarchy() && (!page->canvas || page->canvas->enabled()))
      page->ShowCurrencyBar();
  }
  UpdateTicketBubble();

  // What both views share.
  SetShown(stars, isPremium);
  SetShown(titleGlow, isPremium);
  Tint(topBackground, colours.topBackground);
  Tint(mainOutline, colours.mainOutline);
  Tint(labelBackground, colours.labelBackground);
  if (labelText) labelText->SetColor(colours.labelText);
  if (labelOutline) labelOutline->SetEnabled(!isPremium);
  Tint(titleBackground, colours.titleBackground);
  Tint(titleOutline, colours.titleOutline);
  if (engine::ui::RectTransform* header = headerText.get()) {
    // In the premium style both edges move in by 20, which makes the header 40 narrower; the
    // vertical offsets stay as they are.
    const float side = isPremium ? 20.0f : 0.0f;
    header->SetOffsetMin({side, header->offsetMin().y});
    header->SetOffsetMax({-side, header->offsetMax().y});
  }

  // The main view.
  const std::string factor = FactorText(tricks != nullptr ? tricks->PremiumTicketPointMul() : 0.0f);
  const std::string title = ReplaceDollar(LocalizationManager::Localized(TextId("title", isPremium)), factor);
  SetShown(premiumDescriptionOutline, isPremium);
  SetShown(freeProgressBackground, !isPremium);
  SetShown(premiumProgressBackground, isPremium);
  SetShown(premiumMainBackground, isPremium);
  SetShown(progressBarOutline, isPremium);
  SetShown(progressGlows, isPremium);
  SetText(descriptionText, LocalizationManager::Localized(TextId("description")));
  SetText(labelText, LocalizationManager::Localized(TextId("label", isPremium)));
  SetText(titleText, title);
  SetText(labelTitleText, LocalizationManager::Localized(TextId("label_title")));
  Tint(bottomFade, colours.bottomFade);

  // The info view.
  SetText(infoTitleText, isPremium ? title : LocalizationManager::Localized(TextId("info_title", false)));
  Tint(prizeBackground, colours.prizeBackground);
  Tint(outerBackground, colours.outerBackground);
  SetShown(goldBackground, isPremium);
  SetShown(greenBackground, !isPremium);
  for (const engine::Ref<engine::ui::Outline>& outline : infoTextOutlines)
    if (outline) outline->SetEnabled(isPremium);
  const TrickshotsManager::TrickshotSchedule* schedule = tricks != nullptr ? tricks->GetCurrentTrickshotSchedule() : nullptr;
  if (schedule != nullptr) {
    // At most four of the schedule's boxes are read, and fewer when the scene holds fewer items.
    for (size_t i = 0; i < prizeItems.size() && i < 4; ++i)
      if (UITrickshotPrizeItem* item = prizeItems[i].get())
        item->Setup(schedule->boxProductId[i], schedule->boxLocalisationId[i], isPremium);
  }
}

// ---------------------------------------------------------------- turning

void UITrickshotsEnterPanel::StartTurn(float delay, std::function<void()> middle) {
  // The turn is a routine and is not started on an inactive panel. The middle step then runs at
  // once, so the redraw it carries is not lost.
  if (!gameObject()->activeInHierarchy()) {
    if (middle) middle();
    return;
  }
  StartRoutine(Turn(delay, std::move(middle), {}));
}

engine::Routine UITrickshotsEnterPanel::Turn(float delay, std::function<void()> middle, std::function<void()> end) {
  // Lets c run from 0 to pi and uses |cos c| as the width, which shrinks from 1 to 0 and grows
  // back to 1. The middle step swaps the content while the panel is edge-on, so the change is not
  // seen. With an animationTime of 0.4 and frames of 0.02, c grows by about 0.157 a frame and the
  // turn takes about 20 frames.
  isPanelAnimating = true;
  float c = 0;
  bool midway = false;
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  engine::Transform* turning = turningTransform.get();
  auto scaleX = [turning](float x) {
    if (turning == nullptr) return;
    const engine::Vector3 s = turning->localScale();
    turning->SetLocalScale({x, s.y, s.z});
  };
  // The lower bound keeps the division below from meeting a zero time.
  const float length = std::max(animationTime, 1e-3f);
  while (true) {
    scaleX(std::fabs(std::cos(c)));
    // c moves in steps and may jump over the exact quarter turn, so the test is for below 0.01 and
    // not for zero. The cosine stays negative after that, and the flag keeps the middle step to
    // one call.
    if (!midway && std::cos(c) < 0.01f) {
      midway = true;
      scaleX(0);
      if (middle) middle();
    }
    if (c >= 3.1415927f) {
      scaleX(1);
      if (end) end();
      isPanelAnimating = false;
      co_return;
    }
    c += engine::Time::deltaTime() * 3.1415927f / length;
    co_await engine::NextFrame{};
  }
}

void UITrickshotsEnterPanel::OnInfoButtonPressed() {
  // A press during a turn would flip the view again before the first change was drawn.
  if (isPanelAnimating) return;
  // The flag changes now but is drawn only halfway through the turn, so the old view stays visible
  // until then.
  isInfoPanel = !isInfoPanel;
  StartTurn(0, [this] { SetupPanelGraphic(); });
}

// ---------------------------------------------------------------- the track's bar

void UITrickshotsEnterPanel::Setup(bool animate, bool isAfterGame) {
  TrickshotsManager* tricks = Tricks();
  if (tricks == nullptr) return;
  const TrickshotsRewardProgressionHandler& track = tricks->RewardProgressionHandler();
  const TrackPlace place = PlaceOf(track, static_cast<float>(track.totalPoints));
  // Kept so that a later status event repeats Setup in the same mode.
  enteringPopupAfterGame = isAfterGame;
  currentProgress = static_cast<float>(track.totalPoints);
  // Mission notices held back during the run may show now.
  if (isAfterGame) GameManager::Services().MissionsOnIsOffGame();
  // Neither the total nor the level has changed, so the bar stays still and only prizes left
  // unclaimed are asked for.
  if (previousProgress == currentProgress && place.level == levelProgress) {
    RequestClaimablePrizes();
    return;
  }
  // Animation only runs upwards. A level lower than the one shown, as on a different track, is set
  // at once. When animating, levelProgress and currentReward stay at the old level here, because
  // the bar has to fill that one first; OnPrizeCollected then raises them one at a time.
  if (animate && place.level >= levelProgress) {
    AnimateBar(ThresholdBefore(levelProgress));
  } else {
    // Both must be in place before SetBarAtOnce, which takes the bar's length and the level text
    // from them.
    currentReward = place.reward;
    levelProgress = place.level;
    SetBarAtOnce(ThresholdBefore(levelProgress));
    RequestClaimablePrizes();
  }
  // Comes last because AnimateBar still needs the old total as its starting point.
  previousProgress = currentProgress;
}

void UITrickshotsEnterPanel::AnimateBar(float from) {
  isProgressBarAnimating = true;
  SetText(levelText, std::to_string(levelProgress));
  // Both ends are measured from the level's beginning. After a level-up previousProgress is 0,
  // which would give a negative start, so it is raised to 0 and the new level begins empty.
  const float start = std::max(0.0f, previousProgress - from);
  const float end = std::max(0.0f, currentProgress - from);
  ReroraMissionProgressBar* bar = progressBar.get();
  // A missing or hidden bar ends its run here directly, so the level-up or redraw that follows a
  // run still happens.
  if (bar == nullptr || !bar->gameObject()->activeInHierarchy()) {
    OnBarDone();
    return;
  }
  bar->Setup(start, relativeMaxProgress);
  bar->progressAnimationDuration = 0.5f;
  bar->InvokeAnimateProgress(start, end, 0, [this] { OnBarDone(); });
}

void UITrickshotsEnterPanel::SetBarAtOnce(float from) {
  PlayBox("TricksBox@Shake");
  // The bar's length is that of the level, not the total: between 100 and 250 it is 150 long, and
  // 180 points stand at 80.
  relativeMaxProgress = static_cast<float>(currentReward.points) - from;
  // Working towards the max rank is not enough to close play; its points have to be reached too.
  SetMaxRankReached(currentReward.isMaxRank && currentProgress >= static_cast<float>(currentReward.points));
  if (ReroraMissionProgressBar* bar = progressBar.get()) bar->Setup(currentProgress - from, relativeMaxProgress);
  SetText(levelText, std::to_string(levelProgress));
  OnBarDone();
}

void UITrickshotsEnterPanel::OnBarDone() {
  TrickshotsManager* tricks = Tricks();
  // A default reward asks for 0 points, which a total of 0 already meets. Without this check an
  // empty track would level up and claim rank 0.
  const bool hasTrack = tricks != nullptr && RowAt(tricks->RewardProgressionHandler(), 0) != nullptr;
  if (hasTrack && currentProgress >= static_cast<float>(currentReward.points)) {
    LevelUp();
  } else if (tricks != nullptr && !tricks->IsPremiumChallenge() && !isPremium && !HaveFreeTicket()) {
    // The free entry was spent: the panel turns over to its premium style.
    StartTurn(0.3f, [this] { SetupPanelGraphic(); });
  } else {
    SetupPanelGraphic();
  }
  isProgressBarAnimating = false;
}

void UITrickshotsEnterPanel::LevelUp() {
  PlayBox("TricksBox@Bounce");
  if (currentReward.isMaxRank) SetMaxRankReached(true);
  // Copied because the claim goes out half a second later, when currentReward may already be
  // another row.
  const int32_t rank = currentReward.rank;
  if (!gameObject()->activeInHierarchy()) return;
  StartRoutine(ClaimLater(rank));
}

engine::Routine UITrickshotsEnterPanel::ClaimLater(int32_t rank) {
  co_await engine::WaitForSeconds{0.5f};
  Claim(rank);
}

void UITrickshotsEnterPanel::Claim(int32_t rank) {
  TrickshotsManager* tricks = Tricks();
  if (tricks == nullptr) return;
  // Each rank is tried once a showing. A refused claim comes back through OnPrizeCollected, which
  // may look for claimable prizes again; without this set the same rank could be sent and refused
  // without end.
  if (!claimedThisShowing.insert(rank).second) {
    engine::Debug::Log("[Trickshots] rank " + std::to_string(rank) + " was claimed once this showing; not again");
    return;
  }
  using PrizeType = TrickshotsRewardProgressionHandler::PrizeType;
  if (tricks->RewardProgressionHandler().IsPrizeAlreadyClaimed(rank, PrizeType::FREE)) return;
  // Unsent, it ends like a refused claim: the bar carries on.
  if (!tricks->ServerHandler().CollectPrizeRequest(rank)) OnPrizeCollected();
}

void UITrickshotsEnterPanel::RequestClaimablePrizes() {
  UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  if (dynamic == nullptr) return;
  const std::vector<UIDynamic::UIElement*> stack = dynamic->ElementStack();
  // Prizes are asked for only while this panel is on top of the stack; beneath another element the
  // request is left to a later call.
  if (stack.empty() || stack.back() != this) return;
  TrickshotsManager* tricks = Tricks();
  if (tricks == nullptr) return;
  for (int32_t rank : tricks->RewardProgressionHandler().GetClaimablePrizesRanks()) {
    // Skipped here and not left to Claim, which would return quietly and end the loop, so the
    // ranks after this one would not be reached.
    if (claimedThisShowing.count(rank) != 0) continue;
    Claim(rank);
    // One claim at a time: the next follows when this one ends and OnPrizeCollected comes back
    // here.
    return;
  }
}

void UITrickshotsEnterPanel::OnPrizeClaimed(std::optional<TrickshotsRewardProgressionHandler::ClaimedPrize> claimed) {
  TrickshotsManager* tricks = Tricks();
  // A failed claim, or a granted one that brought no prize to show, has no
  // popup whose collection would carry the bar on.
  if (!claimed || (tricks != nullptr && !tricks->RewardProgressionHandler().claimPrizeSuccess))
    OnPrizeCollected();
}

void UITrickshotsEnterPanel::OnPrizeCollected() {
  TrickshotsManager* tricks = Tricks();
  if (tricks == nullptr) return;
  // The current level is not full, so the prize was one left over from an earlier rank. The bar
  // stays, and the next leftover is asked for.
  if (currentProgress < static_cast<float>(currentReward.points)) {
    RequestClaimablePrizes();
    return;
  }
  // There is no level above the max rank to move the bar to.
  if (currentReward.isMaxRank) {
    isProgressBarAnimating = false;
    return;
  }
  // Moves the bar one level up and runs it again. With rows at 100, 250 and 600 and a total of
  // 300, the first prize leads to level 2, filled from 0 to 200 of 150, so its prize is claimed as
  // well; the second leads to level 3, which stops at 50 of 350.
  previousProgress = 0;
  // Read before currentReward is replaced, since the old row's points are where the new level
  // begins.
  const float from = static_cast<float>(currentReward.points);
  // levelProgress counts from 1, so as a place it names the following row: at level 2 it gives the
  // third row.
  const TrickshotReward* next = RowAt(tricks->RewardProgressionHandler(), levelProgress);
  UpdateTicketBubble();
  if (next == nullptr) return;
  currentReward = *next;
  ++levelProgress;
  SetText(levelText, std::to_string(levelProgress));
  relativeMaxProgress = static_cast<float>(currentReward.points) - from;
  AnimateBar(from);
}

// ---------------------------------------------------------------- buttons

void UITrickshotsEnterPanel::Signal_OnPlay() {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid() || maxRankReached || !CanInteract()) return;
  TrickshotsManager* tricks = Tricks();
  if (tricks == nullptr) return;
  Sound("click", false);
  if (UITrickshotsIngamePage* page = tricks->IngamePage()) page->HideCurrencyBar();
  if (tricks->GetAvailableTickets() < 1) {
    // The panel stays open while a ticket is bought, and closing it afterwards must not start a
    // run.
    start = false;
    tricks->BuyEntryTicket();
    return;
  }
  // The run itself begins in OnExitAnimationEnded, so the flag has to be set before the panel
  // starts to leave.
  start = true;
  HideAnimated();
}

void UITrickshotsEnterPanel::Signal_OnButtonClose() {
  // A second press while the panel is already leaving is ignored.
  if (exiting || !CanInteract()) return;
  quit = true;
  HideAnimated();
}
