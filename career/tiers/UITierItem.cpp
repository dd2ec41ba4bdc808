/*
 * Runs one tier card, which can stand for an ordinary tier, a career stage or a challenge to a
 * friend. Setup fills the card from tier data; SetupForCareer first finds the stage's tier, then
 * goes through Setup, which lays the career face over the result. On each Update, a card that is
 * not for career polls whether its content is on the device, and any running medal-panel flip or
 * card turn is moved on. A press passes the shared checks for input, content, coins, tutorial and
 * card side before it branches into a career, challenge or tier start. internalData and
 * tierRotState link these parts: without the first nothing can be played, and the second decides
 * which presses count.
 */
#include "career/tiers/UITierItem.h"

#include <cmath>

#include "career/UICareer3DPage.h"
#include "career/core/CareerManager.h"
#include "config/records/CareerStageData.h"
#include "career/core/CareerStageStarter.h"
#include "analytics/ReroraAdjust.h"
#include "analytics/events/ReroraAnalyticsEvents.h"
#include "career/tiers/UIChallengeTiersPage.h"
#include "career/tiers/UITiersPage.h"
#include "career/tiers/UITiersScroller.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "core/StringUtils.h"
#include "core/TextPlaceholders.h"
#include "core/TimeManager.h"
#include "core/TimeSource.h"
#include "downloads/DynamicImageCacher.h"
#include "economy/UIShopPopup.h"
#include "economy/UIShopScrollerPage.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "controller/TutorialManager.h"
#include "persistence/LocalizationManager.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "presentation/stage/StadiumPersonalization.h"
#include "presentation/stage/StagesDownloadManager.h"
#include "social/PlayWithFriendsManager.h"
#include "social/friends/FriendNotices.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPopup.h"

ENGINE_REGISTER_TYPE(UITierItem, engine::Component);

namespace {

using Quillon::Core::ReplacedAll;

using Kind = GameManager::GameplayTypes;
// Turns in both directions play these two clips in this order. What differs is the face that
// SwapCardForInfo shows between them.
constexpr const char* kRotFirstHalf = "tier_rot_to_infoes";
constexpr const char* kRotSecondHalf = "tier_rot_to_infoes2";
// Length of one half of the medal panel flip, so a whole flip takes 0.4 seconds.
constexpr float kFlipHalfSeconds = 0.2f;

std::string Grouped(int32_t n) { return Quillon::Core::StringUtils::FormatGroupSeparator(n); }

// An unset reference is skipped, here and in the SetShown helpers, so a card that lacks some
// labels or objects can still be set up.
void SetText(const engine::Ref<engine::ui::Text>& field, const std::string& text) {
  if (engine::ui::Text* t = field.get()) t->SetText(text);
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

// Switches the whole game object that owns the component, not the component alone, so its children
// disappear with it.
template <class T>
void SetShown(const engine::Ref<T>& component, bool shown) {
  if (T* c = component.get()) c->gameObject()->SetActive(shown);
}

void PlaySound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

// A null result is not an error: SetupTierImages takes it as a picture still to come and keeps the
// loading state up.
std::shared_ptr<engine::Sprite> FindPicture(const std::string& id) {
  const DynamicImageCacher* images = DynamicImageCacher::Get();
  return images != nullptr ? images->GetLoadedPicture(id) : nullptr;
}

// Without player data the level counts as 0, so a tier with a levelLock above 0 shows as locked.
int32_t PlayerLevel() {
  const PlayerData* player = PlayerData::Instance();
  return player != nullptr ? player->userData.level() : 0;
}

// Hands out the table's own shared tier, not a copy. Null covers both a missing configuration and
// an id the table does not have, so callers must check it.
std::shared_ptr<Rerora::TierData> TableTier(int32_t id) {
  ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr) return nullptr;
  const std::shared_ptr<Rerora::TierData>* tier = config->tiersData.Find(id);
  return tier != nullptr ? *tier : nullptr;
}

// Prefers the UI's own time source and falls back to the global delta. The medal panel flip runs
// on this clock, while the loading icon uses TimeManager directly.
float UiDeltaTime() {
  UIManager* pages = UIManager::Instance();
  if (pages != nullptr && pages->UITimeSource() != nullptr) return pages->UITimeSource()->DeltaTime();
  return TimeManager::deltaTime();
}

// Coins short: the popup shop turns to its coins, or the shop opens on them.
void OpenShopOnCoins() {
  UIManager* pages = UIManager::Instance();
  UIPopup* front = pages != nullptr ? pages->FrontPopup() : nullptr;
  if (UIShopPopup* shop = front != nullptr ? front->GetComponent<UIShopPopup>() : nullptr) {
    shop->OnNotEnoughSoftCurrency();
    return;
  }
  // These statics carry the request to the shop page, so they are written before the page is
  // pushed.
  UIShopScrollerPage::areaToBeShownAtStartup = "Coins";
  UIShopScrollerPage::shopOpenedFromFooter = false;
  if (pages != nullptr) pages->PushPopup("ShopScrollerPage");
}

// The tiers page's special-stadium toggle is shown, enabled and on.
bool SpecialStadiumToggleOn() {
  const UITiersPage* page = engine::FindObjectOfType<UITiersPage>();
  const engine::ui::Toggle* toggle = page != nullptr ? page->stadiumToggle.get() : nullptr;
  return toggle != nullptr && toggle->gameObject()->activeInHierarchy() && toggle->enabled() && toggle->isOn();
}

}  // namespace

// One set of hooks is shared by all cards and is created on first use. A hook may be empty, so
// test it before calling it.
UITierItem::Hooks& UITierItem::hooks() {
  static Hooks h;
  return h;
}

namespace {

// The flag passed along is true for every package other than Local. With no hook set, this does
// nothing.
void SetStageToLoad(const Rerora::TierData& tier) {
  if (UITierItem::hooks().setStageToLoad) {
    UITierItem::hooks().setStageToLoad(tier.stageName, tier.package != Rerora::StagePackage::Local);
  }
}

}  // namespace

