/*
 * Chooses what the main page's season button shows and opens the season page on a press.
 * Everything goes through Setup, which runs on enable, on a season status change and when the
 * season's art arrives; it reads the manager afresh and sets the parts to match. With no season,
 * or offline, the button hides and the logo returns. With a season but no art yet, it stays hidden
 * and waits as a bundle listener. The status subscription and the bundle wait both end on disable
 * or destroy.
 */
#include "seasonpass/UISeasonMainButton.h"

#include "controller/GameManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "net/ServerConnectionServices.h"
#include "presentation/audio/GameAudioManager.h"
#include "seasonpass/CorvellSeasonPassManager.h"
#include "events/SeasonBundleData.h"
#include "seasonpass/UISeasonBarSwitcher.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIManager.h"
#include "ui/widgets/CountdownShower.h"

ENGINE_REGISTER_TYPE(UISeasonMainButton, engine::MonoBehaviour);

using State = RYSeasonPass::SeasonManager::SeasonState;

namespace {
// A time within the enter clip, in the unit of the clip's length, at which a button already on
// screen is posed.
constexpr float kEnteredPose = 1.0f;
void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr) go->SetActive(shown);
}
}  // namespace

UISeasonMainButton::Hooks& UISeasonMainButton::hooks() {
  static Hooks h;
  // The static initialiser runs once, so the reset is registered a single time however often
  // hooks() is called. It clears the bindings when the engine resets.
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

void UISeasonMainButton::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("rootGo", rootGo);
  v.Field("tfTitle", tfTitle);
  v.Field("anim", anim);
  v.Field("claimGO", claimGO);
  v.Field("tfClaim", tfClaim);
  v.Field("barGO", barGO);
  v.Field("barSwitcher", barSwitcher);
  v.Field("imgBarBg", imgBarBg);
  v.Field("timerOutline", timerOutline);
  v.Field("titleOutline", titleOutline);
  v.Field("timer", timer);
  v.Field("comingSoonGO", comingSoonGO);
  v.Field("comingSoonTimer", comingSoonTimer);
  v.Field("startsInOutline", startsInOutline);
  v.Field("comingSoonTimerOutline", comingSoonTimerOutline);
  v.Field("tfEndedOutline", tfEndedOutline);
  v.Field("endedGO", endedGO);
  v.Field("tfEnded", tfEnded);
}

const engine::MessageTable& UISeasonMainButton::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_OnButtonRelease", &UISeasonMainButton::Signal_OnButtonRelease),
       engine::Message("OnChangeLanguage", &UISeasonMainButton::OnChangeLanguage)});
  return table;
}

void UISeasonMainButton::Awake() { manager = CorvellSeasonPassManager::Get(); }

void UISeasonMainButton::OnEnable() {
  if (!manager) manager = CorvellSeasonPassManager::Get();
  Setup();
}

void UISeasonMainButton::OnDisable() {
  StopListening();
  if (waitingForBundle_ && manager) manager->DeregisterListener(this);
  waitingForBundle_ = false;
}

void UISeasonMainButton::OnDestroy() {
  StopListening();
  if (waitingForBundle_ && manager) manager->DeregisterListener(this);
}

void UISeasonMainButton::Listen() {
  // Setup calls Listen on every run, so the old subscription has to go first; otherwise one status
  // change would run Setup several times.
  StopListening();
  if (!manager) return;
  statusToken_ = manager->OnSeasonStatusChanged.Subscribe([this] { OnSeasonStatusChanged(); });
  listenedTo_ = manager;
}

void UISeasonMainButton::StopListening() {
  // Unsubscribes from the manager that issued the token, held in listenedTo_, because the manager
  // field may refer to another one or to none by now.
  if (CorvellSeasonPassManager* m = listenedTo_.get()) m->OnSeasonStatusChanged.Unsubscribe(statusToken_);
  listenedTo_.Reset();
  statusToken_ = 0;
}

bool UISeasonMainButton::ClaimBadgeShown() const { return claimGO && claimGO->activeSelf(); }

// The same condition under which Setup does not retreat to the logo; the two have to change
// together.
bool UISeasonMainButton::SeasonShown() {
  const CorvellSeasonPassManager* season = CorvellSeasonPassManager::Get();
  return season != nullptr && season->State != State::INACTIVE && !net::ServerConnectionServices::IsOfflineMode();
}

