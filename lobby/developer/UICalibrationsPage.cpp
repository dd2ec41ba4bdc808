/*
 * Connects a page of sliders and toggles to tuning values, the power bar, the server choice and
 * the backboard's bounciness. Awake remembers the starting turn logic and subscribes to the page's
 * enter event, and OnEnter then fills the controls from the current state. After that, handlers
 * reached by name through the message table read a control, store or apply its value and rewrite
 * its label. Controls are set without notification, so filling or resetting the page does not run
 * the handlers. Most references may be unset, and the small helpers at the top absorb that.
 */
#include "lobby/developer/UICalibrationsPage.h"

#include <utility>

#include <fmt/format.h>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "lobby/developer/DeveloperBuild.h"
#include "net/ServerConnection.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/shell/UIManager.h"
#include "ui/shell/UIPage.h"

namespace {

// Accepts null, so callers can pass the result of a get() or a child search unchecked.
void Show(engine::ui::Text* text, const std::string& value) {
  if (text != nullptr) text->SetText(value);
}

// Used for the labels that follow a slider: 0.5 reads "0.50". Only the text is rounded, while
// stored values keep full precision.
std::string TwoDecimals(float v) { return fmt::format("{:.2f}", v); }
// Shortest form, used for the defaults after a reset: 0.5 reads "0.5".
std::string DefaultForm(float v) { return fmt::format("{}", v); }

// An unset slider reads as 0, so its label shows "0.00".
float ValueOf(const engine::Ref<engine::ui::Slider>& slider) { return slider ? slider->value() : 0.0f; }
// Does not notify, so a caller that needs the label or the stored value updated must do that
// itself.
void SetValue(const engine::Ref<engine::ui::Slider>& slider, float v) {
  if (slider) slider->SetValueWithoutNotify(v);
}

// Looks the collider up by object name and returns null if the object or its collider is missing.
// The material is the shared one, so a new bounciness reaches whatever else uses that material.
std::shared_ptr<engine::PhysicMaterial> FindBackboard() {
  engine::GameObject* go = engine::GameObject::Find("backboard_collider");
  if (go == nullptr) return nullptr;
  auto* collider = go->GetComponent<engine::Collider>();
  return collider == nullptr ? nullptr : collider->sharedMaterial();
}

}  // namespace

// Plays the click sound if an audio manager exists; the button and toggle handlers call it first,
// the slider handlers do not.
void UICalibrationsPage::Click() {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
}

void UICalibrationsPage::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("trailCheck", trailCheck);
  v.Field("gaussianCheck", gaussianCheck);
  v.Field("powerBarCheck", powerBarCheck);
  v.Field("remoteServerCheck", remoteServerCheck);
  v.Field("debugRTTCheck", debugRTTCheck);
  v.Field("alternatePalyers", alternatePalyers);
  v.Field("dpiSlider", dpiSlider);
  v.Field("blockSlider", blockSlider);
  v.Field("blockSlider2", blockSlider2);
  v.Field("attackerAnimSpeedSlider", attackerAnimSpeedSlider);
  v.Field("defenderAnimSpeedSlider", defenderAnimSpeedSlider);
  v.Field("powerAccuracySlider", powerAccuracySlider);
  v.Field("lateralDirectionSlider", lateralDirectionSlider);
  v.Field("directionAccuracySlider", directionAccuracySlider);
  v.Field("backboardRestitutionSlider", backboardRestitutionSlider);
  v.Field("gaussianStrengthSlider", gaussianStrengthSlider);
  v.Field("tfDpiValue", tfDpiValue);
  v.Field("tfBlockValue", tfBlockValue);
  v.Field("tfBlockValue2", tfBlockValue2);
  v.Field("tfAttackerAnimSpeedValue", tfAttackerAnimSpeedValue);
  v.Field("tfDefenderAnimSpeedValue", tfDefenderAnimSpeedValue);
  v.Field("tfPowerAccuracyValue", tfPowerAccuracyValue);
  v.Field("tfDirectionAccuracyValue", tfDirectionAccuracyValue);
  v.Field("tfLateralDirectionValue", tfLateralDirectionValue);
  v.Field("tfBackboardValue", tfBackboardValue);
  v.Field("tfGaussianStrengthValue", tfGaussianStrengthValue);
  v.Field("startGaussianStrength", startGaussianStrength);
  v.Field("powerBar", powerBar);
}