// ---------------------------------------------------------------- set-up

void UITierItem::Awake() {
  myCanvasGroup = GetComponent<engine::ui::CanvasGroup>();
  if (engine::Animation* a = anim.get()) {
    // Both clips get the same speed, so the two halves of a turn keep one pace. The later Play
    // calls pass no speed and rely on this.
    for (const char* clip : {kRotFirstHalf, kRotSecondHalf}) {
      if (engine::AnimationState* state = a->GetState(clip)) state->speed = kRotationClipSpeed;
    }
  }
  SetShown(innerContent, true);
  SetShown(downloadingStuff, false);
  SetShown(downloadingStuffError, false);
}

void UITierItem::OnDestroy() {
  // Subscribe was given this card's raw pointer, so a card still waiting for its badge must sign
  // off before it goes away.
  if (badgeSubscribed_) {
    if (EventCustomVisualHandler* handler = EventCustomVisualHandler::Get()) handler->Unsubscribe(this);
  }
}

// Can be called again on a card already in use, so it first resets the download panels, the turn
// and the picture state. A null tier leaves the card untouched. scrollerGO is what PressTier later
// hides and asks to save its position; career cards pass null.
void UITierItem::Setup(const std::shared_ptr<Rerora::TierData>& tier, engine::GameObject* scrollerGO, bool isForCareer) {
  if (!tier) {
    engine::Debug::LogError("UITierItem " + name() + ": set up without a tier; left as it was");
    return;
  }
  const Rerora::TierData& data = *tier;
  SetShown(innerContent, true);
  SetShown(downloadingStuff, false);
  SetShown(downloadingStuffError, false);
  tierRotState = TierRotState::Normal;
  secondHalf_ = false;
  SetShown(button, true);
  if (engine::Animation* a = anim.get()) {
    a->Stop();
    // Puts the card back in the pose of the first clip's opening frame. The state is enabled just
    // long enough for Sample to apply it; otherwise a card reset in mid-turn would stay tilted.
    if (engine::AnimationState* first = a->GetState(kRotFirstHalf)) {
      first->time = 0.0f;
      first->enabled = true;
      a->Sample();
      first->enabled = false;
    }
  }
  internalData = tier;
  tiersScroller = scrollerGO;
  imagesReady = false;

  // levelLock is the first level that may play: with a levelLock of 5, level 4 is locked and level
  // 5 is open. This must be set before the badge code below, which reads isLocked.
  isLocked = PlayerLevel() < data.levelLock;
  SetText(tfLocked, ReplacedAll(LocalizationManager::Localized("unlocks_at_level"), "$1", std::to_string(data.levelLock)));
  SetText(tfDownloadInfo, LocalizationManager::Localized("menu_downloading"));

  if (data.isComingSoon) {
    SetShown(comingSoonGo, true);
    SetShown(rootGo, false);
    SetText(tfComingSoon, LocalizationManager::Localized("tier_comingsoon"));
    if (engine::ui::Image* bg = titleBg.get()) bg->SetColor(comingSoonBgColor);
    if (engine::ui::Image* snap = tierSnap.get()) snap->SetColor(comingSoonSnapColor);
    // A coming-soon card has no picture to wait for, so it counts as ready and drops the loading
    // icon.
    imagesReady = true;
    SetLoadingShown(false);
  } else {
    SetShown(comingSoonGo, false);
    SetShown(rootGo, true);
    if (engine::ui::Image* bg = titleBg.get()) bg->SetColor(data.titleBackgroundColor);
    if (engine::ui::Image* snap = tierSnap.get()) {
      // White removes the tint a coming-soon tier may have left, and clearing the sprite keeps the
      // previous tier's picture from showing while the new one loads.
      snap->SetColor(engine::Color::white());
      snap->SetSprite(nullptr);
    }
    SetText(tfTitle, ReplacedAll(LocalizationManager::Localized("tier_item_title"), "$", std::to_string(data.TierId)));
    SetText(tfPrizeValue, ReplacedAll(LocalizationManager::Localized("tier_prize"), "$", Grouped(data.prize)));
    // A career stage sets its own fee. Signal_OnPressed picks the fee by the same choice, so the
    // label and the check agree.
    const int32_t fee = isForCareer && careerStageData ? careerStageData->entryFee() : data.entryFee;
    SetText(tfTaxLabel, LocalizationManager::Localized("tier_fee") + ": " + Grouped(fee));
    SetText(tfOnlineLabel, LocalizationManager::Localized("tier_players_online") + ": " + Grouped(internalData->GetTierDisplayPopulation()));
    SetupTierImages();
    SetText(tfRulesLabel, LocalizationManager::Localized("tier_rules") + ": ");
    // Only these two gameplay types get a rules text here, under the key displayName plus
    // "_rules". For others the label keeps its text.
    if (data.gameplayType == Kind::Penaltykick || data.gameplayType == Kind::TargetRace) {
      SetText(tfRulesDescr, LocalizationManager::Localized(data.displayName + "_rules"));
    }
    if (engine::GameObject* lock = LevelLockObject.get()) {
      lock->SetActive(isLocked);
      if (engine::ui::Button* b = button.get()) b->SetInteractable(!isLocked);
      if (isLocked) {
        SetShown(specialStadiumBadge, false);
      } else {
        SetupStadiumBadge(false);
      }
    }
  }
  // Must come last, because it overwrites the title, title colour and prize written above.
  if (isForCareer) SetupCareerFace();
}

