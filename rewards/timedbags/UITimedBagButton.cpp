/*
 * Drives one button from two sources, the timed bag slots and the free coins bonus. Setup reads
 * both managers, picks label, colour and icons, and caches three flags; UpdateText then runs each
 * frame on those flags alone and only refreshes the countdown. A change in the slots therefore
 * shows only after another Setup. A press acts on the bag manager's current state, not on the
 * cached flags.
 */
#include "rewards/timedbags/UITimedBagButton.h"

#include <memory>
#include <string>

#include "config/records/TimedBagData.h"
#include "controller/GameManager.h"
#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "presentation/audio/GameAudioManager.h"
#include "rewards/TimedBag.h"
#include "rewards/TimedBagManager.h"
#include "rewards/timedbags/UITimedBagsBar.h"
#include "ui/UIRoot.h"
#include "ui/shell/LocalizedText.h"
#include "ui/shell/UIData.h"
#include "ui/widgets/UIPlayAnimWithFrequence.h"

ENGINE_REGISTER_TYPE(UITimedBagButton, engine::Component);

namespace {

using State = TimedBag::TimedBagState;
using Category = BagData::BagCategory;

// The comma expression registers the callback while this constant is initialised. The flag is
// static and would otherwise outlive an engine reset, still holding the other buttons back.
const bool kPressedResets = (engine::OnEngineReset([] { UITimedBagButton::pressed = false; }), true);

constexpr engine::Color32 kReadyColour{0, 255, 65, 255};
constexpr engine::Color32 kUnlockingColour{242, 60, 60, 255};
constexpr engine::Color32 kBonusColour{64, 255, 95, 255};
constexpr engine::Color32 kBonusWaitColour{45, 150, 240, 255};
constexpr engine::Color32 kLockedColour{184, 255, 255, 255};

void Paint(const engine::Ref<engine::ui::Image>& image, engine::Color32 colour) {
  if (image) image->SetColor(engine::Color(colour));
}

void ShowImage(const engine::Ref<engine::ui::Image>& image, bool shown) {
  if (image) image->gameObject()->SetActive(shown);
}

void Label(const engine::Ref<engine::ui::Text>& text, const std::string& literal) {
  if (text) text->SetText(literal);
}

// The highest category among the bags (only the ready ones when asked), starting from the common timed bag.
Category HighestCategory(const TimedBagManager& bags, bool readyOnly) {
  Category best = Category::timedCommon;
  for (const auto& bag : bags.BagsSlots) {
    // Empty slots and bags without a data record are skipped, so they can never decide the icon.
    if (!bag || !bag->data || (readyOnly && bag->state != State::Ready)) continue;
    // Categories are ranked by their numeric enum value, so the order of the enum decides which
    // icon wins.
    if (static_cast<int32_t>(bag->data->Category) > static_cast<int32_t>(best)) best = bag->data->Category;
  }
  return best;
}

void ShowBagIcon(const engine::Ref<engine::ui::Image>& icon, Category category) {
  if (!icon) return;
  // Without UIData the icon keeps the sprite it already has.
  if (UIData* data = UIData::Get()) icon->SetSprite(data->GetBagSprite(category));
}

}  // namespace

void UITimedBagButton::Fields(engine::FieldVisitor& v) {
  (void)kPressedResets;
  v.Field("button", button);
  v.Field("bg", bg);
  v.Field("bagIcon", bagIcon);
  v.Field("currencyIconBig", currencyIconBig);
  v.Field("currencyIconSmall", currencyIconSmall);
}

// The table is built on the first call and then shared by every button; it extends the base
// class's messages.
const engine::MessageTable& UITimedBagButton::Messages() const {
  static const engine::MessageTable table(
      engine::MonoBehaviour::Messages(),
      {engine::Message("Signal_onNormal", &UITimedBagButton::Signal_onNormal),
       engine::Message("Signal_onOver", &UITimedBagButton::Signal_onOver),
       engine::Message("Signal_onDisabled", &UITimedBagButton::Signal_onDisabled),
       engine::Message("Signal_OnTimedBagsRelease", &UITimedBagButton::Signal_OnTimedBagsRelease)});
  return table;
}

void UITimedBagButton::Awake() {
  // The label is looked up by child name and is not among the visited fields. Setup and UpdateText
  // write to it, so it has to be found before they run; if the child is absent, Label skips the
  // text.
  if (engine::Transform* label = transform()->Find("tfLabel")) tfLabel = label->gameObject()->GetComponent<engine::ui::Text>();
  playAnimWithFrequence = GetComponent<UIPlayAnimWithFrequence>();
}

void UITimedBagButton::OnEnable() { Setup(); }

void UITimedBagButton::Update() { UpdateText(); }

