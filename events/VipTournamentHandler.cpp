#include "events/VipTournamentHandler.h"

#include <exception>

#include "config/ConfigurationManager.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "persistence/PlayerData.h"

namespace {
const bool kResetRegistered = (engine::OnEngineReset([] {
                                 VipTournamentHandler::dHandle.clear();
                                 VipTournamentHandler::fromRewardPage = false;
                               }),
                               true);
}  // namespace

void VipTournamentHandler::Initialize() {
  const ConfigurationManager* config = ConfigurationManager::Get();
  if (config == nullptr) {
    allVipPassData.reset();
    return;
  }
  try {
    allVipPassData = config->GetVipPassData();
  } catch (const std::exception& e) {
    // A sheet that repeats a pass id gives no passes at all.
    engine::Debug::LogError(std::string("[VipTournamentHandler] the VIP passes do not read: ") + e.what());
    allVipPassData.reset();
  }
}

bool VipTournamentHandler::HasVipPass(const std::string& vipPassId) const {
  const std::optional<VipPassData> pass = GetVipPassData(vipPassId);
  const PlayerData* player = PlayerData::Instance();
  return pass.has_value() && player != nullptr && player->OwnProduct(pass->vipProduct);
}

std::optional<VipTournamentHandler::VipPassData> VipTournamentHandler::GetVipPassData(const std::string& vipPassId) const {
  if (!allVipPassData) return std::nullopt;
  const auto it = allVipPassData->find(vipPassId);
  if (it == allVipPassData->end()) return std::nullopt;
  return it->second;
}
