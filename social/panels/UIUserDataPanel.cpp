#include "social/panels/UIUserDataPanel.h"

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/Messages.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "social/OtherUserDataStorage.h"
#include "social/profile/UIUserDataContent.h"
#include "social/profile/UIUserDataHeader.h"
#include "ui/UIRoot.h"

ENGINE_REGISTER_TYPE(UIUserDataPanel, UIScenePanel);

UIUserDataPanel::Hooks& UIUserDataPanel::hooks() {
  static Hooks h;
  static const bool reset = (engine::OnEngineReset([] { h = Hooks{}; }), true);
  (void)reset;
  return h;
}

void UIUserDataPanel::Fields(engine::FieldVisitor& v) {
  v.Field("userDataContent", userDataContent);
  v.Field("userDataHeader", userDataHeader);
}

const engine::MessageTable& UIUserDataPanel::Messages() const {
  static const engine::MessageTable table(UIScenePanel::Messages(),
                                          {engine::Message("Signal_OnCloseRelease", &UIUserDataPanel::Signal_OnCloseRelease)});
  return table;
}

void UIUserDataPanel::Signal_OnCloseRelease() {
  if (!UIRoot::IsInputValid()) return;
  UIRoot::RemoveUserInfoPanel(false);
}

void UIUserDataPanel::OnShow(const std::string& user, bool hideNumber, bool forceSameClub, bool hidePerks) {
  userId = user;
  hideNumbers = hideNumber;
  forceIsInSameClub = forceSameClub;
  hidePerksInfo = hidePerks;
  forcedClose = false;
  UIScenePanel::OnShow();
  if (userDataContent) userDataContent->ResetData();
  if (userDataHeader) userDataHeader->ResetData();
  if (routineRunning_) StopRoutine(dataRoutine_);
  filled_ = false;
  routineRunning_ = true;
  dataRoutine_ = StartRoutine(DataRoutine(this, ++run_));
}

void UIUserDataPanel::OnHide() {
  if (routineRunning_) StopRoutine(dataRoutine_);
  routineRunning_ = false;
  ++run_;
  if (userDataContent) userDataContent->ResetData();
  UIScenePanel::OnHide();
}

void UIUserDataPanel::OnDataReceived(const protocol::user_data& data) {
  if (!routineRunning_) return;
  if (!userId.empty() && data.user_id() != userId) return;
  userData = data;
  dataReceived = true;
}

engine::Routine UIUserDataPanel::DataRoutine(UIUserDataPanel* self, uint64_t run) {
  bool failed = false;
  self->dataReceived = false;
  self->requestTime = engine::Time::realtimeSinceStartup();
  auto late = [self] { return engine::Time::realtimeSinceStartup() - self->requestTime > kDataWaitSeconds; };
  const bool opponent = self->userId.empty();
  bool madeUp = false;
  if (!opponent) {
    if (hooks().requestUserInfo) hooks().requestUserInfo(self->userId);
    while (!self->dataReceived) {
      co_await engine::EndOfFrame{};
      if (self->run_ != run) co_return;
      if (!self->dataReceived && late()) {
        self->dataReceived = failed = true;
        co_await engine::NextFrame{};
      }
    }
  } else {
    OtherUserDataStorage& store = OtherUserDataStorage::Instance();
    madeUp = store.IsBot() && !store.CurrentOpponentHasFakeAvatar();
    store.ComputeUserData();
    while (true) {
      if (const auto& data = store.GetUserData()) {
        self->userData = *data;
        break;
      }
      if (late()) {
        failed = true;
        break;
      }
      co_await engine::EndOfFrame{};
      if (self->run_ != run) co_return;
    }
    self->dataReceived = true;
  }
  if (self->run_ != run) co_return;
  self->routineRunning_ = false;
  if (!failed) self->Fill(opponent, madeUp);
}

void UIUserDataPanel::Fill(bool opponent, bool madeUp) {
  if (userDataContent) userDataContent->FillData(userData, forceIsInSameClub);
  if (userDataHeader) {
    if (opponent) {
      const OtherUserDataStorage& store = OtherUserDataStorage::Instance();
      userDataHeader->FillData(userData, store.GetOpponentIdForImage().value_or(""), false, hideNumbers, store.GetFakeAvatarId());
    } else {
      userDataHeader->FillData(userData, userId, true, hideNumbers, std::nullopt);
    }
  }
  filled_ = true;
  if (hooks().filled) hooks().filled(*this, madeUp);
}
