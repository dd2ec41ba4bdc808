#include "economy/CurrencyBarManager.h"

#include "economy/UICurrencyBar.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(CurrencyBarManager, engine::Component);

void CurrencyBarManager::Fields(engine::FieldVisitor& v) {
  Manager<CurrencyBarManager>::Fields(v);
  v.Field("currencyBar", currencyBar);
}

void CurrencyBarManager::Awake() { Manager<CurrencyBarManager>::Awake(); }

// While it follows the wallet the bar shows the wallet's balances.
void CurrencyBarManager::Update() {
  if (updateInterfaceEnabled && currencyBar && currencyBar->gameObject()->activeInHierarchy())
    currencyBar->UpdateInterface(false);
}

CurrencyBarManager* CurrencyBarManager::ShowCurrencyBar(engine::Transform* parent, bool callUpdate) {
  if (!currencyBar) {
    engine::GameObject* go = engine::GameObject::Create("CurrencyBar");
    currencyBar = go->AddComponent<UICurrencyBar>();
  }
  if (parent != nullptr && parent != currentParent_.get()) {
    previousParent_ = currentParent_;
    currentParent_ = parent;
    currencyBar->transform()->SetParent(parent, false);
  }
  currencyBar->gameObject()->SetActive(true);
  if (callUpdate) currencyBar->UpdateInterface(false);
  return this;
}

CurrencyBarManager* CurrencyBarManager::SetUpdateInterfaceEnabled(bool value) {
  updateInterfaceEnabled = value;
  return this;
}

CurrencyBarManager* CurrencyBarManager::SetLerpingActiveForBoth(bool value) {
  if (currencyBar) currencyBar->LerpingSoftCurrencyEnabled = currencyBar->LerpingHardCurrencyEnabled = value;
  return this;
}

CurrencyBarManager* CurrencyBarManager::SetButtonActiveForBoth(bool value) {
  if (currencyBar) currencyBar->buttonsActive = value;
  return this;
}

CurrencyBarManager* CurrencyBarManager::EnableLerpingForType(bool forHardCurrency) {
  updateInterfaceEnabled = true;
  if (currencyBar) (forHardCurrency ? currencyBar->LerpingHardCurrencyEnabled : currencyBar->LerpingSoftCurrencyEnabled) = true;
  return this;
}

void CurrencyBarManager::HideCurrencyBar() {
  if (currencyBar) currencyBar->gameObject()->SetActive(false);
}

void CurrencyBarManager::BackToPrevious() {
  if (!currencyBar) return;
  if (engine::Transform* previous = previousParent_.get()) {
    currencyBar->transform()->SetParent(previous, false);
    currentParent_ = previous;
    previousParent_.Reset();
  } else {
    HideCurrencyBar();
  }
}
