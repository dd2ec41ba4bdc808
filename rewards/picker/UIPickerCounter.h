#pragma once
// The picks made against the picks allowed, in the picker page's header:
// the current amount in one colour, the maximum in another.

#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

class UIPickerCounter : public engine::MonoBehaviour {
 public:
  engine::Ref<engine::ui::Text> headerTf;
  engine::Ref<engine::ui::Text> counterText;
  int32_t maxAmount = 0;
  int32_t currentAmount = 0;
  std::string colorLabel = "#FFFFFFFF";
  std::string colorInfo = "#FFDF00FF";
  std::string sizeInfo = "32";

  void SetUp(const std::string& headerString, int32_t maxVal);
  void UpdateUI();
  void PlusOne();
  void MinusOne();
  void SetCurrentAmount(int32_t val);

  void Fields(engine::FieldVisitor& v) override;
};