// Returns true only when the card was filled. False means there was no stage, which leaves the
// card as it was, or that the stage's tier is not in the table.
bool UITierItem::SetupForCareer(const std::shared_ptr<CareerStageData>& stage) {
  if (!stage) return false;
  // Stages that are not multi name no tier for the card, so they borrow tier 1.
  const int32_t tierId = stage->stageType == Rerora::CareerStageTypes::multi ? stage->multiPlayerTierId : 1;
  // Both members are set before Setup runs, because Setup and SetupTierImages read them to choose
  // the stage's fee and picture over the tier's.
  careerStageData = stage;
  IsForCareer = true;
  const std::shared_ptr<Rerora::TierData> tier = TableTier(tierId);
  if (!tier) {
    // Without its tier the stage cannot be played: the card stays blank and refuses presses.
    engine::Debug::LogError("UITierItem: career stage " + std::to_string(stage->ID) + " names tier " +
                            std::to_string(tierId) + ", which the tier table lacks");
    internalData.reset();
    SetBtnsEnabled(false);
    return false;
  }
  Setup(tier, nullptr, true);
  ShowChapterFlag();
  return true;
}

// The flag of the chapter the map shows; none without a map, a chapter or a flag.
void UITierItem::ShowChapterFlag() {
  engine::ui::RawImage* flag = careerFlagImage.get();
  if (flag == nullptr) return;
  const UICareer3DPage* page = UICareer3DPage::Current();
  const std::shared_ptr<CareerChapterUiData> chapter = page != nullptr ? page->GetCurrentVisualizedChapter() : nullptr;
  const StadiumPersonalization* stadiums = StadiumPersonalization::Get();
  const auto stadium = chapter && stadiums != nullptr ? stadiums->GetStadiumConfiguration(chapter->configurationId) : nullptr;
  const bool shown = stadium && stadium->smallFlagTexture;
  if (shown) {
    flag->SetTexture(stadium->smallFlagTexture);
    flag->SetUvRect(stadium->flagUiUv);
  }
  // A flag left from another chapter's stage would name the wrong stadium.
  flag->gameObject()->SetActive(shown);
}

// Builds the card again from the stage it already holds. Before the first SetupForCareer there is
// none, and the call does nothing.
void UITierItem::RefreshForCareer() {
  if (careerStageData) SetupForCareer(careerStageData);
}

// Lays the career look over what Setup has just written. A multi stage is a match with a prize and
// a fee, so those rows show; other stages are minigames, which hide them and show the challenge
// flag.
void UITierItem::SetupCareerFace() {
  const CareerStageData* stage = careerStageData.get();
  if (stage == nullptr || !internalData) return;
  const bool multi = stage->stageType == Rerora::CareerStageTypes::multi;
  if (const CareerManager* career = CareerManager::Instance()) {
    if (auto look = career->GetChapterUIData(stage->chapterID)) {
      if (engine::ui::Image* bg = titleBg.get()) bg->SetColor(look->tierLogoColor);
    }
  }
  SetShown(prizeRoot, multi);
  SetShown(taxRootGO, multi);
  SetShown(specialPrizeRootGO, false);
  SetShown(onlineRootGO, false);
  SetShown(starsRootGO, true);
  SetShown(starsContainerGO, true);
  SetShown(starsDescriptionGO, false);
  SetText(tfStarsDescription, LocalizationManager::Localized("stars_intro_description"));
  SetText(tfTaxValue, LocalizationManager::Localized("tier_fee") + ": " + Grouped(stage->entryFee()));
  SetShown(careerChallengeFlag, !multi);
  SetText(tfStageLabel, std::to_string(stage->ID));
  SetText(tfPrizeValue, ReplacedAll(LocalizationManager::Localized("tier_prize"), "$", Grouped(stage->winPrize())));

  // Index 0 is bronze, 1 silver and 2 gold. A list with fewer entries yields 0 instead of a read
  // past its end.
  const auto medal = [stage](size_t i) {
    return i < stage->StarsDataList.size() ? stage->StarsDataList[i] : 0;
  };
  const Rerora::MiniGameData& game = stage->minigameData;
  // The cast drops the fraction, so a limit of 45.9 is shown as 45 seconds.
  const int32_t seconds = static_cast<int32_t>(game.timeLimit);
  // Fills $1 with the bronze goal, $2 with the seconds and $3 with the lives. The numbered marks
  // go before the bare "$" replaced further down: with a bronze goal of 5, replacing "$" first
  // would turn "$1" into "51".
  std::string medalsLabel = ReplacedAll(LocalizationManager::Localized(stage->infoDescrId), "$1", Grouped(medal(0)));
  medalsLabel = ReplacedAll(ReplacedAll(medalsLabel, "$2", Grouped(seconds)), "$3", Grouped(game.lifesLimit));
  std::string key;
  bool goalsConceded = false;
  if (multi) {
    // Medals in a match count goals conceded, except in TargetRace, where they count points.
    goalsConceded = internalData->gameplayType != Kind::TargetRace;
    key = goalsConceded ? "career_intro_medal_goals_conceded" : "career_intro_medal_points";
  } else if (game.minigameType == Rerora::MiniGameType::TargetShoting ||
             game.minigameType == Rerora::MiniGameType::BoxTakedown) {
    key = "career_intro_medal_points";
  } else {
    key = game.minigameType == Rerora::MiniGameType::Crossbar ? "career_intro_medal_crossbar_challenge"
                                                               : "career_intro_medal_saves";
    medalsLabel = ReplacedAll(medalsLabel, "$", std::to_string(medal(0)));
  }
  SetText(tfMedalsLabel, medalsLabel);
  const std::string pattern = LocalizationManager::Localized(key);
  const auto text = [&pattern](int32_t value) { return ReplacedAll(pattern, "$1", std::to_string(value)); };
  // A bronze goal of 0 means that winning is enough, so it gets the win text instead of a number.
  SetText(tfStarBronzeDesc, medal(0) == 0 ? LocalizationManager::Localized("win_label") : text(medal(0)));
  SetText(tfStarSilverDesc, text(medal(1)));
  // With goals conceded, a gold goal of 0 is a real target, a clean sheet, and has a wording of
  // its own.
  SetText(tfStarGoldDesc, goalsConceded && medal(2) == 0 ? LocalizationManager::Localized("career_intro_medal_goals_conceded_zero")
                                                         : text(medal(2)));
  SetText(tfTitle, LocalizationManager::Localized(stage->infoTitleId));
  // A card reused in mid-flip would keep its squeezed width, so the scale is restored. Clearing
  // the flag below makes PlayFlip stop as well.
  if (engine::GameObject* stars = starsRootGO.get()) stars->transform()->SetLocalScale(engine::Vector3::one());
  starsDescriptionAnimated = false;
  // A match keeps the rules text that Setup chose from its tier; only minigames build one below.
  if (multi) return;

  // A minigame is limited either by lives or by time, and the line starts with whichever applies.
  // Wind, moving targets and walls are then added after commas.
  std::string rules = game.useLifesLimit
                          ? ReplacedAll(LocalizationManager::Localized("career_intro_rules_challenge_lives"), "$", Grouped(game.lifesLimit))
                          : ReplacedAll(LocalizationManager::Localized("career_intro_rules_challenge_time"), "$", Grouped(seconds));
  if (game.useWind) rules += ", " + LocalizationManager::Localized("career_intro_rules_wind");
  if (game.useMovingTargets) rules += ", " + LocalizationManager::Localized("career_intro_rules_moving_targets");
  if (game.useWall) rules += ", " + LocalizationManager::Localized("career_intro_rules_walls");
  // For Goalkeeper the shot count replaces the whole line, including the extras added above.
  if (game.minigameType == Rerora::MiniGameType::Goalkeeper) {
    rules = ReplacedAll(LocalizationManager::Localized("career_intro_rules_shots"), "$", Grouped(game.redBlueConfig.shotCount));
  }
  SetText(tfRulesDescr, rules);
}

