#pragma once
// The lower half of a player profile: the statistics as rich-text rows, and
// the club section's look by the viewer's and the player's roles.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "protocol/player.pb.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

class UIUserDataContent : public engine::MonoBehaviour {
 public:
  // The club manager's roles.
  enum class MemberRole : int32_t { None = 0, Member = 1, ViceCaptain = 3, Captain = 4 };
  struct ClubButtons {
    bool kick = false;
    bool promoteToCaptain = false;
    bool promoteToViceCaptain = false;
    bool demoteToMember = false;
    bool scrolling = false;
    bool operator==(const ClubButtons&) const = default;
  };

  void Fields(engine::FieldVisitor& v) override;

  void ResetData();
  // The mark that says the shown user was invited to the player's club.
  void ShowInvitedFeedback(bool shown);
  void FillData(const protocol::user_data& userData, bool forceIsInSameClub);
  void ShowClubRow(const protocol::user_data& userData);

  // "12%": won of played, halves to the even neighbour; "0%" without games.
  static std::string WinRate(int32_t won, int32_t played);
  // "-" for no rank, else "#" and the rank.
  static std::string Rank(int32_t rank);
  // The last-online text's key and its number ("$"), for seconds since the last login.
  static std::pair<std::string, int64_t> LastOnline(int64_t elapsedSeconds);
  static ClubButtons ClubButtonsFor(MemberRole viewer, MemberRole player);
  // "1,234,567".
  static std::string Grouped(uint64_t value);

  engine::Ref<engine::ui::Text> tfTotalWinningsLabel, tfTotalWinningsValue, tfWinRate, tfWinStreak, tfWorldRank, tfCountryRank,
      tfShootingRaceRecord, tfCareerStars;
  engine::Ref<engine::GameObject> loadingInfo, StarsIcon;
  std::string colorLabel = "#FFFFFFFF";
  std::string colorInfo = "#FFDF00FF";
  std::string sizeInfo = "32";
  protocol::user_data cachedUserData;
  bool forceIsInSameClub = false;
  engine::Ref<engine::GameObject> invitedFeedbackGo;
  // The club row: its information, joining the user's club, inviting the user to the player's.
  engine::Ref<engine::GameObject> clubSectionGo, btClubInfoGo, btJoinClubGo, btInviteToClubGo;

 private:
  std::string Row(const std::string& caption, const std::string& value, const char* after = ": ") const;
};
