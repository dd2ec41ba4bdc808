/*
 * Runs a visit to the career map page between the enter and exit signals of its UIPage.
 * Signal_OnShow resets the visit's state and shows the map, Update does the first-frame work and
 * carries out a pending page change, and Signal_OnHide decides whether the map stays loaded.
 * Static flags such as FromReward and LifeLostQuitting bring facts into a visit and are cleared
 * when it ends. Event handlers and coroutines hold an engine Ref and check it before use, since
 * the page can be gone by the time they run.
 */
#include "career/UICareer3DPage.h"

#include <cctype>
#include <set>
#include <string>

#include "career/ChapterTitleLabel.h"
#include "career/map/CareerTextAnimator.h"
#include "career/UICareerFriend.h"
#include "career/core/CareerManager.h"
#include "career/core/CareerRanksHandler.h"
#include "career/map/Career3DManager.h"
#include "career/map/scroller/QuantizedDragMovementFollower.h"
#include "career/map/Career3DProgressBar.h"
#include "career/prizes/UICareerRewardsEntry.h"
#include "career/map/scroller/QuantizedDragMovementHandler.h"
#include "career/map/stadiums/Career3DStadiumHandler.h"
#include "career/panels/CareerHealthBarHandler.h"
#include "config/ConfigurationManager.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "core/TimeManager.h"
#include "core/qrt/QRTEasing.h"
#include "core/state/AppStateManager.h"
#include "economy/CurrencyBarManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/UIAnimatedIconFeedback.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "engine/audio/AudioClip.h"
#include "presentation/audio/GameAudioManager.h"
#include "protocol/friends.pb.h"
#include "social/ReroraFacebook.h"
#include "career/map/UIFriendsGroup.h"
#include "ui/UIRoot.h"
#include "ui/panels/UILoader.h"
#include "ui/shell/UIDynamicManager.h"
#include "ui/shell/UIDynamicPage.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"
#include "ui/widgets/AnimatedTextUpdater.h"

namespace {

// Class-wide: back to its start value with each engine.
const bool kResetRegistered = (engine::OnEngineReset([] {
                                 // Statics outlive an engine, so a flag left set by one would
                                 // otherwise be seen by the next. The comma expression around the
                                 // call merely gives the constant a value, so that the
                                 // registration happens during static initialisation.
                                 UICareer3DPage::canTap = false;
                                 UICareer3DPage::fromMain = false;
                                 UICareer3DPage::FromReward = false;
                                 UICareer3DPage::NoEnterAnim = false;
                                 UICareer3DPage::LifeLostQuitting = false;
                                 UICareer3DPage::refillPanelDelay = 2.0f;
                               }),
                               true);

// Pages of a career match: the map stays loaded behind them for the return.
bool IsMatchPage(const std::string& name) {
  // These are compared with the name of the next page's game object in Signal_OnHide; a page
  // renamed without a change here would end the career when a match begins.
  static const std::set<std::string> kMatchPages = {"WaitPage", "MatchMakingPage", "IngamePage", "RewardPage"};
  return kMatchPages.count(name) > 0;
}

// Recognises the prize menu by its object's name. Without a dynamic manager or an active dynamic
// page the answer is false, and the next ordinary page then decides whether the career is left.
bool ShowingRankRewardMenu() {
  const UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance();
  const UIDynamic::UIDynamicPage* page = dynamic != nullptr ? dynamic->activePage.get() : nullptr;
  // Set before the page it replaces hides, and cleared when a named page shows.
  return page != nullptr && page->gameObject()->name() == "UICareerPrizeMenu";
}

// The state that marks the end of the exit animation. It is also the state ShowCareer plays from
// the start, so leaving is over once the animator is back where entering begins. The hash is of
// the full path, layer name included.
int32_t PageExitId() { return engine::Animator::StringToHash("Base Layer.MainPageStart"); }

GameAudioManager* Audio() { return GameAudioManager::Instance(); }

std::string PreviousPageName() {
  const UIManager* manager = UIManager::Instance();
  return manager != nullptr ? manager->PreviousPageName() : std::string();
}

}  // namespace

ENGINE_REGISTER_TYPE(UICareer3DPage, engine::Component);

void UICareer3DPage::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("anim", anim);
  visitor.Field("currencyBarPlaceholder", currencyBarPlaceholder);
  visitor.Field("MedalsCounterText", MedalsCounterText);
  visitor.Field("currentStageStarsText", currentStageStarsText);
  visitor.Field("FullscreenPanel", FullscreenPanel);
  visitor.Field("FullscreenPanelCanvasGroup", FullscreenPanelCanvasGroup);
  visitor.Field("stageText", stageText);
  visitor.Field("completedText", completedText);
  visitor.Field("stageTextAnimator", stageTextAnimator);
  visitor.Field("completedTextAnimator", completedTextAnimator);
  visitor.Field("completedTextTransform", completedTextTransform);
  visitor.Field("completedTextCanvasGroup", completedTextCanvasGroup);
  visitor.Field("healthBarAnchor", healthBarAnchor);
  visitor.Field("FxTemplate", FxTemplate);
  visitor.Field("fxPlaceHolder", fxPlaceHolder);
  visitor.Field("medalContainerControl", medalContainerControl);
  visitor.Field("countryPanelControl", countryPanelControl);
  visitor.Field("countryPanelGroupA", countryPanelGroupA);
  visitor.Field("progressBar", progressBar);
  visitor.Field("contentTransform", contentTransform);
  visitor.Field("prizesEntryPointGO", prizesEntryPointGO);
  // The slot arrays are visited as separate fields whose names end in the index, friendsAboveUi0
  // to friendsAboveUi2 and the same for friendsBellowUi.
  for (size_t i = 0; i < 3; ++i) {
    visitor.Field("friendsAboveUi" + std::to_string(i), friendsAboveUi[i]);
    visitor.Field("friendsBellowUi" + std::to_string(i), friendsBellowUi[i]);
  }
}