// ---------------------------------------------------------------- pictures

void UITierItem::SetLoadingShown(bool shown) {
  // The icon and its label always switch together. Update reads the icon's active state to tell
  // whether the card is still showing its loading face.
  SetShown(iconLoadingImages, shown);
  SetShown(textLoading, shown);
}

// Shows the card's picture if it is already loaded; otherwise hides the picture and logo and shows
// the loading state. Setup calls it first, and Update calls it again once an ordinary tier's
// content is on the device.
void UITierItem::SetupTierImages() {
  if (!internalData) return;
  const std::string id = IsForCareer && careerStageData ? careerStageData->infoImageId
                                                        : internalData->backgroundImage.value_or(std::string());
  if (const std::shared_ptr<engine::Sprite> snap = FindPicture(id)) {
    // Also stops the spinning in Update, which for career cards depends on this flag.
    toCheckPackage = false;
    imagesReady = true;
    SetTierSnapSprite(snap);
    if (!IsForCareer) {
      // Only the background decides whether the card is ready. A logo that is not loaded yet does
      // not hold it back.
      if (auto logo = FindPicture(internalData->logoImage.value_or(std::string()))) SetTierLogoSprite(logo);
    }
    SetLoadingShown(false);
    return;
  }
  toCheckPackage = true;
  if (IsForCareer && careerStageData && hooks().loadCareerSnap) {
    const ConfigurationManager* config = ConfigurationManager::Get();
    if (config != nullptr) hooks().loadCareerSnap(config->GetCareerSnapPackageName(careerStageData->infoImageId), this);
  }
  // Setup clears imagesReady, so the first miss after it brings up the loading face. Once a
  // picture has been shown, a later miss does not.
  if (!imagesReady) {
    SetLoadingShown(true);
    SetText(textLoading, LocalizationManager::Localized("menu_updating"));
  }
  SetShown(tierLogo, false);
  SetShown(tierSnap, false);
}

void UITierItem::SetTierSnapSprite(const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::ui::Image* snap = tierSnap.get()) {
    snap->SetSprite(sprite);
    // SetupTierImages hides this object while the picture is missing, so setting the sprite alone
    // would not be enough.
    snap->gameObject()->SetActive(true);
  }
}

// The order matters: SetNativeSize takes its size from the sprite, so the sprite must be set
// first. A null sprite leaves the logo as it is.
void UITierItem::SetTierLogoSprite(const std::shared_ptr<engine::Sprite>& sprite) {
  engine::ui::Image* logo = tierLogo.get();
  if (logo == nullptr || !sprite) return;
  logo->SetSprite(sprite);
  logo->gameObject()->SetActive(true);
  logo->SetNativeSize();
}

void UITierItem::ShowDownloading() {
  SetShown(innerContent, false);
  SetShown(downloadingStuff, true);
  SetText(tfDownloadLabel, LocalizationManager::Localized("menu_downloading"));
}

// Takes the place of both the content and the progress panel. The next Setup hides it and brings
// the content back.
void UITierItem::ShowDowloadingError() {
  SetShown(innerContent, false);
  SetShown(downloadingStuff, false);
  SetShown(downloadingStuffError, true);
  SetText(tfDownloadLabelError, LocalizationManager::Localized("tier_download_error"));
  SetText(tfRetryBtnLabel, LocalizationManager::Localized("network_error_retry"));
}

void UITierItem::UpdatePrizeAlignment() {
  engine::GameObject* root = prizeRoot.get();
  const engine::ui::Text* value = tfPrizeValue.get();
  if (root == nullptr || value == nullptr) return;
  engine::Vector3 p = root->transform()->localPosition();
  // Shifts the row left by half of 100 plus 1.4 times the text width, so a longer prize starts
  // further left. A width of 50 gives -0.5 * (100 + 70) = -85.
  p.x = -0.5f * (100.0f + 1.4f * value->preferredWidth());
  root->transform()->SetLocalPosition(p);
}

// ---------------------------------------------------------------- special-stadium badge

