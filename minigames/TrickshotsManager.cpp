/*
 * Ends a challenge, logs the ticket purchase's answer and returns the static ticket id to -1 on an
 * engine reset.
 */
#include "minigames/TrickshotsManager.h"

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/TypeRegistry.h"

namespace {
// The comma expression registers the reset callback during static initialization and yields true.
bool registeredReset = (engine::OnEngineReset([] { TrickshotsManager::ticketId = -1; }), true);
}

void TrickshotsManager::QuitTrickshots(bool, bool, bool) {
  (void)registeredReset;
  ChallengeOnGoing = false;
}

void TrickshotsManager::OnSoftPurchaseResponse(const protocol::purchase_product_result& data) {
  engine::Debug::Log("TrickshotsManager: ticket purchase " + data.purchase_id() + " answered");
}

ENGINE_REGISTER_TYPE(TrickshotsManager, engine::Component);
