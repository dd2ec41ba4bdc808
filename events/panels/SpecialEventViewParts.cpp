/*
 * Holds the steps that views of a special event share: following the shown event, painting its
 * texts and art, showing the entry lock and spending a ticket to enter. TakeUpShownEvent drops a
 * view's old art when the event changes, so that ArtInMemory and PaintArt can supply the new. The
 * helpers keep no view state; callers pass in their own references, and null widgets are skipped.
 * VipPassListener holds a subscription between its two calls.
 */
#include "events/panels/SpecialEventViewParts.h"

#include <optional>
#include <string>

#include "config/ConfigurationManager.h"
#include "config/records/ProductData.h"
#include "config/records/SpecialEventDescription.h"
#include "controller/GameManager.h"
#include "controller/GameManagerServices.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "events/ActiveEventState.h"
#include "events/SpecialEventsManager.h"
#include "events/art/SpecialEventCupSO.h"
#include "events/art/SpecialEventDataSO.h"
#include "persistence/LocalizationManager.h"
#include "persistence/LocalizedText.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/GameAudioManager.h"
#include "ui/widgets/CountdownShower.h"

namespace event_view {

void Sound(const char* name) {
  if (GameAudioManager* audio = GameAudioManager::Instance()) audio->PlaySound(name, false);
}

void Show(engine::GameObject* go, bool shown) {
  if (go != nullptr && go->activeSelf() != shown) go->SetActive(shown);
}

void Localize(LocalizedText* text, const char* key) {
  if (text != nullptr) text->SetLocalizationId(key, true, true);
}

engine::GameObject* ParentOf(LocalizedText* text) {
  if (text == nullptr) return nullptr;
  engine::Transform* parent = text->transform()->parent();
  return parent != nullptr ? parent->gameObject() : nullptr;
}

void SetOutline(LocalizedText* text, const engine::Color& color) {
  if (text == nullptr) return;
  if (auto* outline = text->gameObject()->GetComponent<engine::ui::Outline>()) outline->effectColor = color;
}

std::shared_ptr<ActiveEventState> ShownEvent() {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  return events != nullptr ? events->GetActiveEvent(false) : nullptr;
}

// States are compared by pointer, so a new state object counts as a change even for the same
// event, and so does the event going away. A change sets lookSet to false, which tells the caller
// that its look must be painted again. The returned description is borrowed: it is reached through
// `current`, so it should not be kept past the next call.
const SpecialEventDescription* TakeUpShownEvent(std::shared_ptr<ActiveEventState>& current,
                                                std::shared_ptr<SpecialEventDataSO>& so, bool& lookSet) {
  const std::shared_ptr<ActiveEventState> shown = ShownEvent();
  if (shown != current) {
    so.reset();
    lookSet = false;
  }
  current = shown;
  return current != nullptr ? current->thisEvent.get() : nullptr;
}

void ArtInMemory(SpecialEventsManager& events, int32_t eventId, std::shared_ptr<SpecialEventDataSO>& so,
                 std::shared_ptr<SpecialEventCupSO>& soCup) {
  // Both references are overwritten, with null when the manager has nothing for the id, so art of
  // an earlier event does not stay behind.
  const auto art = events.GetEventRamData(eventId, nullptr);
  so = art ? art->data : nullptr;
  const auto cupArt = events.GetCupRamData(eventId, nullptr);
  soCup = cupArt ? cupArt->data : nullptr;
}

void ShowEventTexts(const SpecialEventDescription& description, LocalizedText* name, LocalizedText* desc,
                    LocalizedText* customLabel) {
  if (name != nullptr) name->SetLocalizationId(description.nameId.value_or(""), true, true);
  if (desc != nullptr) desc->SetLocalizationId(description.enterPopupDescription.value_or(""), true, true);
  const std::string label = description.customEnterLabel.value_or("");
  if (customLabel != nullptr) {
    // The label object is switched off for an event without a label of its own and on again for
    // one that has it, so one view can serve both.
    Show(customLabel->gameObject(), !label.empty());
    if (!label.empty()) customLabel->SetLocalizationId(label, true, true);
  }
}

void ShowLevelRequired(LocalizedText* label, LocalizedText* value, int32_t level) {
  Localize(label, "menu_requires");
  // For level 5 the text is the localised level word, a space and 5.
  if (value != nullptr) value->SetText(LocalizationManager::Localized("level_label") + " " + std::to_string(level));
}

void ShowEndLine(const ActiveEventState& event, LocalizedText* endLabel, CountdownShower* timer) {
  // The last-chance line has no countdown. In the other case the timer gets its seconds before it
  // is switched on, so it does not appear with an old time.
  if (event.IsInLastChanceState()) {
    Localize(endLabel, "pom_lastchance");
    if (timer != nullptr) Show(timer->gameObject(), false);
    return;
  }
  Localize(endLabel, "special_event_ends_in");
  if (timer != nullptr) {
    timer->SetRemainigTime(event.secsToUIEnd, "");
    Show(timer->gameObject(), true);
  }
}

void PaintArt(const SpecialEventDataSO& so, engine::ui::Image* logo, std::initializer_list<LocalizedText*> texts,
              std::initializer_list<LocalizedText*> outlined, CountdownShower* timer) {
  if (logo != nullptr) logo->SetSprite(so.Logo);
  for (LocalizedText* text : texts) {
    if (text != nullptr) text->SetColor(so.Text1Color);
  }
  for (LocalizedText* text : outlined) SetOutline(text, so.TextOutline);
  if (timer != nullptr) {
    if (auto* text = timer->gameObject()->GetComponent<engine::ui::Text>()) text->SetColor(so.Text2Color);
  }
}

// The effect is made at most once per reference, and calls made before the art is there simply
// return null, so this can be repeated until it succeeds. While `effect` holds an object, that
// object is returned whatever `so` names; the reference must be empty before another event's
// effect can be made.
engine::GameObject* MakeEventEffect(engine::Ref<engine::GameObject>& effect, const SpecialEventDataSO* so,
                                    engine::GameObject* placeholder) {
  if (!effect && so != nullptr && !so->eventUIEffect.empty() && placeholder != nullptr) {
    if (const auto made = engine::Template::Load(so->eventUIEffect)) effect = engine::Instantiate(made, placeholder);
  }
  return effect.get();
}

// One call sets either state in full, so it can be repeated when the lock changes. The returned
// animator is the padlock's, meant for ShakePadlock; it is null while entry is open or when the
// locked button has no animator.
engine::Animator* ShowEntryLock(const EntryLock& lock, bool locked, int32_t level) {
  if (lock.enterBtn != nullptr) lock.enterBtn->SetInteractable(!locked);
  engine::Animator* padlock = nullptr;
  if (lock.lockedButton != nullptr) {
    Show(lock.lockedButton->gameObject(), locked);
    if (locked) {
      padlock = lock.lockedButton->gameObject()->GetComponent<engine::Animator>();
      if (padlock != nullptr) padlock->SetEnabled(true);
    }
  }
  if (lock.enterBtnCanvas != nullptr) lock.enterBtnCanvas->SetAlpha(locked ? 0.5f : 1.0f);
  Show(lock.requiresPanel, locked);
  if (locked) ShowLevelRequired(lock.requiresLabel, lock.requiresValue, level);
  return padlock;
}

int32_t LockedFeedbackId() {
  static const int32_t id = engine::Animator::StringToHash("Base Layer.locked_feedback");
  return id;
}

void ShakePadlock(engine::Animator* padlock) {
  // A tap during the shake does not restart it; the state is compared by its full path, layer name
  // included.
  if (padlock == nullptr || padlock->GetCurrentAnimatorStateInfo(0).fullPathHash == LockedFeedbackId()) return;
  padlock->Play(LockedFeedbackId(), 0, 0.0f);
}

std::shared_ptr<ProductData> TicketProduct(const SpecialEventDescription& description) {
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr || !description.ticketProductId) return nullptr;
  return config->GetProductInfo(*description.ticketProductId);
}

