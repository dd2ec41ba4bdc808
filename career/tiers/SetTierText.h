#pragma once
// A label that names the tier of the last tier promotion the player asked
// for: its text key with "$" replaced by that tier's number (nothing when
// there is none). Set whenever the label is enabled.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class SetTierText : public engine::MonoBehaviour {
 public:
  // The tier number of the last requested tier promotion (0 when none); the promotions answer it.
  static inline std::function<int32_t()> lastRequestedTierPromotion;

  engine::Ref<engine::ui::Text> uiTitle;
  std::string uiTitleKey;

  void SetText();

  void OnEnable() override { SetText(); }
  void Fields(engine::FieldVisitor& v) override;
};
