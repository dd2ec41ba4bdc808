#pragma once
// The page "MatchMakingPage", between pressing play on a multiplayer tier and
// the start of the match: the player against a spinning, empty opponent slot;
// the reveal once the pairing names the opponent; the entry fee flying into
// the jackpot; the stadium loading; the wait for the emotes; and the field
// reported ready, once. While it waits the back key leaves the queue; when the
// opponent leaves first the page tells the player and goes to the reward page.
// The cards: names (cut at their last "_"), levels, avatars, badges in the
// configured order, the fee layout, the tier, career or event card, the club
// blocks, the stats comparison and the special-stadium badge (match_ui/
// UIMatchMakingPageCards.cpp, UIMatchMakingPageAvatars.cpp).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Hook.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "presentation/stage/EventCustomVisualHandler.h"
#include "ui/WaitGuard.h"

namespace protocol {
class game_starting;
class stat;
}
namespace Rerora {
struct TierData;
}
class UIPage;
class UIFloatingImageController;
class UIMatchSharedElements;
namespace engine {
class Sprite;
class Texture2D;
}
namespace engine::ui {
class RectTransform;
}

class UIMatchMakingPage : public engine::MonoBehaviour, public EventCustomVisualHandler::IStadiumBadgesBundleDataListener {
 public:
  // A club as its card block shows it: the packed logo value and the name.
  struct ClubCard {
    int32_t logoData = 0;
    std::string name;
  };
  // What the clubs area tells the cards.
  struct ClubsState {
    // The player's level opens the clubs.
    bool unlocked = false;
    // The club manager shows logos in matchmaking.
    bool logoInMatchmaking = false;
    // The player's club; none outside one.
    std::optional<ClubCard> userClub;
  };
  // The active event's data in memory, as its card shows it.
  struct EventCard {
    std::shared_ptr<engine::Sprite> logo;
    engine::Color logoBgColor{1, 1, 1, 1};
    // The template of the event's interface effect; empty for none.
    std::string uiEffect;
  };
  // What the page needs of areas built elsewhere; the defaults stand in
  // until they are (each a do-nothing or "ready").
  struct Hooks {
    FK_HOOKS_OF("UIMatchMakingPage::Hooks", Quillon::Core::Area::kMatchPages);
    // The opponent's equipped items and balls are in memory.
    FK_HOOK(opponentLooksReady, bool());
    // The reveal goes on with the opponent's items still loading: the eyes
    // of the best-fit striker and keeper settle on what is worn so far.
    FK_HOOK(completeOpponentLooks, void());
    // The opponent's next matchmaking and victory emote bundles are in memory.
    FK_HOOK(opponentEmotesReady, bool());
    // The special-event visuals still wait for the customisation.
    FK_HOOK(eventVisualsWaiting, bool());
    // The guided tutorial is in one of its bot-match states.
    FK_HOOK(inBotMatchTutorial, bool());
    // Analytics: matchmaking ended with "success" or "back_button".
    FK_HOOK(onMatchmakingEnd, void(const std::string& result, const std::string& matchId));
    // A badge entry ("ok", "trail", "item") of the player's or the opponent's looks; none: it yields nothing.
    FK_HOOK(badgeSprite, std::shared_ptr<engine::Sprite>(bool opponent, const std::string& entry));
    // The level shown for a player (the perceived one while it lasts); empty: the real one.
    FK_HOOK(visibleLevel, int32_t(const std::string& playerId, int32_t level));
    // The A/B group of a test by name ("A", "B", ...); empty: none.
    FK_HOOK(abGroup, std::string(const std::string& test));
    // The tier's logo from the image cache; none while it is not there.
    FK_HOOK(tierLogo, std::shared_ptr<engine::Sprite>(int32_t tierId));
    // The clubs' state for the club blocks; empty: clubs are locked (both blocks hidden).
    FK_HOOK(clubs, ClubsState());
    // Composes a club's logo (the full version) into a block's logo view.
    FK_HOOK(clubLogo, void(engine::GameObject* logoView, int32_t logoData));
    // Fills the stats comparison with the opponent's stats beside the player's.
    FK_HOOK(fillStatsCompare, void(const std::vector<protocol::stat>& opponentStats));
    // The active event's data once it is in memory; none while it loads.
    FK_HOOK(eventCard, std::optional<EventCard>());
  };
  static Hooks& hooks();

  // ---- process-wide state ----
  static inline bool isRematching = false;
  static inline bool justExitFromMatchMaking = false;
  static inline bool BackToCareer = false;
  // A challenge is played outside the career and the events; back from its queue returns to the career.
  static void LeaveCareerForChallenge();
  static inline bool MatchingAborted = false;
  static inline bool matchedOpponent = false;
  static inline std::string StageToLoad;
  static inline bool StageIsExternal = false;
  static int32_t pageEnterId();
  static int32_t pageFeeId();

  // The page of the interface, while it exists.
  static UIMatchMakingPage* Instance();

