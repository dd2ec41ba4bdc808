#pragma once
// The street trickshots entry screen over the stadium: play, the ticket
// bubble, the reward track's bar with its prize box, and an info view of the
// schedule's four prize boxes. Free style while the free entry is ready,
// premium style otherwise; main and info views flip with a turn. After a run
// the bar fills, levels up and claims the reached ranks one by one.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Color.h"
#include "minigames/trickshots/TrickshotsRewardProgressionHandler.h"
#include "ui/shell/UIDynamicPanel.h"

namespace engine {
class Animation;
class GameObject;
class Transform;
namespace ui {
class Canvas;
class Image;
class Outline;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

class ReroraMissionProgressBar;
class UIElasticInAndOut;
class UITrickshotPrizeItem;

class UITrickshotsEnterPanel : public UIDynamic::UIDynamicPanel {
 public:
  using TrickshotReward = TrickshotsRewardProgressionHandler::TrickshotReward;
  // The dynamic element's name: its template is ui/trickshots/UITrickshotsEnterPanel.
  static constexpr const char* kElementName = "trickshots/UITrickshotsEnterPanel";
  static constexpr const char* kTextPrefix = "trickshot_panel";

  // The colours that follow the style.
  struct StyleColours {
    engine::Color topBackground = engine::Color::white(), mainOutline = engine::Color::white(),
                  labelBackground = engine::Color::white(), labelText = engine::Color::white(),
                  titleBackground = engine::Color::white(), titleOutline = engine::Color::white(),
                  bottomFade = engine::Color::white(), prizeBackground = engine::Color::white(),
                  outerBackground = engine::Color::white();
    void Fields(engine::FieldVisitor& v);
  };

  // ---- scene data ----
  engine::Ref<engine::ui::Canvas> mainCanvas, infoCanvas;
  engine::Ref<ReroraMissionProgressBar> progressBar;
  engine::Ref<engine::ui::Text> levelText, descriptionText, labelText, titleText, labelTitleText, infoTitleText;
  engine::Ref<engine::GameObject> playButton, playBottomContainer, cashIcon, trackCompleteText;
  engine::Ref<engine::ui::Text> playTopText, playBottomText;
  engine::Ref<engine::GameObject> ticketBubble;
  engine::Ref<engine::ui::Text> ticketBubbleText;
  engine::Ref<engine::GameObject> backButton;
  engine::Ref<UIElasticInAndOut> backButtonAnimation;
  engine::Ref<engine::Animation> boxAnimation;
  std::vector<engine::Ref<UITrickshotPrizeItem>> prizeItems;
  engine::Ref<engine::Transform> turningTransform;
  engine::Ref<engine::GameObject> stars, titleGlow, premiumDescriptionOutline, freeProgressBackground,
      premiumProgressBackground, premiumMainBackground, progressBarOutline, progressGlows, goldBackground,
      greenBackground;
  engine::Ref<engine::ui::Image> topBackground, mainOutline, labelBackground, titleBackground, titleOutline,
      bottomFade, prizeBackground, outerBackground;
  engine::Ref<engine::ui::Outline> labelOutline;
  std::vector<engine::Ref<engine::ui::Outline>> infoTextOutlines;
  engine::Ref<engine::ui::RectTransform> headerText;
  StyleColours freeColours, premiumColours;
  float animationTime = 1.0f;

  // ---- state ----
  bool isProgressBarAnimating = false, isPanelAnimating = false;
  bool isPremium = false, isInfoPanel = false;
  bool start = false, quit = false;
  bool maxRankReached = false;
  float previousProgress = -1, currentProgress = 0, relativeMaxProgress = 0;
  int32_t levelProgress = 1;
  TrickshotReward currentReward;
  bool enteringPopupAfterGame = false;
  // Ranks claimed while this showing lasts: a failed claim is not sent again at once.
  std::set<int32_t> claimedThisShowing;

  void Show() override;
  void Hide(bool animate) override;
  void ManageBackButton() override { Signal_OnButtonClose(); }
  void Signal_OnButtonClose() override;
  void OnExitAnimationEnded() override;

  void Setup(bool animate, bool isAfterGame);
  void OnPrizeCollected();
  void OnPrizeClaimed(std::optional<TrickshotsRewardProgressionHandler::ClaimedPrize> claimed);
  void Signal_OnPlay();
  void OnInfoButtonPressed();
  bool CanInteract() const { return !isProgressBarAnimating && !isPanelAnimating; }
  void OnChangeLanguage() { SetupPanelGraphic(); }
  bool HaveFreeTicket() const;
  bool HavePremiumTickets() const;
  bool MaxRankReached() const { return maxRankReached; }
  void SetMaxRankReached(bool value);
  void SetupPanelGraphic();
  void UpdateTicketBubble();

  // A text id of the panel: the prefix, the key and, for styled texts, the style.
  static std::string TextId(const std::string& key, std::optional<bool> premiumStyle = std::nullopt);
  // The bubble's text for n tickets; empty when the bubble hides.
  static std::string TicketBubbleText(int32_t tickets);
  // The track's row at a place in the table (0 = first), or none.
  static const TrickshotReward* RowAt(const TrickshotsRewardProgressionHandler& track, int32_t place);
  struct TrackPlace {
    int32_t level = 1;
    TrickshotReward reward;
  };
  // The level shown for the points and the row being filled: rows whose
  // threshold the points reach are passed, up to the max rank.
  static TrackPlace PlaceOf(const TrickshotsRewardProgressionHandler& track, float points);

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  void OnDestroy() override;

 private:
  engine::Routine Turn(float delay, std::function<void()> middle, std::function<void()> end);
  engine::Routine ShowBackButtonLater();
  engine::Routine TurnAfterBar();
  void StartTurn(float delay, std::function<void()> middle);
  void AnimateBar(float from);
  void SetBarAtOnce(float from);
  void OnBarDone();
  void LevelUp();
  void RequestClaimablePrizes();
  void Claim(int32_t rank);
  engine::Routine ClaimLater(int32_t rank);
  void HideAnimated();
  void Unsubscribe();
  float ThresholdBefore(int32_t level) const;
  void PlayBox(const char* clip);

  engine::EventToken freeAttemptToken_ = 0, prizeClaimedToken_ = 0, statusToken_ = 0;
  bool subscribed_ = false;
};