const engine::MessageTable& UICareer3DPage::Messages() const {
  // Built once and extended from the base class's table. The handlers are looked up by these
  // strings, so renaming one breaks its senders without a compile error.
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(), {
      engine::Message("Signal_OnBackRelease", &UICareer3DPage::Signal_OnBackRelease),
      engine::Message("ShowCareerRefillPanel", &UICareer3DPage::ShowCareerRefillPanel),
      engine::Message("OnSoftCurrencyPlusRelease", &UICareer3DPage::OnSoftCurrencyPlusRelease),
      engine::Message("OnHardCurrencyPlusRelease", &UICareer3DPage::OnHardCurrencyPlusRelease),
      engine::Message("OnShopPopupAppearing", &UICareer3DPage::OnShopPopupAppearing),
      engine::Message("OnShopPopupAppeared", &UICareer3DPage::OnShopPopupAppeared),
      engine::Message("OnShopPopupRemoved", &UICareer3DPage::OnShopPopupRemoved),
      engine::Message("OnPlayerAvatarReceived", &UICareer3DPage::OnPlayerAvatarReceived),
      engine::Message("GoToModeSelectionPage", &UICareer3DPage::GoToModeSelectionPage),
      engine::Message("ResetViewOnPlayer", &UICareer3DPage::ResetViewOnPlayer),
  });
  return table;
}

// The static entry points find the page through the root instead of keeping a pointer; each has to
// allow for null, which comes back when the root, the page object or the component is missing.
UICareer3DPage* UICareer3DPage::Current() {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* page = root != nullptr ? root->Career3DPage.get() : nullptr;
  return page != nullptr ? page->GetComponent<UICareer3DPage>() : nullptr;
}

bool UICareer3DPage::BackButtonPressed() {
  const UICareer3DPage* page = Current();
  return page != nullptr && page->backButtonPressed;
}

void UICareer3DPage::SpawnStarsForEntry(engine::Vector3 worldSpawnPoint) {
  UICareer3DPage* page = Current();
  UICareerRewardsEntry* entry = page != nullptr ? page->careerRewardsEntry.get() : nullptr;
  Career3DManager* map = Career3DManager::Instance();
  UIAnimatedIconFeedback* icons = UIAnimatedIconFeedback::Get();
  if (entry == nullptr || map == nullptr || icons == nullptr) return;
  // The map's own camera is preferred, and the search includes inactive children; the main camera
  // is the fallback.
  engine::Camera* camera = map->career3DCamera ? map->career3DCamera->GetComponentInChildren<engine::Camera>(true) : nullptr;
  if (camera == nullptr) camera = engine::Camera::main();
  if (camera == nullptr) return;
  const engine::Vector3 viewport = camera->WorldToViewportPoint(worldSpawnPoint);
  // From the viewport point, in the root canvas's units around its centre.
  engine::Vector2 size{0, 0};
  if (engine::ui::Canvas* canvas = page->gameObject()->GetComponentInParent<engine::ui::Canvas>())
    if (engine::ui::Canvas* root = canvas->rootCanvas())
      if (auto* rect = root->GetComponent<engine::ui::RectTransform>()) size = rect->rect().size();
  // Viewport coordinates run from 0 to 1, the icon layer's from the centre. On a canvas of 1000 by
  // 600, the point (0.75, 0.5) becomes (250, 0). Without a root canvas the size stays 0 and the
  // icons start at the centre.
  const engine::Vector3 start{viewport.x * size.x - 0.5f * size.x, viewport.y * size.y - 0.5f * size.y, 0};
  icons->SpawnIcons(UIAnimatedIconFeedback::IconType::StarsIcon, start, entry->StarPos(), 1);
}

void UICareer3DPage::IncrementRewardsEntry(int32_t stars) {
  UICareer3DPage* page = Current();
  if (UICareerRewardsEntry* entry = page != nullptr ? page->careerRewardsEntry.get() : nullptr)
    entry->IncrementProgressBar(stars);
}

void UICareer3DPage::RegisterListener() {
  CareerManager* career = CareerManager::Instance();
  if (career == nullptr) return;
  // Drops an earlier subscription first, so repeated calls leave a single one. The handler
  // captures nothing and asks Current() when the event fires.
  UnregisterListener();
  ranksToken_ = career->careerRanksHandler().OnCareerRanksStatusChanged.Subscribe([] {
    if (UICareer3DPage* page = Current()) page->InstantiatePrizesEntryPoint();
  });
}

void UICareer3DPage::UnregisterListener() {
  // A token of 0 stands for no subscription, which makes a second call harmless.
  if (ranksToken_ == 0) return;
  if (CareerManager* career = CareerManager::Instance()) career->careerRanksHandler().OnCareerRanksStatusChanged.Unsubscribe(ranksToken_);
  ranksToken_ = 0;
}