void UISeasonMainButton::Setup() {
  if (!manager) manager = CorvellSeasonPassManager::Get();
  CorvellSeasonPassManager* season = manager.get();
  Listen();
  // Offline the season cannot be played or claimed: the button gives way to the logo.
  if (season == nullptr || season->State == State::INACTIVE || net::ServerConnectionServices::IsOfflineMode()) {
    // Acts on the change from shown to hidden alone, so repeated status updates do not bring the
    // logo back again.
    if (rootGo && rootGo->activeSelf()) {
      if (anim) anim->Play("BadgeExit");
      Show(rootGo.get(), false);
      if (hooks().mainPageLogo) hooks().mainPageLogo(true, true);
    }
    return;
  }
  // Passing the button registers it for OnSeasonRamDataLoaded in case the art is not there yet.
  // waitingForBundle_ records that, so that disable and destroy know to deregister.
  auto bundle = std::dynamic_pointer_cast<CorvellSeasonBundleData>(season->GetBundleData(this));
  if (!bundle) {
    // Shown once the season's art has arrived.
    waitingForBundle_ = true;
    Show(rootGo.get(), false);
    return;
  }
  // Setup also runs while the button is in view. The enter clip is then moved straight to its
  // entered pose instead of replaying: a clip of length 2 starts at 0.5, one of length 0.5 is
  // capped at 1. The logo likewise changes without a fade.
  if (rootGo && rootGo->activeSelf()) {
    if (anim && anim->Play("BadgeEnter")) {
      if (engine::AnimationState* enter = anim->GetState("BadgeEnter"); enter != nullptr && enter->length() > 0)
        enter->SetNormalizedTime(std::min(1.0f, kEnteredPose / enter->length()));
    }
    if (hooks().mainPageLogo) hooks().mainPageLogo(false, false);
  } else {
    Show(rootGo.get(), true);
    if (anim) anim->Play("BadgeEnter");
    if (hooks().mainPageLogo) hooks().mainPageLogo(false, true);
  }

  // The season's own title key wins; without one the general key is used.
  const std::string titleKey = bundle->GetLocalizationById("battle_pass_title").value_or("battle_pass_title");
  if (tfTitle) tfTitle->SetText(UIDynamic::LocalizedText(titleKey));
  if (tfClaim) tfClaim->SetText(UIDynamic::LocalizedText("battle_pass_claim_reward"));
  if (imgBarBg && bundle->MainBtnBgImage) imgBarBg->SetSprite(bundle->MainBtnBgImage);
  if (barSwitcher) barSwitcher->InitActiveBar(bundle);
  if (timer) timer->SetRemainigTime(season->GetElapsedTimer(), "");
  const engine::Color outlineColor = bundle->MenuBarDescriptionTextOutlineColor;
  if (titleOutline) titleOutline->effectColor = outlineColor;
  if (timerOutline) timerOutline->effectColor = outlineColor;
  const State state = season->State;
  Show(comingSoonGO.get(), state == State::COMINGSOON);

  // The claim badge comes before everything else once the season has started. With nothing to
  // claim, a running, uncompleted season shows the bar, while an extended or completed one shows
  // the ended text. Extended with 2 claimable prizes therefore shows the badge alone, and with 0
  // the ended text alone.
  const int32_t claimable = season->HowManyClaimablesPrizes();
  const bool completed = season->SeasonCompleted();
  bool claim = false;
  auto showEnded = [&](bool shown) {
    Show(endedGO.get(), shown);
    if (shown && tfEnded) tfEnded->SetText(UIDynamic::LocalizedText("battle_pass_season_ends_without_claim"));
    if (tfEndedOutline) tfEndedOutline->effectColor = outlineColor;
  };
  if (state == State::COMINGSOON) {
    if (comingSoonTimer) comingSoonTimer->SetRemainigTime(season->GetComingSoonTimer(), "");
    if (startsInOutline) startsInOutline->effectColor = outlineColor;
    if (comingSoonTimerOutline) comingSoonTimerOutline->effectColor = outlineColor;
  } else if (state == State::ACTIVE && !completed) {
    showEnded(false);
    claim = claimable > 0;
  } else {
    showEnded(claimable == 0);
    claim = claimable > 0;
  }
  // The background gives way to the claim badge but stays behind the bar, the ended text and the
  // count-down.
  if (imgBarBg) imgBarBg->gameObject()->SetActive(!claim);
  Show(claimGO.get(), claim);
  Show(barGO.get(), !claim && state == State::ACTIVE && !completed);
}

void UISeasonMainButton::Signal_OnButtonRelease() {
  const CorvellSeasonPassManager* season = manager.get();
  // An announced season shows the button but does not open the page; an extended one still does,
  // so that prizes can be claimed.
  if (season == nullptr || (season->State != State::ACTIVE && season->State != State::EXTENDED)) return;
  if (!UIRoot::IsInputValid() || !UIRoot::InputsEnabled()) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", 1.0f, false);
  UIManager::GoToPage("UISeasonMenu");
  if (GameManager* game = GameManager::Instance()) game->OnChangingToPage("UISeasonMenu", false);
}

void UISeasonMainButton::OnChangeLanguage() {
  if (timer) timer->Refresh();
  if (comingSoonTimer) comingSoonTimer->Refresh();
}

void UISeasonMainButton::OnSeasonRamDataLoaded(const std::string&, std::shared_ptr<RYSeasonPass::SeasonBundleData>) {
  // Deregistered before Setup, because Setup asks for the bundle again and may register anew. The
  // arguments are ignored: Setup fetches what it needs from the manager.
  if (manager) manager->DeregisterListener(this);
  waitingForBundle_ = false;
  Setup();
}