void UITierItem::SetupStadiumBadge(bool /*animateEntrance*/) {
  // Needs an active custom stadium with a UI package for Stage_02; otherwise the badge is hidden.
  // If the package's logo is not loaded yet, the card subscribes to it, and
  // OnNewBadgesBundleDataLoaded runs this method again.
  EventCustomVisualHandler* handler = EventCustomVisualHandler::Get();
  const std::string package = handler != nullptr ? handler->GetCustomStadiumUIPackage("Stage_02") : std::string();
  if (handler == nullptr || !handler->IsCustomStadiumActive() || package.empty()) {
    SetStadiumBadgeActive(false);
    return;
  }
  const std::shared_ptr<engine::Sprite> sprite = handler->GetSpriteFromBadgesHandler(package, "TierLogo");
  if (!isLocked) SetStadiumBadgeActive(sprite != nullptr && handler->Flag());
  if (sprite) {
    if (engine::ui::Image* logo = specialStadiumLogo.get()) logo->SetSprite(sprite);
  } else {
    handler->Subscribe(this, {package});
    // Tells OnDestroy that there is a subscription to end.
    badgeSubscribed_ = true;
  }
}

// Signs off before running the setup again. The setup may subscribe anew if the logo is still
// missing, and the reverse order would drop that new subscription and its flag.
void UITierItem::OnNewBadgesBundleDataLoaded(const std::string& bundleName,
                                             const std::shared_ptr<StadiumBadgesHandler>& /*data*/) {
  if (EventCustomVisualHandler* handler = EventCustomVisualHandler::Get()) handler->Unsubscribe(this, {bundleName});
  badgeSubscribed_ = false;
  SetupStadiumBadge(true);
}

// Shows the badge only if the caller asks for it, the event is active with time left, and the
// stages that replace both Stage_02 and Stage_03 can be played. One failed condition hides it. A
// locked card is left alone, since Setup has already hidden its badge.
void UITierItem::SetStadiumBadgeActive(bool active) {
  if (isLocked) return;
  const EventCustomVisualHandler* handler = EventCustomVisualHandler::Get();
  bool shown = active && handler != nullptr && handler->IsCustomStadiumActive() && handler->GetSecondsLeft() > 0;
  for (const char* stage : {"Stage_02", "Stage_03"}) {
    // Once shown is false the right side is not evaluated, which also keeps a null handler from
    // being used here.
    shown = shown && handler->CanPlayInStage(handler->ComputeStageOverrides(stage, true));
  }
  SetShown(specialStadiumBadge, shown);
}

// The form without arguments is the one in the message table. It asks the handler for its current
// flag.
void UITierItem::SetStadiumBadgeActive() {
  const EventCustomVisualHandler* handler = EventCustomVisualHandler::Get();
  SetStadiumBadgeActive(handler != nullptr && handler->Flag());
}

// ---------------------------------------------------------------- readiness and frames

bool UITierItem::IsStageBundleReady(bool forceCheck) {
  // A ready answer is kept, so the check Update makes each frame stays cheap, while a not-ready
  // one is worked out again on every call. forceCheck skips the kept answer.
  if (!forceCheck && isStageBundleReady) return true;
  if (!internalData) return false;
  const EventCustomVisualHandler* handler = EventCustomVisualHandler::Get();
  const std::string stage = internalData->stageName;
  const std::string played = handler != nullptr ? handler->ComputeStageOverrides(stage, false) : stage;
  bool ready = true;
  // The names can differ only when a handler supplied the replacement, so handler is not null
  // here. A stage that is not replaced counts as ready without a look at the cache.
  if (played != stage) {
    std::string bundle = handler->GetSceneBundleName(played);
    // The cache is asked for the name in lower case. The cast to unsigned char is needed because
    // tolower is undefined for negative char values.
    for (char& c : bundle) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const StagesDownloadManager* stages = StagesDownloadManager::Get();
    ready = stages != nullptr && stages->IsBundleInCache(bundle);
  }
  isStageBundleReady = ready;
  return ready;
}

float UITierItem::Alpha() const {
  const engine::ui::CanvasGroup* group = myCanvasGroup.get();
  return group != nullptr ? group->alpha() : 1.0f;
}

// Scaling by the frame time keeps the spin equally fast at any frame rate.
void UITierItem::SpinLoadingIcon() {
  if (engine::GameObject* icon = iconLoadingImages.get()) {
    icon->transform()->Rotate(engine::Vector3{0, 0, -1}, kLoadingIconDegreesPerSecond * TimeManager::deltaTime());
  }
}

// An ordinary tier is polled each frame and dimmed to 0.7 until its tier and stage bundle are on
// the device. A career card is not dimmed here and only spins its icon while its picture is
// missing.
void UITierItem::Update() {
  if (!IsForCareer && internalData) {
    engine::ui::CanvasGroup* group = myCanvasGroup.get();
    if (internalData->IsTierRedyOnDevice() && IsStageBundleReady(false)) {
      if (group != nullptr) group->SetAlpha(1.0f);
      // An active icon means the loading face is still up, so the pictures are set when content
      // arrives and not on every frame. Loading is hidden first because SetupTierImages may turn
      // it on again if the picture is not there yet; the next frame then tries again.
      if (iconLoadingImages && iconLoadingImages->activeSelf()) {
        SetLoadingShown(false);
        SetupTierImages();
      }
    } else {
      if (group != nullptr) group->SetAlpha(0.7f);
      SetShown(tierSnap, false);
      SetShown(tierLogo, false);
      SetLoadingShown(true);
      SetText(textLoading, LocalizationManager::Localized("menu_updating"));
      SpinLoadingIcon();
    }
  } else if (IsForCareer && toCheckPackage) {
    SpinLoadingIcon();
  }
  PlayFlip();
  UpdateRotation();
}

// ---------------------------------------------------------------- turning