// The cases are tried by priority: a ready bag, then one being unlocked, then no bags at all, and
// last bags that all wait to be started. Without a bag manager the button keeps its previous look.
void UITimedBagButton::Setup() {
  TimedBagManager* bags = TimedBagManager::Instance();
  const GameManager* game = GameManager::Instance();
  if (bags == nullptr) return;
  isBonusReady = game != nullptr && game->IsFreeCoinsBonusReady(false);
  thereAreBags = bags->FullSlotsNumber() > 0;
  // The large coin stands for the bonus alone. With two bags and the bonus ready, the bag icon
  // shows with the small coin beside it and the large coin is hidden.
  ShowImage(currencyIconBig, !thereAreBags);
  ShowImage(currencyIconSmall, thereAreBags && isBonusReady);
  ShowImage(bagIcon, thereAreBags);
  thereAreBagsReady = bags->IsThereBagReady();
  if (thereAreBagsReady) {
    Label(tfLabel, UIDynamic::LocalizedText("timed_bag_ready"));
    Paint(bg, kReadyColour);
    // Only ready bags compete here, so a ready bag of a lower category is shown even when a higher
    // one is still locked.
    ShowBagIcon(bagIcon, HighestCategory(*bags, true));
  } else if (bags->IsThereBagOpening()) {
    Label(tfLabel, UIRoot::SecondsToTimeString(bags->CurrentBagTimer));
    Paint(bg, kUnlockingColour);
    const auto opening = bags->getCurrentOpeningBag();
    if (opening && opening->data) ShowBagIcon(bagIcon, opening->data->Category);
  } else if (!thereAreBags) {
    if (isBonusReady) {
      Label(tfLabel, UIDynamic::LocalizedText("menu_collect_now"));
      Paint(bg, kBonusColour);
    } else {
      Label(tfLabel, UIRoot::SecondsToTimeString(bags->CurrentBagTimer));
      Paint(bg, kBonusWaitColour);
    }
  } else {
    Paint(bg, kLockedColour);
    Label(tfLabel, UIDynamic::LocalizedText("timed_bag_unlock"));
    // Nothing is ready or unlocking, so the best bag of all slots is shown.
    ShowBagIcon(bagIcon, HighestCategory(*bags, false));
  }
}

void UITimedBagButton::UpdateText() {
  const TimedBagManager* bags = TimedBagManager::Instance();
  if (bags == nullptr) return;
  if (thereAreBags) {
    // The ready label is fixed text, and a countdown written here would replace it.
    if (thereAreBagsReady) return;
    // At zero or below, the last text stays until Setup chooses a new state.
    if (bags->CurrentBagTimer > 0) Label(tfLabel, UIRoot::SecondsToTimeString(bags->CurrentBagTimer));
    return;
  }
  if (isBonusReady) return;
  const GameManager* game = GameManager::Instance();
  const float left = game != nullptr ? game->TimeToNextFreeCoinsBonus() : 0.0f;
  Label(tfLabel, UIRoot::SecondsToTimeString(left));
  // The bonus has come due between two Setup calls. The time just written is replaced by the
  // collect label, and setting the flag ends the countdown, so this switch happens once.
  if (left <= 0) {
    Label(tfLabel, UIDynamic::LocalizedText("menu_collect_now"));
    Paint(bg, kBonusColour);
    isBonusReady = true;
  }
}

void UITimedBagButton::Signal_onNormal() {
  if (playAnimWithFrequence) playAnimWithFrequence->SetEnabled(true);
}

void UITimedBagButton::Signal_onOver() {
  if (playAnimWithFrequence) playAnimWithFrequence->SetEnabled(true);
}

void UITimedBagButton::Signal_onDisabled() {
  // Only the disabled state stops the periodic animation; normal and over both turn it back on.
  if (playAnimWithFrequence) playAnimWithFrequence->SetEnabled(false);
}

// A ready bag opens on the bag page as its own category and slot; an
// unlocking one is not opened unpaid but shows its panel, which offers the
// price (or the shop's cash area). Only the way to the bag page holds the
// other buttons back: the main page lets go of them when it hides, and a
// press that leaves it up would keep them back for as long as it stays.
void UITimedBagButton::Signal_OnTimedBagsRelease() {
  if (!UIRoot::InputsEnabled() || !UIRoot::IsInputValid()) return;
  const auto& exiting = UITimedBagsBar::hooks().mainPageExiting;
  // An unset hook counts as a page that is not leaving, so the press goes through.
  if (exiting && exiting()) return;
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  TimedBagManager* bags = TimedBagManager::Instance();
  if (bags == nullptr) return;
  if (bags->IsThereBagReady()) {
    pressed = true;
    // openBag takes no argument, so the bag is selected before the call.
    bags->currentSelectedBag = bags->getCurrentReadyBag();
    bags->openBag();
    return;
  }
  if (bags->IsThereBagOpening()) {
    const std::shared_ptr<TimedBag> opening = bags->getCurrentOpeningBag();
    bags->currentSelectedBag = opening;
    UIRoot::ShowInfoTimedBagPanel(std::to_string(opening->data ? opening->data->id : 0), opening->slotId);
  }
}
