/*
 * Writes the time a bound offer has left into the text label beside it. Setup fixes the sentence
 * and the offer's end when an offer is bound or the component is enabled, and Update then only
 * refreshes the time within that sentence. Both take the text from GetComponentText, which relies
 * on PromoManager's delegates and copes with their absence. The offer is held by plain pointer and
 * must outlive the binding.
 */
#include "promotions/engine/PromoTimer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "promotions/ILocalizationDelegate.h"
#include "promotions/ITimerDelegate.h"
#include "promotions/PromoManager.h"
#include "promotions/engine/Offer.h"

namespace Quillon::PromoSystem {

ENGINE_REGISTER_TYPE(PromoTimer, engine::Behaviour);

void PromoTimer::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("originalString", originalString);
  v.Field("localizeString", localizeString);
  // Read at 64 bits and clamped, so a stored -1 becomes 0 instead of wrapping to 4294967295.
  int64_t units = numberOfDateComponents;
  v.Field("numberOfDateComponents", units);
  numberOfDateComponents = static_cast<uint32_t>(std::clamp<int64_t>(units, 0, UINT32_MAX));
}

engine::ui::Text* PromoTimer::Label() {
  if (!cachedTextComponent) cachedTextComponent = GetComponent<engine::ui::Text>();
  return cachedTextComponent.get();
}

bool PromoTimer::SetOffer(Offer* value) {
  // A null offer is refused and leaves the earlier binding and label as they were.
  if (value == nullptr) return false;
  offer = value;
  Setup();
  return true;
}

void PromoTimer::Setup() {
  engine::ui::Text* label = Label();
  if (offer == nullptr) {
    if (label != nullptr) label->SetText("");
    return;
  }
  // Starts from originalString each time, so a repeated Setup never localizes text that is already
  // localized.
  formatedString = originalString;
  if (localizeString) {
    const auto* manager = PromoManager::Instance();
    auto* texts = manager != nullptr ? manager->LocalizationDelegate() : nullptr;
    if (texts != nullptr) formatedString = texts->GetLocalizedString(originalString);
  }
  // Must precede GetComponentText, which computes the remaining time from this end.
  offerEndTimestamp = offer->GetEndTimestamp();
  if (label != nullptr) label->SetText(GetComponentText());
}

void PromoTimer::Update() {
  if (offer == nullptr) return;
  if (engine::ui::Text* label = Label()) label->SetText(GetComponentText());
}

std::string PromoTimer::GetTimeString() const {
  if (offer == nullptr) return {};
  const auto* manager = PromoManager::Instance();
  auto* timer = manager != nullptr ? manager->TimerDelegate() : nullptr;
  if (timer == nullptr) return {};
  return timer->GetTimeLeftString(offer->GetRemainingActiveTime(offerEndTimestamp), numberOfDateComponents);
}

std::string PromoTimer::GetComponentText() const {
  const std::string time = GetTimeString();
  // Without a time the label stays blank rather than showing a sentence with an open placeholder.
  if (formatedString.empty() || time.empty()) return time;
  const auto* manager = PromoManager::Instance();
  auto* texts = manager != nullptr ? manager->LocalizationDelegate() : nullptr;
  return texts != nullptr ? texts->ReplaceString(formatedString, {time}) : formatedString;
}

}  // namespace Quillon::PromoSystem