void UICareer3DPage::InstantiatePrizesEntryPoint() {
  // An existing entry is kept, so the ranks event may fire repeatedly without adding another.
  if (careerRewardsEntry || prizesEntryPointGO.empty()) return;
  engine::Transform* parent = contentTransform ? contentTransform.get() : transform();
  const std::shared_ptr<engine::Template> entryTemplate = engine::Resources::Load<engine::Template>(prizesEntryPointGO);
  engine::GameObject* made = entryTemplate ? engine::Instantiate(entryTemplate, parent->gameObject()) : nullptr;
  if (made == nullptr) return;
  careerRewardsEntry = made->GetComponent<UICareerRewardsEntry>();
  // The new entry is already counted in childCount, so it goes one place before the last: with
  // five children its index is 3. The lower bound of 0 covers a parent whose only child it is.
  made->transform()->SetSiblingIndex(std::max(0, parent->childCount() - 2));
  // The first Update of the visit animates an entry that exists by then; one made after that has
  // to be animated here.
  if (blackScreenEnded)
    if (UICareerRewardsEntry* entry = careerRewardsEntry.get()) entry->AnimateEnter();
}

void UICareer3DPage::Awake() {
  UIPage* page = gameObject()->GetComponent<UIPage>();
  if (page == nullptr) return;
  // The handlers capture a Ref and not this, so a signal that comes after the page's end finds
  // null and does nothing.
  engine::Ref<UICareer3DPage> self(this);
  enterToken_ = page->onEnter.Subscribe([self](UIPage*) {
    if (UICareer3DPage* me = self.get()) me->Signal_OnShow();
  });
  exitToken_ = page->onExit.Subscribe([self](UIPage*) {
    if (UICareer3DPage* me = self.get()) me->Signal_OnHide();
  });
}

void UICareer3DPage::OnDestroy() {
  if (UIPage* page = gameObject()->GetComponent<UIPage>()) {
    page->onEnter.Unsubscribe(enterToken_);
    page->onExit.Unsubscribe(exitToken_);
  }
  // The server subscription lasts across visits and is given up only here, if it was taken at all.
  if (subscribed_) {
    if (ServerConnection* connection = ServerConnection::Instance()) connection->Unsubscribe(this);
  }
  UnlinkProgressBar();
}

// ---- the progress bar ----

void UICareer3DPage::LinkProgressBar(Career3DManager* map) {
  // Linking the same map again changes nothing. For another map the old links are undone first,
  // because the tokens stored below would overwrite the ones needed to unsubscribe.
  if (map == nullptr || linkedMap_.get() == map) return;
  UnlinkProgressBar();
  linkedMap_ = engine::Ref<Career3DManager>(map);
  engine::Ref<UICareer3DPage> self(this);
  // The bar fills up to the player's chapter.
  labelToken_ = map->OnPlayerLabelSetted.Subscribe(
      [self](Career3DManager* sender, const Career3DManager::OnPlayerLabelSettedEventArgs& e) {
        UICareer3DPage* me = self.get();
        Career3DProgressBar* bar = me != nullptr ? me->progressBar.get() : nullptr;
        Career3DStadiumHandler* stadiums = sender != nullptr ? sender->career3DStadiumHandler.get() : nullptr;
        QuantizedDragMovementHandler* scroller = sender != nullptr ? sender->quantizedDragMovementHandler.get() : nullptr;
        if (bar == nullptr || stadiums == nullptr || scroller == nullptr) return;
        const int32_t index = stadiums->GetStadiumDragIdx(e.playerLabelChapterId);
        // A negative index means there is no drag position for that chapter, and the bar keeps its
        // fill.
        if (index >= 0) bar->SetFillPercentage(scroller->GetAbsoluteNormalizedDragPosition(index));
      });
  QuantizedDragMovementHandler* scroller = map->quantizedDragMovementHandler.get();
  if (scroller == nullptr) return;
  // A popup over the map (the stage popup, the refill panel) takes its taps:
  // the map must not drag under it either.
  scroller->SetCustomInteractionEnabledEvaluation(&UICareer3DPage::CanTap);
  // Shared guard for the scroller events: the page and its bar are looked up each time one fires,
  // and the action is skipped when either is gone.
  auto withBar = [self](auto&& act) {
    UICareer3DPage* me = self.get();
    if (Career3DProgressBar* bar = me != nullptr ? me->progressBar.get() : nullptr) act(*bar);
  };
  // The bar appears when a drag begins and stays until the scroller reports that its movement has
  // ended, following the position in between.
  dragBeginToken_ = scroller->OnDragBegin.Subscribe(
      [withBar](QuantizedDragMovementHandler*) { withBar([](Career3DProgressBar& bar) { bar.Show(); }); });
  movementEndedToken_ = scroller->OnMovementEnded.Subscribe(
      [withBar](QuantizedDragMovementHandler*) { withBar([](Career3DProgressBar& bar) { bar.Hide(); }); });
  positionToken_ = scroller->OnPositionChanged.Subscribe(
      [withBar](QuantizedDragMovementHandler* sender, const QuantizedDragMovementHandler::OnPositionChangedEventArgs&) {
        const float at = sender->GetAbsoluteNormalizedDragPosition();
        withBar([at](Career3DProgressBar& bar) { bar.SetNormalizedPosition(at); });
      });
}