// Returns true only when the entry request was sent. A free ticket is used before an owned one.
// With neither, the purchase of the ticket product is started and the result is false, so the
// player has to enter again after buying.
bool EnterEvent(const ActiveEventState& event) {
  if (event.thisEvent == nullptr) return false;
  const std::shared_ptr<ProductData> ticket = TicketProduct(*event.thisEvent);
  PlayerData* player = PlayerData::Instance();
  bool hasTicket = false;
  if (ticket != nullptr && player != nullptr && player->OwnProduct(ticket->productId)) {
    const std::optional<PlayerData::ProductInfo> owned = player->GetProductInfo(ticket->productId);
    hasTicket = owned && owned->quantity > 0;
  }
  if (!event.freeTicketAvalable && !hasTicket) {
    // Two ids of the same product are in use: ownership goes by productId, the purchase by id.
    if (GameManager* game = GameManager::Instance(); game != nullptr && ticket != nullptr) {
      game->BuyProductByPurchaseId(ticket->id, -1, 0.2f);
    }
    return false;
  }
  // Without a free ticket hasTicket must be true here, which implies that player and ticket are
  // not null. The local count drops before the server answers: from 1 it goes to 0, and the next
  // try leads to the purchase.
  if (!event.freeTicketAvalable) player->productsOwned[ticket->productId].quantity -= 1;
  if (const auto& entered = SpecialEventsManager::hooks().cupEventEnteredFree) entered();
  GameManager::Services().SendSpecialEventEntryRequest();
  // Inputs stay off until the server's event update, for a bounded time.
  if (SpecialEventsManager* events = SpecialEventsManager::Instance()) events->AwaitEntryAnswer();
  return true;
}

void PlayPopupEntrance(engine::Animator* anim) {
  if (anim != nullptr) {
    anim->Play("PopupStart", 0, 0.0f);
    anim->SetBool("entering", true);
  }
  Sound("menu_panel");
}

void StartPopupExit(engine::Animator* anim) {
  if (anim != nullptr) anim->SetBool("entering", false);
}

void VipPassListener::Listen(std::function<void()> bought) {
  SpecialEventsManager* events = SpecialEventsManager::Instance();
  // A second call while listening keeps the first callback. When there is no manager yet nothing
  // is recorded, so a later call can still subscribe.
  if (events == nullptr || listening_) return;
  token_ = events->OnVipPassBought.Subscribe(std::move(bought));
  listening_ = true;
}

void VipPassListener::Release() {
  if (!listening_) return;
  // The flag is cleared even when the manager is already gone, since there is then nothing left to
  // unsubscribe from; the listener can be used again afterwards.
  if (SpecialEventsManager* events = SpecialEventsManager::Instance()) events->OnVipPassBought.Unsubscribe(token_);
  listening_ = false;
}

}  // namespace event_view