void UITierItem::SetBtnsEnabled(bool value) {
  // The press and info handlers check this flag, and the prize bounce stops with it, so a card
  // that refuses presses does not invite them.
  btnsEnabled = value;
  for (const auto& bounce : prizeBounceAnims) {
    if (engine::Animation* a = bounce.get()) a->SetEnabled(value);
  }
}

// Only starts the first clip. UpdateRotation, called from Update, swaps the faces and finishes the
// turn.
void UITierItem::StartRotToInfoes() {
  tierRotState = TierRotState::RotatingToInfoes;
  secondHalf_ = false;
  if (engine::Animation* a = anim.get()) a->Play(kRotFirstHalf);
}

// Plays the same first clip as the turn to the info side. The state alone tells UpdateRotation
// which face comes next.
void UITierItem::StartRotToNormal() {
  tierRotState = TierRotState::RotatingToNormal;
  secondHalf_ = false;
  if (engine::Animation* a = anim.get()) a->Play(kRotFirstHalf);
}

void UITierItem::SwapCardForInfo(bool showInfo) {
  SetShown(rootGo, !showInfo);
  SetShown(button, !showInfo);
}

// Carries a turn through its steps: wait for the first clip, swap faces and start the second, wait
// for that, then settle in Infoes or Normal. In a settled state it returns at once.
void UITierItem::UpdateRotation() {
  if (tierRotState != TierRotState::RotatingToInfoes && tierRotState != TierRotState::RotatingToNormal) return;
  const bool toBack = tierRotState == TierRotState::RotatingToInfoes;
  engine::Animation* a = anim.get();
  if (a == nullptr) {
    // Without the clips the turn is immediate.
    SwapCardForInfo(toBack);
    tierRotState = toBack ? TierRotState::Infoes : TierRotState::Normal;
    if (!toBack) haveToRestoreRot = false;
    return;
  }
  if (!secondHalf_) {
    // The first half ends when its clip has run out, whether or not a frame saw its last time.
    const engine::AnimationState* first = a->GetState(kRotFirstHalf);
    if (a->IsPlaying(kRotFirstHalf) && first != nullptr && first->normalizedTime() < 1.0f) return;
    // The faces change as the second clip starts, at the middle of the turn.
    a->Play(kRotSecondHalf);
    SwapCardForInfo(toBack);
    secondHalf_ = true;
    return;
  }
  const engine::AnimationState* second = a->GetState(kRotSecondHalf);
  if (a->IsPlaying(kRotSecondHalf) && second != nullptr && second->normalizedTime() < 1.0f) return;
  secondHalf_ = false;
  if (toBack) {
    tierRotState = TierRotState::Infoes;
    // The scroller moved on while the card was opening, so it turns straight back. The request is
    // cleared only when the card is back at Normal.
    if (haveToRestoreRot) StartRotToNormal();
  } else {
    haveToRestoreRot = false;
    tierRotState = TierRotState::Normal;
  }
}

// A card switched off in mid-turn comes back with the turn already finished, on the side it was
// heading for.
void UITierItem::OnEnable() {
  if (tierRotState != TierRotState::RotatingToInfoes && tierRotState != TierRotState::RotatingToNormal) return;
  const bool toBack = tierRotState == TierRotState::RotatingToInfoes;
  SwapCardForInfo(toBack);
  tierRotState = toBack ? TierRotState::Infoes : TierRotState::Normal;
  secondHalf_ = false;
  if (engine::Animation* a = anim.get()) {
    // Poses the card by hand at the end of the second clip: the clip must be playing and set to
    // its end before Sample applies it, and Stop then keeps it from running on.
    a->Play(kRotSecondHalf);
    if (engine::AnimationState* second = a->GetState(kRotSecondHalf)) second->SetNormalizedTime(1.0f);
    a->Sample();
    a->Stop();
  }
}

// Counts only on a settled front face, so a tap during a turn cannot restart it.
void UITierItem::Signal_OnInfoPressed() {
  if (!UIRoot::IsInputValid() || !btnsEnabled || tierRotState != TierRotState::Normal) return;
  PlaySound("click");
  StartRotToInfoes();
}

// Asks only that the info side is up, so the card can still be closed while SetBtnsEnabled(false)
// holds back the other buttons.
void UITierItem::Signal_OnCloseInfoPressed() {
  if (tierRotState != TierRotState::Infoes) return;
  PlaySound("click");
  StartRotToNormal();
}

// An open card turns back at once. One that is still opening finishes first and is then sent back
// by UpdateRotation; a card at Normal or already returning needs nothing.
void UITierItem::OnScrollerActualItemChanged() {
  if (tierRotState == TierRotState::Infoes) {
    StartRotToNormal();
  } else if (tierRotState == TierRotState::RotatingToInfoes) {
    haveToRestoreRot = true;
  }
}

// ---------------------------------------------------------------- medal panel flip

void UITierItem::Signal_OnStarsInfoRelease() {
  // Taps during a flip are ignored, so it cannot start over halfway. Setting the elapsed time to 0
  // is what lets PlayFlip run.
  if (starsDescriptionAnimated) return;
  PlaySound("click");
  starsDescriptionAnimated = true;
  flipElapsed_ = 0.0f;
}