const engine::MessageTable& UICalibrationsPage::Messages() const {
  // Built once, on top of the base class's table. Handlers are looked up by these strings, so
  // renaming a method must either leave its string alone or change the callers' name with it.
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_BtBackRelease", &UICalibrationsPage::Signal_BtBackRelease),
       engine::Message("Signal_PowerBarCheckRelease", &UICalibrationsPage::Signal_PowerBarCheckRelease),
       engine::Message("Signal_UseRemoteServerRelease", &UICalibrationsPage::Signal_UseRemoteServerRelease),
       engine::Message("DpiMultiplierChange", &UICalibrationsPage::DpiMultiplierChange),
       engine::Message("Signal_OnBlockSliderChange", &UICalibrationsPage::Signal_OnBlockSliderChange),
       engine::Message("Signal_OnBlockSlider2Change", &UICalibrationsPage::Signal_OnBlockSlider2Change),
       engine::Message("Signal_OnBackboardRestitutionChange", &UICalibrationsPage::Signal_OnBackboardRestitutionChange),
       engine::Message("Signal_OnBtResetRelease", &UICalibrationsPage::Signal_OnBtResetRelease),
       engine::Message("Signal_OnAtkAnimSpeedSliderChange", &UICalibrationsPage::Signal_OnAtkAnimSpeedSliderChange),
       engine::Message("Signal_OnDefAnimSpeedSliderChange", &UICalibrationsPage::Signal_OnDefAnimSpeedSliderChange),
       engine::Message("Signal_OnPowerAccuracyChange", &UICalibrationsPage::Signal_OnPowerAccuracyChange),
       engine::Message("Signal_OnDirectionAccuracyChange", &UICalibrationsPage::Signal_OnDirectionAccuracyChange),
       engine::Message("Signal_OnLateralStrengthChange", &UICalibrationsPage::Signal_OnLateralStrengthChange),
       engine::Message("Signal_OnGaussianStrengthChange", &UICalibrationsPage::Signal_OnGaussianStrengthChange),
       engine::Message("Signal_TrailCheckRelease", &UICalibrationsPage::Signal_TrailCheckRelease),
       engine::Message("Signal_GaussianCheckRelease", &UICalibrationsPage::Signal_GaussianCheckRelease),
       engine::Message("Signal_AlternatePlayersRelease", &UICalibrationsPage::Signal_AlternatePlayersRelease),
       engine::Message("Signal_UseDebugRTTRelease", &UICalibrationsPage::Signal_UseDebugRTTRelease)});
  return table;
}

void UICalibrationsPage::Awake() {
  if (!Development::toolsEnabled) {
    engine::Destroy(gameObject());
    return;
  }
  // May find nothing this early; OnEnter tries again while the material is still null.
  if (!backboardMaterial) backboardMaterial = FindBackboard();
  const TurnManager* turns = TurnManager::Instance();
  // Remembered for the reset button, which goes back to Alternate only if the game was in that
  // mode here. Without a turn manager it is false.
  startTurnAlternate = turns != nullptr && turns->turnSwapLogic == TurnManager::TurnSwapLogic::Alternate;
  // Gives OnEnter a valid value to apply before the restitution slider has ever been moved.
  lastBackboardBouncinessValue = backboardDefaultValue;
  if (alternatePalyers) alternatePalyers->gameObject()->SetActive(false);
  // The page's entering fills it.
  if (UIPage* page = GetComponent<UIPage>()) {
    page_ = page;
    // The lambda captures this, so the page and token are kept for OnDestroy to unsubscribe;
    // otherwise the page could call into a destroyed component.
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { OnEnter(entered); });
  }
}

void UICalibrationsPage::OnDestroy() {
  // Nothing to undo if the page is gone or Awake never subscribed.
  if (UIPage* page = page_.get()) page->onEnter.Unsubscribe(enterToken_);
}

void UICalibrationsPage::WriteLabels() {
  // Paths are relative to this page's transform and must match the scene's object names letter for
  // letter; an entry whose child is not found is skipped.
  static constexpr std::pair<const char*, const char*> kLabels[] = {
      {"Sliders/PowerSlider/tfDescription", "POWER ACCURACY"},
      {"Sliders/DirectionSlider/tfDescription", "DIRECTION ACCURACY"},
      {"Sliders/LateralDirectionSlider/tfDescription", "LATERAL DIRECTION STRENGTH"},
      {"Sliders/BackoardRestitutionSlider/tfDescription", "BACKBOARD RESTITUTION (PRACTICE MODE)"},
      {"Sliders/GaussianStrengthSlider/tfDescription", "GAUSSIAN STRENGTH"},
      {"TrailCheck", "TRAIL ACTIVE"},
      {"GaussianCheck", "USE GAUSSIAN"},
      {"PowerBarCheck", "SHOW POWER BAR"},
      {"ServerCheck", "USE REMOTE SERVER"}};
  for (const auto& [path, label] : kLabels)
    if (engine::Transform* child = transform()->Find(path))
      Show(child->gameObject()->GetComponentInChildren<engine::ui::Text>(), label);
  // Awake deactivates this toggle, so its label is written only if something has switched it on
  // again.
  if (alternatePalyers && alternatePalyers->isActiveAndEnabled())
    if (engine::Transform* child = transform()->Find("TurnCheck"))
      Show(child->gameObject()->GetComponentInChildren<engine::ui::Text>(), "Alternate Players");
}

