/*
 * Keeps one currency bar and moves it between pages instead of building one for each.
 * ShowCurrencyBar creates the bar on first use or reparents it, remembering the parent it left so
 * that BackToPrevious can return it. Update compares the wallet with the amounts last passed on
 * and refreshes the visible bar when they differ. The setters return the manager for chaining and
 * skip the bar while none exists.
 */
#include "economy/CurrencyBarManager.h"

#include "economy/UICurrencyBar.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "persistence/PlayerData.h"

ENGINE_REGISTER_TYPE(CurrencyBarManager, engine::Component);

void CurrencyBarManager::Fields(engine::FieldVisitor& v) {
  Manager<CurrencyBarManager>::Fields(v);
  v.Field("currencyBarTemplate", currencyBarTemplate);
  v.Field("currencyBar", currencyBar);
}

void CurrencyBarManager::Awake() { Manager<CurrencyBarManager>::Awake(); }

// A wallet change reaches the shown bar once, as a refresh (which counts).
void CurrencyBarManager::Update() {
  UICurrencyBar* bar = currencyBar.get();
  const PlayerData* player = PlayerData::Instance();
  if (bar == nullptr || player == nullptr || !bar->gameObject()->activeInHierarchy()) return;
  const uint64_t soft = player->userData.softCurrency;
  const uint64_t hard = player->userData.hardCurrency;
  if (soft == seenSoft_ && hard == seenHard_) return;
  // Leaves before the seen amounts are stored, so a change made while the bar is frozen stays
  // pending: if the wallet goes from 100 to 150, seen stays 100 and the first enabled frame
  // refreshes.
  if (!bar->updateInterfaceEnabled) return;
  seenSoft_ = soft;
  seenHard_ = hard;
  bar->UpdateInterface(false);
}

CurrencyBarManager* CurrencyBarManager::InstantiateCurrencyBar(engine::Transform* parent) {
  engine::GameObject* go = nullptr;
  if (engine::Resources::DataFileExists("templates/" + currencyBarTemplate + ".json")) {
    if (auto original = engine::Template::Load(currencyBarTemplate))
      go = engine::Instantiate(original, parent != nullptr ? parent->gameObject() : nullptr);
  }
  // Reached when the template file is missing or fails to load, so callers still get a bar to work
  // with.
  if (go == nullptr) {
    engine::Debug::LogWarning("[CurrencyBarManager] no bar template " + currencyBarTemplate + "; a bare bar is used");
    go = engine::GameObject::Create("CurrencyBar");
    if (parent != nullptr) go->transform()->SetParent(parent, false);
  }
  UICurrencyBar* bar = go->GetComponent<UICurrencyBar>();
  if (bar == nullptr) bar = go->AddComponent<UICurrencyBar>();
  currencyBar = bar;
  go->transform()->SetLocalPosition(engine::Vector3::zero());
  go->transform()->SetLocalScale(engine::Vector3::one());
  // A new bar has no earlier place, so BackToPrevious keeps it under its first parent.
  previousParent_ = parent;
  return this;
}

CurrencyBarManager* CurrencyBarManager::ShowCurrencyBar(engine::Transform* parent, bool callUpdate) {
  if (currencyBar) {
    // One parent is remembered, not a stack: after showing under A and then B, going back to A
    // makes B the previous one. With a null parent the bar stays where it is.
    previousParent_ = currencyBar->transform()->parent();
    if (parent != nullptr) {
      currencyBar->transform()->SetParent(parent, false);
      currencyBar->transform()->SetLocalPosition(engine::Vector3::zero());
    }
  } else {
    InstantiateCurrencyBar(parent);
  }
  UICurrencyBar* bar = currencyBar.get();
  if (!bar->gameObject()->activeSelf()) bar->gameObject()->SetActive(true);
  if (callUpdate) {
    bar->UpdateCurrencyBar(false);
    // Marks the amounts just shown as seen; otherwise the next Update could refresh the same
    // values a second time.
    if (const PlayerData* player = PlayerData::Instance()) {
      seenSoft_ = player->userData.softCurrency;
      seenHard_ = player->userData.hardCurrency;
    }
  }
  return this;
}

CurrencyBarManager* CurrencyBarManager::SetUpdateInterfaceEnabled(bool value) {
  updateInterfaceEnabled = value;
  if (currencyBar) currencyBar->updateInterfaceEnabled = value;
  // Turned back on: the next frame catches up with the wallet.
  if (value) seenSoft_ = seenHard_ = UINT64_MAX;
  return this;
}

CurrencyBarManager* CurrencyBarManager::SetLerpingActiveForBoth(bool value) {
  if (currencyBar) {
    currencyBar->SetLerpingSoftCurrencyEnabled(value);
    currencyBar->SetLerpingHardCurrencyEnabled(value);
  }
  return this;
}

CurrencyBarManager* CurrencyBarManager::SetButtonActiveForBoth(bool value) {
  if (!currencyBar) return this;
  if (value) {
    currencyBar->EnableSoftCurrencyPlusButton();
    currencyBar->EnableHardCurrencyPlusButton();
  } else {
    currencyBar->DisableSoftCurrencyPlusButton();
    currencyBar->DisableHardCurrencyPlusButton();
  }
  return this;
}

CurrencyBarManager* CurrencyBarManager::EnableLerpingForType(bool forHardCurrency) {
  if (!currencyBar) return this;
  // Also lifts a freeze, but without resetting the seen amounts as SetUpdateInterfaceEnabled does:
  // a refresh follows only if the wallet differs from them.
  updateInterfaceEnabled = true;
  currencyBar->updateInterfaceEnabled = true;
  if (forHardCurrency)
    currencyBar->SetLerpingHardCurrencyEnabled(true);
  else
    currencyBar->SetLerpingSoftCurrencyEnabled(true);
  return this;
}

// Deactivates the bar but keeps it and its parent, so the next show reuses it.
void CurrencyBarManager::HideCurrencyBar() {
  if (currencyBar && currencyBar->gameObject()->activeSelf()) currencyBar->gameObject()->SetActive(false);
}

void CurrencyBarManager::BackToPrevious() {
  if (engine::Transform* previous = previousParent_.get())
    ShowCurrencyBar(previous, true);
  else
    HideCurrencyBar();
}