  // ---- per page ----
  bool feeStart = false;
  bool coinsAnimStarted = false;
  float coinsAnimStartTime = -1;
  float opponentDataReceivedTime = -1;
  float startMatchTimer = -1;
  bool imagesReady = false;
  float imagesReadyTime = -1;
  float maxTimeToWaitForLoadInRamOfItems = 4;
  float maxWaitExitTime = -1;
  float opponentAvatarRequestTime = -1;
  float MaxOpponentAvatarRequestTime = 2;
  float loadStadiumCountdown = -1;
  int32_t pendingTierId = 0;
  uint64_t coinsOnEnter = 0;
  std::shared_ptr<Rerora::TierData> tierData;
  bool BackButton_GoToMainPage = false;
  // Longest wait, seconds of game time, for the stadium once the start is
  // due; past it the queue is left with an error.
  float maxStadiumWaitTime = 15;
  // Field-ready requests sent since the page showed: at most one a match.
  int32_t fieldReadySent = 0;
  int32_t forcedCloses = 0;

  // ---- scene data ----
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Animation> opponentPanelAnim;
  engine::Ref<UIFloatingImageController> playerCoinsAnim, opponentCoinsAnim;
  engine::Ref<engine::Animation> jackpotCoinsAnim, jackpotCoinsAnimWithStats;
  engine::Ref<engine::ui::Text> tfError, tfJackpot, tfJackpotWithStats, tfPlayerFee, tfOpponentFee,
      tfEligibleForLeaderboardWinnings;
  engine::Ref<engine::ui::Text> tfPlayerName, tfPlayerLevel, tfOpponentName, tfOpponentLevel;
  engine::Ref<engine::GameObject> backButton, jackPot, jackPotWithStats, statsGO, opponentBadge;
  // The shared currency bar shows here, without its plus buttons; the fee leaves it with the coins.
  engine::Ref<engine::ui::RectTransform> currencyBarPlaceholder;
  engine::Ref<engine::ui::CanvasGroup> statsGroup;
  // Where the event's effect plays, and the copy made there (gone on hide).
  engine::Ref<engine::GameObject> particleEventPlaceholder;
  engine::Ref<engine::GameObject> eventParticleEffect;
  // The match pages' shared frame with the event stage's name, on the background.
  engine::Ref<UIMatchSharedElements> matchSharedElements;
  // ---- cards ----
  engine::Ref<engine::ui::Image> badgeLogoPlayer, badgeLogoOpponent, avatarImage, avatarImageOpponent;
  engine::Ref<engine::GameObject> PlayerStar, OpponentStar, tierPanelRoot, clubLogoPlayerGO, clubLogoOpponentGO;
  engine::Ref<engine::ui::Image> tierImageName, tierImageBgLeft, tierImageBgRight;
  // The career chapter's flag; its child "flag" shows for a single-player stage.
  engine::Ref<engine::ui::RawImage> tierImageCareer;
  engine::Ref<engine::GameObject> tierPanelForEventsRoot;
  // The running event's progress panel sits here, not interactive; it goes with the page.
  engine::Ref<engine::GameObject> progressPanelContainer, specialEventProgress;
  std::string progressPanelTemplate;
  engine::Ref<engine::ui::Image> eventImageLogo, eventImageBgLeft, eventImageBgRight;
  // The country competition's phases show this logo.
  std::shared_ptr<engine::Sprite> wcSprite;
  engine::Ref<engine::GameObject> specialStadiumBadge;
  engine::Ref<engine::ui::Image> specialStadiumLogo;
  // Each block's logo view (its child "Logo") and name.
  engine::Ref<engine::GameObject> clubLogoPlayer, clubLogoOpponent;
  engine::Ref<engine::ui::Text> textClubNamePlayer, textClubNameOpponent;
  // Heights of the club blocks without and with the event card.
  float yOffsetStandard = 0;
  float yOffsetEvents = 0;
  engine::Ref<engine::Transform> feePlayerCoinsTransform, feePlayerCoinsValue, feeOpponentCoinsTransform,
      feeOpponentCoinsValue;
  // Seconds of game time between tries of the tier card while its images are missing.
  static constexpr float kImagesRetry = 0.2f;
  float imagesRetryAt = -1;