void UICalibrationsPage::OnEnter(UIPage* /*page*/) {
  if (!backboardMaterial) backboardMaterial = FindBackboard();
  WriteLabels();
  const TurnManager* turns = TurnManager::Instance();
  // The tuned bounciness applies only in OnlyPlayer mode; the other modes get the default. If the
  // slider was last set to 0.7, entering in OnlyPlayer restores 0.7, while entering in Alternate
  // applies backboardDefaultValue and leaves the remembered 0.7 untouched.
  if (backboardMaterial && turns != nullptr)
    backboardMaterial->bounciness = turns->turnSwapLogic == TurnManager::TurnSwapLogic::OnlyPlayer
                                        ? lastBackboardBouncinessValue
                                        : backboardDefaultValue;
  // The toggles are set from the actual state of the bar and the connection, not from what they
  // last showed, since either may have changed while the page was closed.
  if (powerBarCheck && powerBar) powerBarCheck->SetIsOnWithoutNotify(powerBar->activeSelf());
  if (const ServerConnection* connection = ServerConnection::Instance(); connection != nullptr && remoteServerCheck)
    remoteServerCheck->SetIsOnWithoutNotify(connection->CurrentServerData().category ==
                                            ServerData::ServerCategory::Development);
  // Stored values go into the sliders before the labels are read back from them, so the order
  // matters: reversed, the labels would show the sliders' old positions.
  SetValue(dpiSlider, DpiMultiplier);
  SetValue(blockSlider, BlockWindowMin);
  SetValue(blockSlider2, BlockWindowMax);
  Show(tfDpiValue.get(), TwoDecimals(ValueOf(dpiSlider)));
  Show(tfBlockValue.get(), TwoDecimals(ValueOf(blockSlider)));
  Show(tfBlockValue2.get(), TwoDecimals(ValueOf(blockSlider2)));
  Show(tfAttackerAnimSpeedValue.get(), TwoDecimals(ValueOf(attackerAnimSpeedSlider)));
  Show(tfDefenderAnimSpeedValue.get(), TwoDecimals(ValueOf(defenderAnimSpeedSlider)));
  if (alternatePalyers && turns != nullptr)
    alternatePalyers->SetIsOnWithoutNotify(turns->turnSwapLogic == TurnManager::TurnSwapLogic::Alternate);
  ShowTuningValues();
  Show(tfBackboardValue.get(), TwoDecimals(ValueOf(backboardRestitutionSlider)));
}

// Reads the three sliders and rewrites their labels without moving a slider or storing a value.
// OnEnter and the reset share it.
void UICalibrationsPage::ShowTuningValues() {
  Show(tfPowerAccuracyValue.get(), TwoDecimals(ValueOf(powerAccuracySlider)));
  Show(tfDirectionAccuracyValue.get(), TwoDecimals(ValueOf(directionAccuracySlider)));
  Show(tfLateralDirectionValue.get(), TwoDecimals(ValueOf(lateralDirectionSlider)));
}

// This handler and the next four only refresh a label; the slider itself holds the value.
void UICalibrationsPage::Signal_OnAtkAnimSpeedSliderChange() {
  Show(tfAttackerAnimSpeedValue.get(), TwoDecimals(ValueOf(attackerAnimSpeedSlider)));
}
void UICalibrationsPage::Signal_OnDefAnimSpeedSliderChange() {
  Show(tfDefenderAnimSpeedValue.get(), TwoDecimals(ValueOf(defenderAnimSpeedSlider)));
}
void UICalibrationsPage::Signal_OnPowerAccuracyChange() {
  Show(tfPowerAccuracyValue.get(), TwoDecimals(ValueOf(powerAccuracySlider)));
}
void UICalibrationsPage::Signal_OnDirectionAccuracyChange() {
  Show(tfDirectionAccuracyValue.get(), TwoDecimals(ValueOf(directionAccuracySlider)));
}
void UICalibrationsPage::Signal_OnLateralStrengthChange() {
  Show(tfLateralDirectionValue.get(), TwoDecimals(ValueOf(lateralDirectionSlider)));
}
void UICalibrationsPage::Signal_OnGaussianStrengthChange() {
  // Shows the normalised position rather than the raw value, and leaves the label alone if there
  // is no slider.
  if (engine::ui::Slider* slider = gaussianStrengthSlider.get())
    Show(tfGaussianStrengthValue.get(), TwoDecimals(slider->normalizedValue()));
}

