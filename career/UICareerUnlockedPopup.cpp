#include "career/UICareerUnlockedPopup.h"

#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UICareerUnlockedPopup, UIDynamic::UIDynamicPopup);

void UICareerUnlockedPopup::OnShowForLS(const std::string& unlockTitle, const std::string& descr,
                                        const std::string& keepPlayingText, bool playSound) {
  title_ = unlockTitle;
  descr_ = descr;
  button_ = keepPlayingText;
  playSound_ = playSound;
  if (tfTitle) tfTitle->SetText(unlockTitle);
  if (tfDescr) tfDescr->SetText(descr);
  if (tfButton) tfButton->SetText(keepPlayingText);
}

void UICareerUnlockedPopup::Fields(engine::FieldVisitor& visitor) {
  UIDynamic::UIDynamicPopup::Fields(visitor);
  visitor.Field("tfTitle", tfTitle);
  visitor.Field("tfDescr", tfDescr);
  visitor.Field("tfButton", tfButton);
}
