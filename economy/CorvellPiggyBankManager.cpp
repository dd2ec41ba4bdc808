#include "economy/CorvellPiggyBankManager.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

namespace {
bool registeredReset = (engine::OnEngineReset([] { CorvellPiggyBankManager::PIGGY_BANK_ID = -1; }), true);
}

void CorvellPiggyBankManager::OnSoftPurchaseResponse(const protocol::purchase_product_result& data) {
  (void)registeredReset;
  engine::Debug::Log("CorvellPiggyBankManager: piggy bank purchase " + data.purchase_id() + " answered");
}

ENGINE_REGISTER_TYPE(CorvellPiggyBankManager, engine::Component);