// Squeezes the panel's width to nothing, swaps medals and description, and widens it again. An
// elapsed time below 0 means that no flip is running.
void UITierItem::PlayFlip() {
  if (!starsDescriptionAnimated || flipElapsed_ < 0.0f) return;
  engine::GameObject* panel = starsRootGO.get();
  if (panel == nullptr) {
    starsDescriptionAnimated = false;
    flipElapsed_ = -1.0f;
    return;
  }
  const float before = flipElapsed_;
  flipElapsed_ += UiDeltaTime();
  float x = 1.0f;
  if (flipElapsed_ < kFlipHalfSeconds) {
    // The squeeze starts slowly and speeds up: at 0.1 s, t is 0.5 and the width is 1 - 0.125 =
    // 0.875.
    const float t = flipElapsed_ / kFlipHalfSeconds;
    x = 1.0f - t * t * t;
  } else {
    // True only on the frame that crosses the middle, so the swap happens once even if that frame
    // jumps past it. Going from 0.19 to 0.23 swaps; the next frame starts at 0.23 and does not.
    if (before < kFlipHalfSeconds) {
      // Collapsed: swap what the panel shows.
      const bool descriptionShown = starsDescriptionGO && starsDescriptionGO->activeSelf();
      SetShown(starsContainerGO, descriptionShown);
      SetShown(starsDescriptionGO, !descriptionShown);
    }
    // The clamp keeps a long frame from overshooting. The widening slows towards its end: at 0.3
    // s, t is 0.5, u is -0.5 and the width is -0.125 + 1 = 0.875.
    const float t = std::min(1.0f, (flipElapsed_ - kFlipHalfSeconds) / kFlipHalfSeconds);
    const float u = t - 1.0f;
    x = u * u * u + 1.0f;
    if (t >= 1.0f) {
      x = 1.0f;
      starsDescriptionAnimated = false;
      flipElapsed_ = -1.0f;
    }
  }
  panel->transform()->SetLocalScale(engine::Vector3{x, 1.0f, 1.0f});
}

// ---------------------------------------------------------------- the press

void UITierItem::Signal_OnPressed() {
  // The checks run in order: input, a tier to play, content on the device, coins, tutorial, and
  // last that the card faces front. Only then does the press branch by the kind of card.
  if (!UIRoot::InputsEnabled() || !btnsEnabled) return;
  if (!internalData) {
    engine::Debug::LogWarning("UITierItem " + name() + ": pressed without a tier to play; ignored");
    return;
  }
  // The stage check is forced here, because the replacement stage may have changed since Update
  // stored its answer.
  if (internalData->isComingSoon || !internalData->IsTierRedyOnDevice() || !IsStageBundleReady(true)) return;

  const int32_t fee = IsForCareer && careerStageData ? careerStageData->entryFee() : internalData->entryFee;
  const PlayerData* player = PlayerData::Instance();
  // Missing player data is treated like too few coins: the shop opens and nothing starts.
  if (player == nullptr || !player->CanAfford(PlayerData::CurrencyType::SoftCurrency, fee)) {
    OpenShopOnCoins();
    return;
  }
  if (hooks().gamePreStart) hooks().gamePreStart(SpecialStadiumToggleOn());

  // During the tutorial, the first press on a penalty tier leads to the goalkeeping lesson and
  // ends there. Once that is done, a press moves the tutorial on to the free-kick match and
  // carries on to start the game.
  if (internalData->gameplayType == Kind::Penaltykick && !IsForCareer && !IsForChallenge &&
      TutorialManager::IsInTutorial()) {
    if (!TutorialManager::GetStateDone("GoalkeepingTutorial")) {
      TutorialManager::GoToState("GoalkeepingTutorial");
      return;
    }
    if (!TutorialManager::GetStateDone("MatchWithBotFreeKicks")) TutorialManager::GoToState("MatchWithBotFreeKicks");
  }
  if (tierRotState != TierRotState::Normal) return;
  PlaySound("click");
  if (IsForCareer) {
    PressCareer();
  } else if (IsForChallenge) {
    PressChallenge();
  } else {
    PressTier();
  }
}

// Looks the tier up in the table again by the stage's own tier id, and starts nothing if either is
// missing.
void UITierItem::PressCareer() {
  const std::shared_ptr<CareerStageData> stage = careerStageData;
  GameManager* game = GameManager::Instance();
  const std::shared_ptr<Rerora::TierData> tier = stage ? TableTier(stage->multiPlayerTierId) : nullptr;
  if (game == nullptr || !tier) {
    engine::Debug::LogError("UITierItem: career stage without its tier; not started");
    return;
  }
  // Clears any friend challenge left over, so this match is not taken for one. PressTier does the
  // same.
  PlayWithFriendsManager::Instance().ChallengeActive = false;
  game->CurrentTierId = stage->multiPlayerTierId;
  SetStageToLoad(*tier);
  // What follows uses only local values, including a shared hold on the stage, so it does not
  // depend on this card outliving its panel.
  UIRoot::RemoveCareerTierPanel();
  CareerStageStarter::RecordStart(stage);
  game->StartGameplay(*tier, tier->id);
}

// Starts no game. It sends the request, starts the friend's cooldown, reports the challenge and
// goes back to the page that opened the challenge list.
void UITierItem::PressChallenge() {
  const std::optional<protocol::friend_info>& challenged = UIChallengeTiersPage::ChallengingFriendInfo;
  if (!challenged) {
    engine::Debug::LogWarning("UITierItem " + name() + ": a challenge card pressed without a friend to challenge");
    return;
  }
  // Copied, so that every call below deals with the same friend even if the static changes
  // meanwhile.
  const protocol::friend_info friendInfo = *challenged;
  PlayWithFriendsManager& friends = PlayWithFriendsManager::Instance();
  const ConfigurationManager* config = ConfigurationManager::Get();
  // The cooldown is in seconds, with 60 as the fallback. With 60, a challenge sent at 12:00:00 is
  // blocked until 12:01:00.
  const int32_t cooldown = config != nullptr ? config->GetGeneralParameter("challengeFriendCooldown", 60, false) : 60;
  // The hook can supply the local time; without it the platform clock is used.
  const auto& clock = PlayWithFriendsManager::hooks().localNow;
  const platform::DateTime now = clock ? clock() : platform::DateTime::Now();
  friends.SetFriendCooldown(friendInfo.user_id(), now.AddSeconds(cooldown));
  friends.SendMatchWithFriendsRequest(friendInfo.user_id(), internalData->id);
  if (auto* notices = ReroraNotification::NotificationsManager::Instance())
    notices->EnqueueNotification(std::make_shared<ReroraNotification::ChallangeSentNotifData>(friendInfo, 0, 2.0f));
  if (ReroraAnalyticsEvents* analytics = ReroraAnalyticsEvents::Instance())
    analytics->OnFacebookChallengeSend(internalData->gameplayType == Kind::Penaltykick, internalData->id);
  if (ReroraAdjust* adjust = ReroraAdjust::Started()) adjust->OnPlayWithFriendChallengeSent();
  UIChallengeTiersPage::ReturnToCaller();
}

