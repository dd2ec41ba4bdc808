/*
 * Extends the start popup with two scene references and the state needed to wait for one extra
 * data package.
 */
#pragma once
// The country competition's coming-soon popup: the framework's, with the
// competition's phase label and cup.

#include <memory>
#include <string>

#include "engine/Event.h"
#include "events/panels/UISpecialEventStartPopup.h"

class SpecialEventExtraDataSO;

class UIWCStartPopup : public UISpecialEventStartPopup {
 public:
  engine::Ref<LocalizedText> stageLabel;
  engine::Ref<engine::ui::Image> cup;

  void Fields(engine::FieldVisitor& visitor) override;
  void OnDestroy() override;
  void OnShow(UIPopup* popup) override;
  void OnExtraDataLoaded(const std::string& pckName, const std::shared_ptr<SpecialEventExtraDataSO>& data);

 private:
  void Apply(const SpecialEventExtraDataSO& data);
  // Package of the latest lookup; loads under another name are ignored.
  std::string package_;
  engine::EventToken extraToken_ = 0;
  // True while extraToken_ stands for a live subscription.
  bool extraSubscribed_ = false;
};
