#pragma once
// Reports a deletion request registered, one already scheduled (with the days
// left) or a cancelled one.

#include <cstdint>
#include <string>

#include "engine/Ref.h"
#include "ui/shell/UIDynamicPopup.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

enum class DeleteAccountResponsePopupType : int32_t {
  DeletionRegisteredRequested = 0,
  DeletionAlreadyScheduled = 1,
  DeletionCancelled = 2
};

class UIDeleteAccountResponsePopup : public UIDynamic::UIDynamicPopup {
 public:
  static constexpr const char* TITLE_LOCALISATION_ID_DELETE_REQUESTED = "deletion_request_title";
  static constexpr const char* TITLE_LOCALISATION_ID_DELETE_SCHEDULED = "deletion_scheduled_title";
  static constexpr const char* TITLE_LOCALISATION_ID_CANCELLED = "deletion_cancelled_title";
  static constexpr const char* CONTENT_LOCALISATION_ID_DELETE_REQUESTED = "deletion_request_description";
  static constexpr const char* CONTENT_LOCALISATION_ID_DELETE_SCHEDULED = "deletion_scheduled_description";
  static constexpr const char* CONTENT_LOCALISATION_ID_CANCELLED = "deletion_cancelled_description";

  engine::Ref<engine::ui::Text> titleText, contentText;
  engine::Ref<engine::GameObject> buttonsHolder;
  DeleteAccountResponsePopupType popupType = DeleteAccountResponsePopupType::DeletionRegisteredRequested;

  void Fields(engine::FieldVisitor& v) override;
  const engine::MessageTable& Messages() const override;
  // Its own close: the element on top may be another one.
  void Signal_OnButtonClose() override;
  void Setup(DeleteAccountResponsePopupType type);
  // The localized text with every "$" replaced by the whole days left (never below 0).
  static std::string GetContentText(const std::string& key);
  void Signal_OnReadMore();
  void Signal_OnCancelDeletion();
};
