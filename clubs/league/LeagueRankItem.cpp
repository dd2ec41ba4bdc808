/*
 * Switches on one of four badge objects for a place. SetRank wakes the item and turns all four off
 * first, so a reused row keeps no older badge. DisableItem hides the whole item, which a later
 * SetRank undoes.
 */
#include "clubs/league/LeagueRankItem.h"

#include <string>

#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Text.h"

void LeagueRankItem::Fields(engine::FieldVisitor& v) {
  engine::MonoBehaviour::Fields(v);
  v.Field("firstRank", firstRank);
  v.Field("secondRank", secondRank);
  v.Field("thirdRank", thirdRank);
  v.Field("standardRank", standardRank);
  v.Field("standardRankText", standardRankText);
}

void LeagueRankItem::SetRank(int32_t rank) {
  if (!gameObject()->activeInHierarchy()) gameObject()->SetActive(true);
  const engine::Ref<engine::GameObject>* parts[] = {&firstRank, &secondRank, &thirdRank, &standardRank};
  for (const auto* part : parts) {
    if (*part) (*part)->SetActive(false);
  }
  // Place 2 shows secondRank; place 4, and also 0 or a negative number, falls through to
  // standardRank.
  const engine::Ref<engine::GameObject>& shown = rank == 1 ? firstRank : rank == 2 ? secondRank : rank == 3 ? thirdRank : standardRank;
  if (shown) shown->SetActive(true);
  if (rank < 1 || rank > 3) {
    if (engine::ui::Text* text = standardRankText.get()) text->SetText(std::to_string(rank));
  }
}

void LeagueRankItem::DisableItem() { gameObject()->SetActive(false); }

ENGINE_REGISTER_TYPE(LeagueRankItem, engine::Component);