// Turns the toggle into a turn logic. The result is Alternate or Together, never OnlyPlayer, and
// an unset toggle counts as off.
TurnManager::TurnSwapLogic UICalibrationsPage::GetTurnLogicCalibration() const {
  return alternatePalyers && alternatePalyers->isOn() ? TurnManager::TurnSwapLogic::Alternate
                                                      : TurnManager::TurnSwapLogic::Together;
}

void UICalibrationsPage::Signal_BtBackRelease() {
  Click();
  UIManager::GoToPage("StartPage");
}

void UICalibrationsPage::Signal_PowerBarCheckRelease() {
  Click();
  if (powerBar && powerBarCheck) powerBar->SetActive(powerBarCheck->isOn());
}

void UICalibrationsPage::Signal_UseRemoteServerRelease() {
  Click();
  ServerConnection* connection = ServerConnection::Instance();
  if (connection == nullptr) return;
  // Decides from the connection's current category, not from the toggle: Local switches to
  // Development, and any other category switches to Local.
  const bool local = connection->CurrentServerData().category == ServerData::ServerCategory::Local;
  connection->ChangeHost(local ? ServerData::ServerCategory::Development : ServerData::ServerCategory::Local);
}

// Stores the slider's value in DpiMultiplier, which OnEnter later puts back into the slider, so
// the setting survives leaving the page. The two block window handlers below work the same way.
void UICalibrationsPage::DpiMultiplierChange() {
  DpiMultiplier = ValueOf(dpiSlider);
  Show(tfDpiValue.get(), TwoDecimals(DpiMultiplier));
}

void UICalibrationsPage::Signal_OnBlockSliderChange() {
  BlockWindowMin = ValueOf(blockSlider);
  Show(tfBlockValue.get(), TwoDecimals(BlockWindowMin));
}

void UICalibrationsPage::Signal_OnBlockSlider2Change() {
  BlockWindowMax = ValueOf(blockSlider2);
  Show(tfBlockValue2.get(), TwoDecimals(BlockWindowMax));
}

void UICalibrationsPage::Signal_OnBackboardRestitutionChange() {
  const float v = ValueOf(backboardRestitutionSlider);
  if (backboardMaterial) backboardMaterial->bounciness = v;
  // Remembered even without a material, so a later OnEnter that finds one can still apply it in
  // OnlyPlayer mode.
  lastBackboardBouncinessValue = v;
  Show(tfBackboardValue.get(), TwoDecimals(v));
}

// Puts back the power bar, turn logic, block window, DPI multiplier, backboard and Gaussian
// strength. Values are assigned first, then copied to sliders and labels by hand, because the
// silent setters trigger no handler.
void UICalibrationsPage::Signal_OnBtResetRelease() {
  Click();
  if (powerBar) powerBar->SetActive(true);
  if (powerBarCheck) powerBarCheck->SetIsOnWithoutNotify(true);
  if (TurnManager* turns = TurnManager::Instance())
    turns->turnSwapLogic = startTurnAlternate ? TurnManager::TurnSwapLogic::Alternate : TurnManager::TurnSwapLogic::Together;
  BlockWindowMin = DEFAULT_BLOCK_WINDOW_MIN;
  BlockWindowMax = DEFAULT_BLOCK_WINDOW_MAX;
  DpiMultiplier = DEFAULT_DPI_MULTIPLIER;
  SetValue(blockSlider, BlockWindowMin);
  SetValue(blockSlider2, BlockWindowMax);
  SetValue(dpiSlider, DpiMultiplier);
  Show(tfBlockValue.get(), DefaultForm(BlockWindowMin));
  Show(tfBlockValue2.get(), DefaultForm(BlockWindowMax));
  Show(tfDpiValue.get(), DefaultForm(DpiMultiplier));
  ShowTuningValues();
  if (backboardMaterial) backboardMaterial->bounciness = backboardDefaultValue;
  SetValue(backboardRestitutionSlider, backboardDefaultValue);
  // Without this, the next OnEnter in OnlyPlayer mode would bring the old tuned bounciness back.
  lastBackboardBouncinessValue = backboardDefaultValue;
  Show(tfBackboardValue.get(), TwoDecimals(ValueOf(backboardRestitutionSlider)));
  SetValue(gaussianStrengthSlider, startGaussianStrength);
  // Called directly because the silent set above does not fire it, and the label needs the
  // slider's new normalised value.
  Signal_OnGaussianStrengthChange();
}

ENGINE_REGISTER_TYPE(UICalibrationsPage, engine::Component);
