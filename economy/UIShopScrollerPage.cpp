#include "economy/UIShopScrollerPage.h"

#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

namespace {
[[maybe_unused]] bool registeredReset = (engine::OnEngineReset([] {
                          UIShopScrollerPage::areaToBeShownAtStartup.clear();
                          UIShopScrollerPage::shopOpenedFromFooter = false;
                        }),
                        true);
}

ENGINE_REGISTER_TYPE(UIShopScrollerPage, engine::Component);