void UICareer3DPage::UnlinkProgressBar() {
  Career3DManager* map = linkedMap_.get();
  // Forgotten before the null check, so the reference to a map that is already gone is cleared as
  // well.
  linkedMap_.Reset();
  if (map == nullptr) return;
  map->OnPlayerLabelSetted.Unsubscribe(labelToken_);
  if (QuantizedDragMovementHandler* scroller = map->quantizedDragMovementHandler.get()) {
    // An empty evaluation takes the page's tap rule off the scroller, which may live on without
    // this page.
    scroller->SetCustomInteractionEnabledEvaluation({});
    scroller->OnDragBegin.Unsubscribe(dragBeginToken_);
    scroller->OnMovementEnded.Unsubscribe(movementEndedToken_);
    scroller->OnPositionChanged.Unsubscribe(positionToken_);
  }
  labelToken_ = dragBeginToken_ = movementEndedToken_ = positionToken_ = 0;
}

// A point per stadium, where the scroller stands on it.
void UICareer3DPage::SetupProgressBarPoints() {
  Career3DProgressBar* bar = progressBar.get();
  Career3DManager* map = Career3DManager::Instance();
  if (bar == nullptr || map == nullptr) return;
  Career3DStadiumHandler* stadiums = map->career3DStadiumHandler.get();
  QuantizedDragMovementHandler* scroller = map->quantizedDragMovementHandler.get();
  if (stadiums == nullptr || scroller == nullptr) return;
  std::vector<float> points;
  // The points follow the order of the stadium ids, each id being turned into its drag index and
  // that into the scroller's normalised position.
  for (int32_t id : stadiums->GetAllStadiumsIds())
    points.push_back(scroller->GetAbsoluteNormalizedDragPosition(stadiums->GetStadiumDragIdx(id)));
  bar->SetupPoints(points);
  bar->SetNormalizedPosition(scroller->GetAbsoluteNormalizedDragPosition());
}

void UICareer3DPage::ResetViewOnPlayer() {
  // canTap is false while the shop popup is over the map, and the view then stays where it is.
  if (!canTap) return;
  if (Career3DProgressBar* bar = progressBar.get()) {
    bar->Show();
    bar->Hide();
  }
  if (Career3DManager* map = Career3DManager::Instance()) map->AnimateToPlayerStage();
}

// ---- showing ----

void UICareer3DPage::Signal_OnShow() {
  // Without a connection the flag stays false and the next show tries again; once set, later shows
  // do not subscribe a second time.
  if (!subscribed_) {
    if (ServerConnection* connection = ServerConnection::Instance()) {
      connection->Subscribe(this);
      subscribed_ = true;
    }
  }
  if (const ConfigurationManager* config = ConfigurationManager::Instance())
    SetLayoutBasedOnABTest(config->HasNewCareerLogic());
  // careerAvailable stays false until ShowCareer has run, and Update does nothing before that, so
  // the first-frame work waits for a map that is really shown.
  firstUpdate = true;
  careerAvailable = blackScreenEnded = exiting = backButtonPressed = false;
  pageToGo.clear();
  GameManager::Services().AnalyticsOnUICareerPageEnter();
  GameManager* game = GameManager::Instance();
  // Coming straight out of a match, the game is first set back to its state outside matches.
  if (game != nullptr && PreviousPageName() == "IngamePage") game->SetupForOffgame(true, false);
  if (auto* states = StateManagement::AppStateManager::Get())
    states->ChangeState(StateManagement::State::CareerPage, std::nullopt);
  if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) {
    bar->ShowCurrencyBar(currencyBarPlaceholder.get(), true);
    bar->SetButtonActiveForBoth(true);
  }
  if (engine::GameObject* panel = FullscreenPanel.get()) panel->SetActive(false);
  // Inactive labels are included. Initializing them again at each show lets them take the
  // chapter's name at once instead of sliding out from the last visit's.
  for (ChapterTitleLabel* label : gameObject()->GetComponentsInChildren<ChapterTitleLabel>(true)) label->Initialize(this);
  SetStageStarsText();
  const CareerManager* career = CareerManager::Instance();
  // Remembers the number the counter starts with, so UpdateMedals animates only a change that
  // comes after the page is shown.
  updatedMedalsValue = career != nullptr ? career->GetPlayerStars() : 0;
  if (AnimatedTextUpdater* counter = MedalsCounterText.get()) counter->SetIntegerCounter(updatedMedalsValue);
  if (CareerHealthBarHandler* lives = CareerHealthBarHandler::Instance()) {
    lives->Attach(healthBarAnchor.get(), engine::Vector3{5, 0, 0});
    lives->Reset();
    lives->EnableHealthUpdate(true);
  }
  Career3DManager* map = Career3DManager::Instance();
  // A map kept loaded through a match is simply shown again, with the refill panel considered
  // first. Otherwise the career is started, and ShowCareer follows here only when StartCareer
  // returns true.
  if (GameManager::isInCareerMode && map != nullptr && map->IsLoaded()) {
    ShowCareerRefillPanel();
    ShowCareer();
  } else if (map != nullptr && map->StartCareer()) {
    ShowCareer();
  }
  UpdateFriendsAboveAndBelow();
  const ReroraFacebook* facebook = ReroraFacebook::Instance();
  CareerManager* manager = CareerManager::Instance();
  // Friends' progress is asked for only when the player is logged in and the friend labels are
  // enabled.
  if (facebook != nullptr && facebook->IsLoggedIn() && manager != nullptr && manager->FriendsLabelsEnabled)
    manager->MakeCareerFriendsProgressRequest();
}

