/*
 * Checks which changes of user DefaultUserService announces and what listeners can read meanwhile.
 * Two listeners write into one list, so the test covers the order of the notices as well as their
 * content. It starts from the default service with no user set.
 */
#include "core/user/DefaultUserService.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/user/UserService.h"
#include "testing/EngineFixture.h"

namespace {

using Quillon::User::DefaultUserService;
using Quillon::User::IUser;
using Quillon::User::UserService;

struct User : IUser {
  explicit User(std::string id) : id(std::move(id)) {}
  std::string UserId() const override { return id; }
  std::string id;
};

class DefaultUserServiceTest : public EngineFixture {};

TEST_F(DefaultUserServiceTest, ChangeOfUserIsAnnouncedOnlyForAnotherId) {
  DefaultUserService* service = Quillon::User::UserServiceProvider::DefaultImplementation();
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(UserService::User(), nullptr);
  // Captured by reference in both listeners, so it must outlive the SetUser calls below.
  std::vector<std::string> heard;
  auto name = [](IUser* u) { return u != nullptr ? u->UserId() : std::string("none"); };
  UserService::UserWillUpdate().Subscribe([&](IUser* from, IUser* to) { heard.push_back("will " + name(from) + ">" + name(to)); });
  UserService::UserUpdated().Subscribe([&](IUser* from, IUser* to) {
    heard.push_back("did " + name(from) + ">" + name(to) + " now " + name(UserService::User()));
  });

  User first("7"), same("7"), other("8");
  service->SetUser(&first);
  service->SetUser(&same);
  EXPECT_EQ(UserService::User(), &first) << "an equal id keeps the stored object";
  service->SetUser(&other);
  service->SetUser(nullptr);
  // The second null compares none with none, so the list gets nothing more.
  service->SetUser(nullptr);
  EXPECT_EQ(heard, (std::vector<std::string>{"will none>7", "did none>7 now 7", "will 7>8", "did 7>8 now 8",
                                             "will 8>none", "did 8>none now none"}));
}

}  // namespace
