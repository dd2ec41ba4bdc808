#include "events/UIWCEndRewardPage.h"

#include "engine/Engine.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(UIWCEndRewardPage, engine::Component);

bool UIWCEndRewardPage::SendServerRequest = false;
bool UIWCEndRewardPage::AwardReceived = false;
bool UIWCEndRewardPage::AwardConsumed = false;

namespace {
[[maybe_unused]] const bool kReset = (engine::OnEngineReset([] {
                                        UIWCEndRewardPage::SendServerRequest = false;
                                        UIWCEndRewardPage::AwardReceived = false;
                                        UIWCEndRewardPage::AwardConsumed = false;
                                      }),
                                      true);
}  // namespace

void UIWCEndRewardPage::Fields(engine::FieldVisitor& v) {
  engine::Behaviour::Fields(v);
  v.Field("ShowCollect", ShowCollect);
}