void UICareer3DPage::SetLayoutBasedOnABTest(bool newCareerLogic) {
  // Leaves a part alone when it is missing or already in the wanted state. The new career logic
  // shows group A, the other layout the country panel and the medal container.
  auto set = [](const engine::Ref<engine::GameObject>& part, bool active) {
    if (engine::GameObject* go = part.get(); go != nullptr && go->activeSelf() != active) go->SetActive(active);
  };
  set(countryPanelControl, !newCareerLogic);
  set(medalContainerControl, !newCareerLogic);
  set(countryPanelGroupA, newCareerLogic);
}

void UICareer3DPage::ShowCareer() {
  if (const CareerManager* career = CareerManager::Instance()) career->SendCareerAchievementEvent("CareerUpdate");
  Career3DManager* map = Career3DManager::Instance();
  // Linked before the map is shown, so a player label event raised by OnShowCareer already reaches
  // the bar.
  LinkProgressBar(map);
  if (map != nullptr) map->OnShowCareer(FromReward);
  if (engine::Animator* animator = anim.get()) {
    animator->SetBool("entering", true);
    // Playing the enter state from normalised time 1.0 jumps to its end; the other branch begins
    // the entry from its first state.
    if (NoEnterAnim)
      animator->Play("MainPageEnter", 0, 1.0f);
    else
      animator->Play("MainPageStart", 0, 0.0f);
  }
  // Back from a career match: the map plays what it changed.
  if (FromReward && map != nullptr) map->OnUpdateCareer(true);
  // Set last: from here on Update works for this visit.
  careerAvailable = true;
}

void UICareer3DPage::Update() {
  if (!careerAvailable) return;
  std::shared_ptr<CareerChapterUiData> shown = GetCurrentVisualizedChapter();
  // The friend slots depend on the chapter in view, so they are filled again when it changes and
  // not in each frame.
  if (shown != currentChapter) {
    currentChapter = shown;
    UpdateFriendsAboveAndBelow();
  }
  const float now = TimeManager::time();
  if (firstUpdate) {
    blackScreenEnded = true;
    firstUpdate = false;
    // The loader is ended in the first Update after the map was shown, not in Signal_OnShow, so it
    // covers the whole setup.
    if (UILoader* loader = UILoader::Instance()) loader->LoadingEnd();
    SetupProgressBarPoints();
    const std::string previous = PreviousPageName();
    // Back from the reward page or the prize menu, the rewards entry does not play its entrance
    // again.
    if (UICareerRewardsEntry* entry = careerRewardsEntry.get())
      if (previous != "RewardPage" && previous != "UICareerPrizeMenu") entry->AnimateEnter();
    if (fromMain) {
      fromMain = false;
      // The timer holds the moment the crowd sound will be over, -1 when none is running. Entering
      // at 10 with a clip of 4 seconds sets it to 14.3, the 0.3 being the delayed start, so coming
      // in from the main page again at 12 stays silent.
      if (enteringCareerSoundTimer < 0 || now > enteringCareerSoundTimer) {
        float length = 0;
        if (GameAudioManager* audio = Audio()) {
          audio->PlaySoundDelayed("menu_career_crowd", 0.3f);
          if (auto clip = audio->GetAudioClip("menu_career_crowd")) length = clip->length();
        }
        enteringCareerSoundTimer = now + length + 0.3f;
      }
    }
  }
  if (enteringCareerSoundTimer >= 0 && now > enteringCareerSoundTimer) enteringCareerSoundTimer = -1;
  UpdateMedals();
  // The gift check is skipped in the frame that actually changed the page; while the exit
  // animation is still running it goes on.
  if (!CheckChangePageAnimationEnded()) {
    if (GameManager* game = GameManager::Instance()) game->CheckFirstSessionGift();
  }
}

void UICareer3DPage::UpdateMedals() {
  const CareerManager* career = CareerManager::Instance();
  if (career == nullptr) return;
  const int32_t stars = career->GetPlayerStars();
  // Comparing with the last value handed to the counter starts one animation per change: going
  // from 12 to 15 stars animates once, and the following frames return here.
  if (stars == updatedMedalsValue) return;
  if (AnimatedTextUpdater* counter = MedalsCounterText.get()) counter->AnimateIntegerCounter(stars, 0);
  updatedMedalsValue = stars;
}

std::shared_ptr<CareerChapterUiData> UICareer3DPage::GetCurrentVisualizedChapter() const {
  const Career3DManager* map = Career3DManager::Instance();
  const CareerManager* career = CareerManager::Instance();
  if (map == nullptr || career == nullptr) return nullptr;
  // The map may have no chapter to report. The result is then null, which ChapterTitleLabel takes
  // as its cue to turn transparent.
  std::optional<int32_t> chapter = map->GetCurrentVisualizedChapter();
  return chapter ? career->GetChapterUIData(*chapter) : nullptr;
}

void UICareer3DPage::SetStageStarsText() {
  const CareerManager* career = CareerManager::Instance();
  if (career != nullptr) SetStageStarsText(career->GetCurrentChapterID());
}

