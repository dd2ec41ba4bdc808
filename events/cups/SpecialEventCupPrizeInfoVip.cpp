/*
 * Runs the base panel's Setup first and then adds the stage's VIP prizes, which the base ignores.
 * The prizes go to goVipPrizes, and a separate amount text is filled for a lone currency prize.
 */
#include "events/cups/SpecialEventCupPrizeInfoVip.h"

#include <string>

#include "core/StringUtils.h"
#include "engine/FieldVisitor.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "events/panels/SpecialEventProgressVipPrizeUI.h"

ENGINE_REGISTER_TYPE(SpecialEventCupPrizeInfoVip, SpecialEventCupPrizeInfo);

void SpecialEventCupPrizeInfoVip::Fields(engine::FieldVisitor& v) {
  SpecialEventCupPrizeInfo::Fields(v);
  v.Field("goVipPrizes", goVipPrizes);
  v.Field("amount", amount);
}

void SpecialEventCupPrizeInfoVip::Setup(const std::optional<std::vector<SpecialEventReward>>& rewards,
                                        const std::string& cupTemplate, const std::string& logo, int32_t cupType,
                                        int32_t winsCount, std::shared_ptr<SpecialEventDataSO> data, bool showCup,
                                        bool showWinCount, bool /*showCoinsCount*/,
                                        const std::vector<SpecialEventReward>& vipRewards) {
  // The qualified call runs the base version directly; a virtual call would come back here.
  SpecialEventCupPrizeInfo::Setup(rewards, cupTemplate, logo, cupType, winsCount, std::move(data), showCup, showWinCount,
                                  false, {});
  if (SpecialEventProgressVipPrizeUI* vip = goVipPrizes.get()) vip->Setup(vipRewards, false, false);
  if (engine::ui::Text* text = amount.get()) {
    // The size is tested first, so an empty list never reaches vipRewards[0]. One prize of 12,000
    // coins reads "12,000"; any other item, or two prizes, blanks the text left by an earlier
    // stage.
    const bool currency = vipRewards.size() == 1 && (vipRewards[0].id == SpecialEventReward::kCoinsId ||
                                                     vipRewards[0].id == SpecialEventReward::kCashId);
    text->SetText(currency ? Quillon::Core::StringUtils::FormatGroupSeparator(vipRewards[0].quantity) : std::string());
  }
}