  // The name a card shows: cut before its last "_" (past the first
  // character) unless it is a guest's or player's generated name.
  static std::string CardName(const std::string& displayName);
  // Font size of the fee texts: large fees take a smaller font.
  static int32_t FeeFontSize(int64_t fee);
  // The configured badge order; "none" or nothing is the default order.
  static std::vector<std::string> BadgeOrder(const std::string& configured);
  void SetupPlayerBadgeLogo();
  void SetupOpponentBadgeLogo();
  void SetupOpponentName(const std::string& value);
  void SetupOpponentLevel(const std::string& id, int32_t level);
  void SetupLevelVisibility(bool visibility);
  void SetupTierLogo();
  // The pairing names another tier than the page's: its fee and card. A tier
  // the configuration does not know leaves the page's own, with a log line.
  void AdjustPageForDifferentTier(int32_t tierId);
  // At the reveal the opponent's striker walks into the menu scene.
  void OpponentCharacterEnters();
  void SetupFeeLayout(int64_t fee);
  // The event card in place of the tier card in an event match; the club blocks' height.
  void SetupEventLayout();
  // The player's club block (on show) and the opponent's (once named).
  void SetupPlayerClub();
  void SetupOpponentClub(const protocol::game_starting& data);
  // The stats layout: the comparison beside the jackpot in its A/B groups.
  bool UsesStatsLayout() const;
  void SetupStatsGroups();

  // ---- avatars (UIMatchMakingPageAvatars.cpp) ----
  void SetupAvatarImage(const std::shared_ptr<engine::Sprite>& sprite);
  void SetupOpponentAvatarImage(const std::shared_ptr<engine::Sprite>& sprite);
  // Asks the image cache for the opponent's picture, or counts the data as received.
  void RequestOpponentAvatar();
  void OnOpponentImageReceived(const std::shared_ptr<engine::Sprite>& sprite, const std::string& requestedUrl);
  void OnOpponentImageReceived(const std::shared_ptr<engine::Texture2D>& tex, const std::string& requestedUrl);
  void OnOpponentImageFailedReceived(const std::string& requestedUrl);
  // The player's picture arrived (broadcast by the profile).
  void OnPlayerAvatarReceived();
  // The interface's default picture.
  static std::shared_ptr<engine::Sprite> DefaultAvatar();

  // ---- the special-stadium badge ----
  void SetupStadiumBadge(bool animateEntrance);
  void SetStadiumBadgeActive(bool active);
  // Whether a special stadium's badge may show now (the reward page asks too).
  static bool StadiumBadgeMayShow(bool active);
  void OnNewBadgesBundleDataLoaded(const std::string& bundleName,
                                   const std::shared_ptr<StadiumBadgesHandler>& data) override;

  // The stadium's match scene, loaded beside the menus unless it is already
  // (or is on its way): true once its match objects are awake.
  static bool LoadStage();
  // The stadium's scene is loading and its match objects are not awake yet.
  static bool StageComing();

  void Signal_OnShow(UIPage* page);
  void Signal_OnHide(UIPage* page);
  // The pairing named the opponent (the connection has stored its profile).
  void OnOpponentChoosen(const protocol::game_starting& data);
  void StartMatch();
  float EvaluateEmoteWaitTime() const;
  void Signal_OnBackRelease();
  void AbortMatching();
  void AbortMatchingCallback();
  // A sweep after a lost connection or into offline play.
  void ForceClose();
  void SetErrorText(const std::string& text, engine::Color textColor, bool loadingVisible);
  void GoToPageInternal(const std::string& pageName);
  void OnSoftCurrencyPlusRelease();
  void OnHardCurrencyPlusRelease();
  void HideEventParticles();
  void ShowEventProgressPanel();
  void DestroyEventProgressPanel();
  // The back button is up: only then does the back key reach the page.
  bool BackButtonShown() const;

  // The back key's delay: the smoothed round trip, capped.
  static float BackDelay(float roundTripMs, float maxWait);
  // The wait after the fee for the matchmaking emotes of both players, given
  // their longest clips (none: the default emote) and the player's delay.
  static float EmoteWaitTime(std::optional<float> playerClip, std::optional<float> opponentClip, float playerDelay);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;
  const engine::MessageTable& Messages() const override;

 private:
  void SetupBadge(bool opponent, const engine::Ref<engine::ui::Image>& logo);
  void UpdateCards(float now);
  void FeeDecision();
  void StopCoinsFlight();
  bool StageReady() const;
  void UpdateCoinsFlight(float now);
  void UpdateStart(float now);
  int32_t Fee() const;
  int64_t Prize() const;
  engine::Routine Signal_OnBackReleaseDelayed(float delay);
  // The start cannot come: the error, and out of the queue to where the player came from.
  void AbandonStart();

  engine::Ref<UIPage> page_;
  engine::EventToken enterToken_ = 0;
  engine::EventToken exitToken_ = 0;
  // Game time the start fell due while the stadium was still loading; below 0 when not.
  float stadiumWaitStart_ = -1;
  // From the field-ready report to the match's start the page has no way
  // back; a start that never comes ends the wait by its deadline.
  WaitGuard startWait_;
  // The opponent picture asked for last; answers for any other address are late and dropped.
  std::string opponentAvatarUrl_;
  // The badge package the page waits on; empty when none.
  std::string badgePackage_;
  void UnsubscribeBadges();
  // The career card; false while the chapter's flag is missing.
  bool SetupCareerCard();
  // The event card; false while the event's data loads.
  bool SetupEventCard();
  void SetupTierCard();
};