void UICareer3DPage::SetStageStarsText(int32_t chapterId) {
  const CareerManager* career = CareerManager::Instance();
  std::shared_ptr<CareerChapterData> chapter = career != nullptr ? career->FindChapter(chapterId) : nullptr;
  engine::ui::Text* text = currentStageStarsText.get();
  // An unknown chapter or a missing text leaves the last shown numbers in place.
  if (chapter == nullptr || text == nullptr) return;
  // Reads as won over possible stars, "7/15" for instance. ChapterTitleLabel calls this when it
  // switches its name, so the numbers change together with the title.
  text->SetText(std::to_string(chapter->stars) + "/" + std::to_string(chapter->GetTotalNumberOfStars()));
}

void UICareer3DPage::UpdateFriendsAboveAndBelow() {
  const Career3DManager* map = Career3DManager::Instance();
  const CareerManager* career = CareerManager::Instance();
  if (map == nullptr || career == nullptr) return;
  std::optional<int32_t> chapterId = map->GetCurrentVisualizedChapter();
  std::shared_ptr<CareerChapterData> chapter = chapterId ? career->FindChapter(*chapterId) : nullptr;
  // A chapter without stages has nobody ahead or behind it.
  if (chapter == nullptr || chapter->stages.empty()) return;
  // Friends ahead are counted from the chapter's last stage and friends behind from its first, so
  // the order of the stages in the record matters.
  const int32_t last = chapter->stages.back()->ID;
  const int32_t first = chapter->stages.front()->ID;
  const std::vector<protocol::friend_progress> ahead = career->GetFriendsAbove(last, -1);
  const std::vector<protocol::friend_progress> behind = career->GetFriendsBelow(first, -1);
  for (size_t i = 0; i < 3; ++i) {
    if (UICareerFriend* slot = friendsAboveUi[i].get()) {
      const bool shown = i < ahead.size();
      slot->gameObject()->SetActive(shown);
      // The two lists are read from opposite ends. With five friends ahead, slots 0, 1 and 2 take
      // entries 4, 3 and 2, while the slots behind take entries 0, 1 and 2. Slots beyond the end
      // of a list are switched off.
      if (shown) slot->Setup(ahead[ahead.size() - 1 - i]);
    }
    if (UICareerFriend* slot = friendsBellowUi[i].get()) {
      const bool shown = i < behind.size();
      slot->gameObject()->SetActive(shown);
      if (shown) slot->Setup(behind[i]);
    }
  }
}

// ---- the refill panel ----

void UICareer3DPage::ShowCareerRefillPanel() {
  // Needed above all for the delayed retry, which may run when another page or a popup has become
  // active.
  if (UIManager::ActivePageName() != "Career3DPage") return;
  const std::string previous = PreviousPageName();
  // Returning from the prize menu or the shop, or showing the map again from itself, does not
  // bring up the panel.
  if (previous == "UICareerPrizeMenu" || previous == "ShopScrollerPage" || previous == "Career3DPage") return;
  const CareerManager* career = CareerManager::Instance();
  if (career == nullptr) return;
  if (career->IsInfiniteMatchesActive()) {
    // Here and below the flag makes the next call that finds no lives wait once before it shows
    // the panel.
    hasStarsToAnimate = true;
    return;
  }
  // A quit match's pending loss takes the last life.
  if (career->Health >= 1 && !(LifeLostQuitting && career->Health == 1)) {
    hasStarsToAnimate = true;
    return;
  }
  const Career3DManager* map = Career3DManager::Instance();
  // The first call without lives clears the flag and tries again after the delay. While a stadium
  // unlock animation is running, each retry schedules another, so the panel comes up only after
  // it.
  if (hasStarsToAnimate || (map != nullptr && map->StadiumUnlockAnimationOngoing)) {
    hasStarsToAnimate = false;
    StartRoutine(RefillRetry(engine::Ref<UICareer3DPage>(this), refillPanelDelay));
    return;
  }
  UIRoot::ShowCareerRefillPanel(true);
  hasStarsToAnimate = true;
}

// Static, with its arguments taken by value: the coroutine keeps them itself, and only the Ref
// tells whether the page is still there after the wait.
engine::Routine UICareer3DPage::RefillRetry(engine::Ref<UICareer3DPage> self, float delay) {
  co_await engine::WaitForSeconds{delay};
  if (UICareer3DPage* me = self.get()) me->ShowCareerRefillPanel();
}

// ---- leaving ----

void UICareer3DPage::GoToPageInternal(const std::string& pageName) {
  // The first request wins; a second tap during the exit animation cannot change the destination.
  // The page itself is opened later, from Update.
  if (!pageToGo.empty()) return;
  pageToGo = pageName;
  exiting = true;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage(pageName, false);
}

bool UICareer3DPage::CheckChangePageAnimationEnded() {
  if (pageToGo.empty()) return false;
  const engine::Animator* animator = anim.get();
  // Without an animator there is no exit to wait for.
  if (animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).fullPathHash != PageExitId()) return false;
  // The pending name is copied and cleared before the change, so whatever GoToPage sets off no
  // longer finds it set.
  const std::string page = pageToGo;
  pageToGo.clear();
  UIManager::GoToPage(page);
  return true;
}

void UICareer3DPage::Signal_OnBackRelease() {
  if (!UIRoot::IsInputValid()) return;
  UIRoot* root = UIRoot::Instance();
  // While the tier panel is open, the back button does not leave the map.
  if (root != nullptr && root->careerTierPanel && root->careerTierPanel->activeSelf()) return;
  if (Career3DManager* map = Career3DManager::Instance()) {
    if (Career3DStadiumHandler* stadiums = map->career3DStadiumHandler.get()) stadiums->UnloadCustomStadium();
  }
  // Makes Signal_OnHide treat the exit as leaving the career, whatever page comes next.
  backButtonPressed = true;
  if (GameAudioManager* audio = Audio()) audio->PlaySound("click", false);
  GoToPageInternal("MainPage");
}

