/*
 * Puts the server connection into the Offgame state each time the UIPage on the same object is
 * entered, and spins the loading icon while it is active. Awake subscribes to the page and
 * OnDestroy uses the stored token to unsubscribe, since the handler captures this.
 */
#include "ui/panels/UIWaitingPage.h"

#include <cmath>

#include "core/TimeManager.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "net/ServerConnection.h"
#include "ui/UIRoot.h"
#include "ui/shell/UIPage.h"

void UIWaitingPage::Awake() {
  page_ = GetComponent<UIPage>();
  if (UIPage* page = page_.get()) {
    enterToken_ = page->onEnter.Subscribe([this](UIPage* entered) { Signal_OnShow(entered); });
  }
}

void UIWaitingPage::OnDestroy() {
  if (UIPage* page = page_.get()) page->onEnter.Unsubscribe(enterToken_);
}

void UIWaitingPage::Signal_OnShow(UIPage* /*page*/) {
  if (ServerConnection* connection = ServerConnection::Instance()) connection->SetCurrentState(ClientState::Offgame);
}

void UIWaitingPage::Update() {
  if (!loadingIcon || !loadingIcon->activeInHierarchy()) return;
  // The angle lives in UIRoot, so it carries on from wherever another indicator left it. A delta
  // of 0.02 adds 3 degrees; fmod bounds the step, not the sum.
  UIRoot::SetLoadingRotZ(UIRoot::loadingRotZ() + std::fmod(TimeManager::deltaTime() * 150.0f, 360.0f));
  loadingIcon->transform()->SetLocalEulerAngles({0.0f, 0.0f, -UIRoot::loadingRotZ()});
}

void UIWaitingPage::Fields(engine::FieldVisitor& visitor) {
  engine::MonoBehaviour::Fields(visitor);
  visitor.Field("loadingIcon", loadingIcon);
}

ENGINE_REGISTER_TYPE(UIWaitingPage, engine::Component);