void UITierItem::PressTier() {
  GameManager* game = GameManager::Instance();
  if (game == nullptr) return;
  // A full copy, so the start works on fixed values even if internalData is replaced on the way.
  const Rerora::TierData tier = *internalData;
  PlayWithFriendsManager::Instance().ChallengeActive = false;
  game->CurrentTierId = tier.id;
  SetStageToLoad(tier);
  game->StartGameplay(tier, tier.id);
  // Asked only after StartGameplay, which may settle on a type other than the tier's own. Practice
  // and Tutorial go to the in-game page; for the rest the tier list is hidden.
  const Kind offgame = game->GameplayTypeForOffgame();
  if (offgame == Kind::Practice || offgame == Kind::Tutorial) {
    UIManager::GoToPage("IngamePage");
  } else if (engine::GameObject* scroller = tiersScroller.get()) {
    scroller->SetActive(false);
  }
  UITiersPage::GoneInPlaying = true;
  // The reference is resolved again, as the page change above may have taken the scroller away.
  // The position is saved on both paths, so the list can return to this tier.
  if (engine::GameObject* scroller = tiersScroller.get()) {
    if (UITiersScroller* tiers = scroller->GetComponent<UITiersScroller>()) tiers->SaveLastScrollerIdx();
  }
}

// ---------------------------------------------------------------- data

void UITierItem::Fields(engine::FieldVisitor& v) {
  // The base class goes first. Each string is the name under which a member is visited, so
  // renaming a member does not call for a new string. Run-time state such as internalData,
  // tierRotState and IsForCareer is not visited; the set-up and turning code sets it.
  engine::MonoBehaviour::Fields(v);
  v.Field("titleBg", titleBg);
  v.Field("tfTitle", tfTitle);
  v.Field("tierSnap", tierSnap);
  v.Field("tierLogo", tierLogo);
  v.Field("iconLoadingImages", iconLoadingImages);
  v.Field("textLoading", textLoading);
  v.Field("prizeRoot", prizeRoot);
  v.Field("tfPrizeValue", tfPrizeValue);
  v.Field("prizeBounceAnims", prizeBounceAnims);
  v.Field("taxRootGO", taxRootGO);
  v.Field("tfTaxLabel", tfTaxLabel);
  v.Field("tfTaxValue", tfTaxValue);
  v.Field("onlineRootGO", onlineRootGO);
  v.Field("tfOnlineLabel", tfOnlineLabel);
  v.Field("specialPrizeRootGO", specialPrizeRootGO);
  v.Field("tfRulesLabel", tfRulesLabel);
  v.Field("tfRulesDescr", tfRulesDescr);
  v.Field("starsRootGO", starsRootGO);
  v.Field("starsContainerGO", starsContainerGO);
  v.Field("starsDescriptionGO", starsDescriptionGO);
  v.Field("tfStarsDescription", tfStarsDescription);
  v.Field("tfStarBronzeDesc", tfStarBronzeDesc);
  v.Field("tfStarSilverDesc", tfStarSilverDesc);
  v.Field("tfStarGoldDesc", tfStarGoldDesc);
  v.Field("tfMedalsLabel", tfMedalsLabel);
  v.Field("tfStageLabel", tfStageLabel);
  v.Field("careerFlagImage", careerFlagImage);
  v.Field("careerChallengeFlag", careerChallengeFlag);
  v.Field("comingSoonGo", comingSoonGo);
  v.Field("tfComingSoon", tfComingSoon);
  v.Field("rootGo", rootGo);
  v.Field("innerContent", innerContent);
  v.Field("downloadingStuff", downloadingStuff);
  v.Field("tfDownloadLabel", tfDownloadLabel);
  v.Field("tfDownloadInfo", tfDownloadInfo);
  v.Field("downloadingStuffError", downloadingStuffError);
  v.Field("tfDownloadLabelError", tfDownloadLabelError);
  v.Field("tfRetryBtnLabel", tfRetryBtnLabel);
  v.Field("LevelLockObject", LevelLockObject);
  v.Field("tfLocked", tfLocked);
  v.Field("specialStadiumBadge", specialStadiumBadge);
  v.Field("specialStadiumLogo", specialStadiumLogo);
  v.Field("button", button);
  v.Field("anim", anim);
  v.Field("IsForChallenge", IsForChallenge);
}

// Built once, on top of the base class's table. A handler can be reached by name only if it is
// listed here. SetStadiumBadgeActive has two overloads, so the cast picks the one without
// arguments.
const engine::MessageTable& UITierItem::Messages() const {
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
      engine::Message("Signal_OnPressed", &UITierItem::Signal_OnPressed),
      engine::Message("Signal_OnInfoPressed", &UITierItem::Signal_OnInfoPressed),
      engine::Message("Signal_OnCloseInfoPressed", &UITierItem::Signal_OnCloseInfoPressed),
      engine::Message("Signal_OnStarsInfoRelease", &UITierItem::Signal_OnStarsInfoRelease),
      engine::Message("OnScrollerActualItemChanged", &UITierItem::OnScrollerActualItemChanged),
      engine::Message("RefreshForCareer", &UITierItem::RefreshForCareer),
      engine::Message("SetStadiumBadgeActive", static_cast<void (UITierItem::*)()>(&UITierItem::SetStadiumBadgeActive)),
  });
  return table;
}