void UICareer3DPage::GoToModeSelectionPage() {
  // The mode selection is a dynamic element and not a page, so pageToGo stays empty and Update has
  // no page change to carry out. A change already pending keeps its precedence.
  if (!pageToGo.empty()) return;
  exiting = true;
  if (engine::Animator* animator = anim.get()) animator->SetBool("entering", false);
  if (UIDynamic::UIDynamicManager* dynamic = UIDynamic::UIDynamicManager::Instance())
    dynamic->ShowElement("UIModeSelectionPage");
}

void UICareer3DPage::OnCurrencyPlus() {
  // Once leaving has begun, the shop is no longer pushed over the outgoing page.
  if (exiting) return;
  backButtonPressed = true;
  if (UIManager* manager = UIManager::Instance()) manager->PushPopup("ShopScrollerPage");
}

namespace {
// The skills panel may lie over the map when the shop opens from it.
void TellSkillsPanel(const char* message) {
  UIRoot* root = UIRoot::Instance();
  engine::GameObject* panel = root != nullptr ? root->skillsPanel.get() : nullptr;
  // Only a panel active in the hierarchy is told, and it may lack a handler for the message.
  if (panel != nullptr && panel->activeInHierarchy())
    panel->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
}
}  // namespace

void UICareer3DPage::OnShopPopupAppearing() {
  if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) bar->HideCurrencyBar();
  // Pairs with OnShopPopupRemoved, which sets it back; as long as it is false, ResetViewOnPlayer
  // is ignored too.
  canTap = false;
  TellSkillsPanel("OnShopPopupAppearing");
}

void UICareer3DPage::OnShopPopupAppeared() { TellSkillsPanel("OnShopPopupAppeared"); }

void UICareer3DPage::OnPlayerAvatarReceived() {
  Career3DManager* map = Career3DManager::Instance();
  if (UIPlayerLabel* label = map != nullptr ? map->uiPlayerLabel.get() : nullptr) label->FillData();
}

void UICareer3DPage::OnShopPopupRemoved() {
  if (CurrencyBarManager* bar = CurrencyBarManager::Instance()) bar->ShowCurrencyBar(currencyBarPlaceholder.get(), false);
  canTap = true;
}

void UICareer3DPage::Signal_OnHide() {
  GameManager::Services().AnalyticsOnUICareerPageExit();
  careerAvailable = false;
  // These flags describe one visit only; whoever sets them for the next one has to do so after
  // this page has hidden.
  NoEnterAnim = LifeLostQuitting = FromReward = false;
  // Ends a waiting refill retry as well as a running title animation.
  StopAllRoutines();
  Career3DManager* map = Career3DManager::Instance();
  UIManager* manager = UIManager::Instance();
  UIPage* next = manager != nullptr ? manager->NextPage() : nullptr;
  // A friend's challenge or a page other than a match's leaves the career too.
  // The rank reward menu is part of the visit: the map stays for the way back.
  const bool toRankMenu = ShowingRankRewardMenu();
  // With "IngamePage" next the map is kept, with "MainPage" it is ended. No next page counts as
  // leaving unless the rank menu is showing, and a pressed back button outweighs both exceptions.
  const bool leaving = backButtonPressed || (!toRankMenu && (next == nullptr || !IsMatchPage(next->gameObject()->name())));
  // The map is told it is hidden in either case, and before it is ended.
  if (map != nullptr) map->OnHideCareer();
  if (leaving) {
    if (map != nullptr) map->EndCareer(false);
    if (CareerHealthBarHandler* lives = CareerHealthBarHandler::Instance()) lives->EnableHealthUpdate(false);
    if (UICareerRewardsEntry* entry = careerRewardsEntry.get()) engine::Object::Destroy(entry->gameObject());
    // Forgotten along with its object, so InstantiatePrizesEntryPoint can build a new entry later.
    careerRewardsEntry.Reset();
  } else if (GameAudioManager* audio = Audio()) {
    audio->StopSound("menu_career_unlocked");
  }
  UIFriendsGroup::currentOpened = -1;
  UnregisterListener();
}

void UICareer3DPage::OnConnectionLost(bool) {
  // The next Signal_OnShow switches the health updates on again.
  if (CareerHealthBarHandler* lives = CareerHealthBarHandler::Instance()) lives->EnableHealthUpdate(false);
}

// ---- the completed-chapter title ----

void UICareer3DPage::AnimateFinalText(const std::string& stageName, const std::string& completedName, float delay) {
  StartRoutine(FinalTextRoutine(engine::Ref<UICareer3DPage>(this), stageName, completedName, delay));
}

void UICareer3DPage::PlayTitleEffect() {
  engine::Transform* place = fxPlaceHolder.get();
  if (place == nullptr || FxTemplate.empty()) return;
  const std::shared_ptr<engine::Template> effect = engine::Resources::Load<engine::Template>(FxTemplate);
  engine::GameObject* made = effect ? engine::Instantiate(effect, place->gameObject()) : nullptr;
  if (made == nullptr) return;
  // Also serves as the mark that the effect exists: FinalTextRoutine checks it to start a single
  // effect per celebration.
  FxInstance = engine::Ref<engine::GameObject>(made);
  engine::Transform* root = made->transform();
  root->SetLocalPosition(engine::Vector3::zero());
  root->SetLocalScale(engine::Vector3::one());
  // Drawn by the camera that draws the placeholder.
  const int32_t layer = place->gameObject()->layer();
  made->SetLayer(layer);
  // The layer is set on the root and its direct children, not on anything deeper.
  for (int32_t i = 0; i < root->childCount(); ++i) root->GetChild(i)->gameObject()->SetLayer(layer);
  if (engine::ParticleSystem* particles = made->GetComponent<engine::ParticleSystem>()) particles->Play(true);
}

