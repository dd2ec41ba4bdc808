/*
 * Draws one group button of the customise page and passes its presses on. Setup gives it the group
 * and both flags at once, and UpdateGfx derives the backgrounds, the icon's colour and the badge
 * from locked, selected and isOver. Locked outranks the others: such a button ignores presses,
 * hover and SetSelected. A press asks the data manager to unload bundles of items not equipped,
 * then tells the active page, which gets the button itself.
 */
#include "customization/page/UIEquipmentSlot.h"

#include "customization/equipment/PlayerCustomizationDataManager.h"
#include "customization/page/CharacterCustomizationUIManager.h"
#include "customization/page/UICustomizePage.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Messages.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/animation/Animation.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIData.h"
#include "ui/widgets/AnimationExtensions.h"

namespace {

void ShowImage(const engine::Ref<engine::ui::Image>& image, bool shown) {
  if (image) image->gameObject()->SetActive(shown);
}

}  // namespace

void UIEquipmentSlot::Fields(engine::FieldVisitor& v) {
  v.Field("icon", icon);
  v.Field("bgDown", bgDown);
  v.Field("bgUp", bgUp);
  v.Field("bgSel", bgSel);
  v.Field("bgLocked", bgLocked);
  v.Field("iconColor", iconColor);
  v.Field("iconLockedColor", iconLockedColor);
  v.Field("newIndicator", newIndicator);
}

const engine::MessageTable& UIEquipmentSlot::Messages() const {
  using S = UIEquipmentSlot;
  static const engine::MessageTable table(engine::MonoBehaviour::Messages(),
                                          {engine::Message("Signal_OnPressed", &S::Signal_OnPressed),
                                           engine::Message("Signal_OnOver", &S::Signal_OnOver),
                                           engine::Message("Signal_OnOut", &S::Signal_OnOut)});
  return table;
}

// Writes the flags directly, because SetSelected would refuse a locked button. The level argument
// is not used.
void UIEquipmentSlot::Setup(EquipmentUIGroups newGroup, bool isSelected, bool isLocked, int32_t /*unlockedLevel*/) {
  group = newGroup;
  selected = isSelected;
  locked = isLocked;
  isOver = false;
  if (engine::ui::Image* image = icon.get()) {
    if (const UIData* data = UIData::Get()) image->SetSprite(data->GetCustomizeIcons(group));
    if (image->sprite()) image->SetNativeSize();
    image->gameObject()->SetActive(true);
  }
  UpdateGfx();
}

void UIEquipmentSlot::UpdateGfx() {
  // Exactly one of the four backgrounds is on. A button both locked and selected shows the locked
  // one, with the icon in its locked colour.
  ShowImage(bgUp, !locked && !selected && isOver);
  ShowImage(bgDown, !locked && !selected && !isOver);
  ShowImage(bgSel, selected && !locked);
  ShowImage(bgLocked, locked);
  if (engine::ui::Image* image = icon.get()) image->SetColor(locked ? iconLockedColor : iconColor);
  UpdateNewIndicator();
}

void UIEquipmentSlot::SetSelected(bool value) {
  if (locked) return;
  selected = value;
  engine::Animation* animation = icon ? icon->GetComponent<engine::Animation>() : nullptr;
  if (animation != nullptr) {
    if (selected) {
      // Rewound first, so that selecting again plays from the start and not from where the clip
      // stopped.
      animation->Rewind();
      animation->Play();
    } else {
      // The icon is reset before the stop, so it does not stay in a pose from the middle of the
      // clip.
      AnimationExtensions::Reset(animation);
      animation->Stop();
    }
  }
  UpdateGfx();
}

// selected is left alone, so a button that was selected when locked looks selected again once
// unlocked.
void UIEquipmentSlot::SetLocked(bool value) {
  locked = value;
  UpdateGfx();
}

void UIEquipmentSlot::UpdateNewIndicator() {
  engine::GameObject* badge = newIndicator.get();
  if (badge == nullptr) return;
  const UICustomizePage* page = UICustomizePage::Registered();
  const CharacterFilterFlag character = page != nullptr ? page->GetSelectedCharacter() : CharacterFilterFlag::None;
  // A local copy lets the lambda capture just the group and not the whole button.
  const EquipmentUIGroups mine = group;
  const int32_t count =
      CharacterCustomizationUIManager::CountNewItems(character, [mine](EquipmentUIGroups g) { return g == mine; });
  badge->SetActive(count > 0);
  engine::Transform* label = badge->transform()->childCount() > 0 ? badge->transform()->GetChild(0) : nullptr;
  // Unlike the category's badge, this one shows only a mark; the count decides no more than
  // whether it is visible.
  if (engine::ui::Text* text = label != nullptr ? label->GetComponent<engine::ui::Text>() : nullptr) text->SetText("!");
}

void UIEquipmentSlot::Signal_OnPressed() {
  // A selected button is refused too, so pressing it again neither unloads bundles nor makes the
  // page change to the slot it already shows.
  if (!UIRoot::IsInputValid() || locked || selected) return;
  if (auto* applier = rerora::PlayerCustomizationDataManager::Get()) applier->UnloadNonEquippedItemsAssetBundles(true);
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound("click", false);
  if (UICustomizePage* page = UICustomizePage::Active()) page->OnChangeSlot(this);
}

void UIEquipmentSlot::Signal_OnOver() {
  if (locked || selected) return;
  isOver = true;
  UpdateGfx();
}

void UIEquipmentSlot::Signal_OnOut() {
  if (locked || selected) return;
  isOver = false;
  UpdateGfx();
}

ENGINE_REGISTER_TYPE(UIEquipmentSlot, engine::Component);
