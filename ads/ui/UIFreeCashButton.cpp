/*
 * Keeps the free-cash button in step with the connection, the bonus and the number of open panels.
 * Update gathers these into a Status and hands it to Refresh, which redraws through SetupGfx only
 * on a change or when forceUpdateStatus asks for it, and then sets the bounce pace. Button state
 * signals switch the rays and the bounce, and a release opens the popup.
 */
#include "ads/ui/UIFreeCashButton.h"

#include "controller/GameManager.h"
#include "controller/TutorialManager.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "net/ServerConnection.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIPanel.h"
#include "ui/widgets/AnimationExtensions.h"
#include "ui/widgets/UIPlayAnimWithFrequence.h"

ENGINE_REGISTER_TYPE(UIFreeCashButton, engine::Component);

namespace {

// Gives null when the path or its text component is missing; Show accepts that, so a button may
// lack some of the labels.
engine::ui::Text* ChildText(const engine::GameObject* root, const char* path) {
  const engine::Transform* child = root->transform()->Find(path);
  return child != nullptr ? child->gameObject()->GetComponent<engine::ui::Text>() : nullptr;
}

void Show(engine::ui::Text* label, bool shown) {
  if (label != nullptr) label->gameObject()->SetActive(shown);
}

// Any one of these three states is enough to block the button's release.
bool InTimedBagsTutorial() {
  return TutorialManager::IsInState("BeforeTimedBagsTutorial") || TutorialManager::IsInState("TimedBagsTutorial") ||
         TutorialManager::IsInState("OpenTimedBagsTutorial");
}

}  // namespace

UIFreeCashButton::Status UIFreeCashButton::ReadStatus() {
  Status status;
  const ServerConnection* connection = ServerConnection::Instance();
  status.connecting = connection != nullptr && connection->CurrentState() == ClientState::Connecting;
  const PlayerData* player = PlayerData::Instance();
  const GameManager* game = GameManager::Instance();
  const bool guest = player != nullptr && player->loginData.realm == PlayerData::Realm::Guest;
  // A guest counts even when the free coins are not due.
  status.freeCoinsOrGuest = (game != nullptr && game->IsFreeCoinsBonusReady(false)) || guest;
  const bool online = connection != nullptr && connection->IsConnected() && !(player != nullptr && player->loginData.offlineMode);
  // An offline guest has freeCoinsOrGuest true but ready false, so the labels stay hidden.
  status.ready = online && status.freeCoinsOrGuest;
  status.openPanels = static_cast<int32_t>(UIRoot::GetActivePanelList().size());
  return status;
}

void UIFreeCashButton::Awake() {
  tfCollectNormal = ChildText(gameObject(), "normal/tfCollect");
  tfCollectOver = ChildText(gameObject(), "over/tfCollect");
  tfCollectDisabled = ChildText(gameObject(), "disabled/tfCollect");
  playAnimWithFrequence = GetComponent<UIPlayAnimWithFrequence>();
}

void UIFreeCashButton::OnEnable() {
  AnimationExtensions::Reset(anim.get());
  // Makes the next Refresh redraw even if the status equals the one remembered from before the
  // button was disabled.
  forceUpdateStatus = true;
}

void UIFreeCashButton::Setup(engine::GameObject* /*parent*/) {
  // The page's own object is not kept: the panel the button sits on comes
  // from the scene data. Showing the page asks for a fresh look.
  forceUpdateStatus = true;
}

void UIFreeCashButton::Update() { Refresh(ReadStatus()); }