// After the delay it takes about 4.4 seconds: 0.2 to fade the panel in, 0.3 before the second
// text, 0.8 for that text to land, 2.2 on show, 0.5 to fade out and 0.4 until the cleanup. The
// names are taken by value because the caller's strings may be gone before it ends. The Ref is
// checked after each wait before the page is touched.
engine::Routine UICareer3DPage::FinalTextRoutine(engine::Ref<UICareer3DPage> self, std::string stageName,
                                                 std::string completedName, float delay) {
  // The music fades at once, before the delay, and returns only when the titles have been on show.
  if (GameAudioManager* audio = Audio()) audio->FadeOutMusic(0.15f);
  if (delay > 0) co_await engine::WaitForSeconds{delay};
  if (!self) co_return;
  if (engine::GameObject* panel = self->FullscreenPanel.get()) panel->SetActive(true);
  if (engine::ui::Text* text = self->stageText.get()) text->gameObject()->SetActive(false);
  if (engine::ui::Text* text = self->completedText.get()) text->gameObject()->SetActive(false);
  auto fadePanel = [](UICareer3DPage* me, float alpha) {
    if (engine::ui::CanvasGroup* group = me->FullscreenPanelCanvasGroup.get()) group->SetAlpha(alpha);
  };
  for (float t = 0; t < 0.2f; t += TimeManager::deltaTime()) {
    if (!self) co_return;
    fadePanel(self.get(), t / 0.2f);
    co_await engine::NextFrame{};
  }
  if (!self) co_return;
  // The loop ends as soon as t reaches 0.2 and may never have set full opacity, so it is set here.
  fadePanel(self.get(), 1);
  if (CareerTextAnimator* animator = self->stageTextAnimator.get())
    animator->AnimateStageCompletedText(stageName, 0.6f, 2.7f, 0.35f);
  co_await engine::WaitForSeconds{0.3f};
  if (!self) co_return;
  if (CareerTextAnimator* animator = self->completedTextAnimator.get()) animator->AnimateLateralExit(completedName, 0.45f, 2.8f);
  for (float t = 0; t < 0.8f; t += TimeManager::deltaTime()) {
    if (!self) co_return;
    if (engine::ui::CanvasGroup* group = self->completedTextCanvasGroup.get())
      group->SetAlpha(QRT::Math::QRTEasing::EaseInQuint(t, 0, 1, 0.8f));
    if (engine::Transform* line = self->completedTextTransform.get()) {
      // From scale 8 down by 7 to 1. The fifth-power easing keeps nearly all of the movement for
      // the end: halfway, at 0.4 seconds, the scale is still about 7.8 and the opacity about 0.03.
      const float s = QRT::Math::QRTEasing::EaseInQuint(t, 8, -7, 0.8f);
      line->SetLocalScale({s, s, s});
    }
    // The effect starts at 0.76 of the 0.8 seconds, just before the line lands.
    if (t > 0.95f * 0.8f && !self->FxInstance) self->PlayTitleEffect();
    co_await engine::NextFrame{};
  }
  if (!self) co_return;
  // Puts opacity and scale on their exact end values, which the last frame of the loop usually
  // falls short of.
  if (engine::ui::CanvasGroup* group = self->completedTextCanvasGroup.get()) group->SetAlpha(1);
  if (engine::Transform* line = self->completedTextTransform.get()) line->SetLocalScale(engine::Vector3::one());
  co_await engine::WaitForSeconds{2.2f};
  if (!self) co_return;
  if (GameAudioManager* audio = Audio()) audio->FadeInMusic("interface", 1.0f, 0.4f, 0, 0);
  for (float t = 0; t < 0.5f; t += TimeManager::deltaTime()) {
    if (!self) co_return;
    fadePanel(self.get(), 1 - t / 0.5f);
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds{0.4f};
  if (!self) co_return;
  if (engine::GameObject* panel = self->FullscreenPanel.get()) panel->SetActive(false);
  if (engine::ui::Text* text = self->stageText.get()) text->gameObject()->SetActive(false);
  if (engine::ui::Text* text = self->completedText.get()) text->gameObject()->SetActive(false);
  if (engine::GameObject* fx = self->FxInstance.get()) {
    // The children go first, from the last to the first. DestroyImmediate removes each one at
    // once, so childCount falls and the loop ends; a deferred destroy would leave the count
    // unchanged.
    engine::Transform* root = fx->transform();
    while (root->childCount() > 0) engine::Object::DestroyImmediate(root->GetChild(root->childCount() - 1)->gameObject());
    engine::Object::DestroyImmediate(fx);
  }
  // Leaves the mark empty, so the next celebration can create its own effect.
  self->FxInstance.Reset();
  // The chapter's celebration ends here; the map's progress goes on.
  if (Career3DManager* map = Career3DManager::Instance()) map->AnimateProgressSecond();
}