void UIFreeCashButton::Refresh(const Status& status) {
  // While connecting, the last look is kept and a pending forceUpdateStatus waits for the first
  // frame after it.
  if (status.connecting) return;
  // The panel count matters even when the bonus does not change, because SetupGfx decides from it
  // whether the animation may run.
  if (status.openPanels != activePanelsCount) {
    activePanelsCount = status.openPanels;
    isBonusReady = status.ready;
    forceUpdateStatus = false;
    SetupGfx();
  } else if (forceUpdateStatus || status.ready != isBonusReady) {
    isBonusReady = status.ready;
    forceUpdateStatus = false;
    SetupGfx();
  }

  UIPlayAnimWithFrequence* bounce = playAnimWithFrequence.get();
  if (bounce == nullptr) return;
  const bool fast = isBonusReady && status.freeCoinsOrGuest;
  // The current pace is read back from the widget instead of a separate flag. The exact float
  // comparison works because the fast value is assigned from this same constant. A widget that
  // starts with any other value counts as slow and keeps its own timings until a bonus is ready.
  const bool isFast = bounce->firstTimeFreqMin == bounceAnimHighFreqFirstTime;
  // Unchanged pace ends here, so the widget is not given its timings anew each frame.
  if (fast == isFast) return;
  const float first = fast ? bounceAnimHighFreqFirstTime : bounceAnimLowFreqFirstTime;
  const float later = fast ? bounceAnimHighFreq : bounceAnimLowFreq;
  // Minimum and maximum get the same value, which leaves no spread: 4 seconds to the first bounce
  // and 10 between later ones when fast, 15 and 25 when slow.
  bounce->firstTimeFreqMin = bounce->firstTimeFreqMax = first;
  bounce->timeFreqMin = bounce->timeFreqMax = later;
  // Called after all four fields are written, so the widget sees a complete set.
  bounce->OnSetTimeFreqValues();
}

// Reads only the remembered isBonusReady and activePanelsCount, so Refresh must store both before
// calling it. The three labels follow the bonus, whichever state the button is in.
void UIFreeCashButton::SetupGfx() {
  Show(tfCollectNormal.get(), isBonusReady);
  Show(tfCollectOver.get(), isBonusReady);
  Show(tfCollectDisabled.get(), isBonusReady);
  engine::Animation* animation = anim.get();
  if (animation == nullptr) return;
  AnimationExtensions::Reset(animation);
  // On its own panel the button may keep moving; over anything else it rests.
  const engine::GameObject* parent = parentUiElement.get();
  // With a bonus ready and one panel open, a button whose parent carries a UIPanel keeps moving; a
  // second open panel stops it. A button without a parentUiElement moves whatever the count.
  const bool ownPanelOnly = activePanelsCount == 1 && parent != nullptr && parent->GetComponent<UIPanel>() != nullptr;
  animation->SetEnabled(isBonusReady && (activePanelsCount == 0 || parent == nullptr || ownPanelOnly));
}

// Rays and bounce switch together. Refresh still updates the timings of a disabled bounce, so it
// has the right pace when enabled again.
void UIFreeCashButton::ShowRays(bool shown) {
  if (engine::GameObject* rays = raysRoot.get()) rays->SetActive(shown);
  if (UIPlayAnimWithFrequence* bounce = playAnimWithFrequence.get()) bounce->SetEnabled(shown);
}

void UIFreeCashButton::Signal_onNormal(engine::Object* /*buttonStateSwapper*/) { ShowRays(true); }
void UIFreeCashButton::Signal_onOver(engine::Object* /*buttonStateSwapper*/) { ShowRays(true); }
void UIFreeCashButton::Signal_onDisabled(engine::Object* /*buttonStateSwapper*/) { ShowRays(false); }

void UIFreeCashButton::Signal_OnFreeCoinsRelease() {
  // A blocked release ends before the click sound. Bonus readiness is not checked, so the popup
  // opens with or without one.
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid() || InTimedBagsTutorial()) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  UIRoot::ShowFreeCashPopup(false);
}

// The collect labels and the bounce widget are absent here because Awake looks them up.
void UIFreeCashButton::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("button", button);
  v.Field("raysRoot", raysRoot);
  v.Field("anim", anim);
  v.Field("tfLabel", tfLabel);
  v.Field("parentUiElement", parentUiElement);
}

const engine::MessageTable& UIFreeCashButton::Messages() const {
  // Built once on the first call and shared by all buttons, with the base class's messages
  // included. Each string is the name its method is listed under, so renaming a method leaves the
  // message name as it was.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_onNormal", &UIFreeCashButton::Signal_onNormal),
       engine::Message("Signal_onOver", &UIFreeCashButton::Signal_onOver),
       engine::Message("Signal_onDisabled", &UIFreeCashButton::Signal_onDisabled),
       engine::Message("Signal_OnFreeCoinsRelease", &UIFreeCashButton::Signal_OnFreeCoinsRelease),
       engine::Message("SetupGfx", &UIFreeCashButton::SetupGfx)});
  return table;
}
