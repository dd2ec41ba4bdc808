#include "downloads/RYDownloader/RYDownloadsManager.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "testing/EngineFixture.h"
#include "testing/HttpTestHost.h"

namespace {

using Quillon::RYDownloader::CallbackTrigger;
using Quillon::RYDownloader::ErrorReason;
using Quillon::RYDownloader::FileIdentifier;
using Quillon::RYDownloader::RYDownloadsManager;
using Quillon::RYDownloader::Internal::DownloadRequestType;

struct RecordingListener : RYDownloadsManager::IListener {
  void OnFileDownloaded(const FileIdentifier& file) override { calls.push_back("ok " + file.Id()); }
  void OnFileDownloadingFailed(const std::string& id, ErrorReason error) override {
    calls.push_back(std::string("fail ") + id + " " + Quillon::RYDownloader::ToString(error));
  }
  std::vector<std::string> calls;
};

class RYDownloadsManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    root = std::filesystem::path(persistentPath()) / "host";
    std::filesystem::create_directories(root);
    for (const char* name : {"a.bin", "b.bin", "c.bin"}) std::ofstream(root / name) << name;
    host = std::make_unique<freekick::testing::HttpTestHost>(root);
    manager = CreateWith<RYDownloadsManager>("Downloads");
  }
  void TearDown() override {
    host.reset();
    EngineFixture::TearDown();
  }
  std::string Url(const std::string& name) const { return host->BaseUrl() + "/" + name; }
  void RunUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done());
  }

  std::filesystem::path root;
  std::unique_ptr<freekick::testing::HttpTestHost> host;
  RYDownloadsManager* manager = nullptr;
};

TEST_F(RYDownloadsManagerTest, DefaultLocalPaths) {
  EXPECT_EQ(manager->GetDefaultLocalPath("http://h/files/a.bin"),
            persistentPath() + "/GenericDownloadedFiles/a.bin");
  EXPECT_EQ(manager->GetDefaultLocalPath("http://h/files/"), "");
  manager->SetDefaultLocalPath("/tmp/x");
  EXPECT_EQ(manager->GetDefaultLocalPath("http://h/a.bin"), "/tmp/x/a.bin");
  manager->SetDefaultLocalPath("/tmp/y/");
  EXPECT_EQ(manager->GetDefaultLocalPath("http://h/a.bin"), "/tmp/y/a.bin");
  manager->ResetDefaultLocalPath();
  EXPECT_EQ(manager->OverrideDefaultGenericPath(), "");

  // An address ending in "/" gives no default: nothing is prepared.
  manager->PrepareDownload("folder", "http://h/files/");
  EXPECT_FALSE(manager->RequestExists("folder", DownloadRequestType::All));
}

TEST_F(RYDownloadsManagerTest, PreparingAnIdTwiceKeepsTheFirstPaths) {
  manager->PrepareDownload("a", Url("a.bin"), persistentPath() + "/first");
  manager->PrepareDownload("a", Url("b.bin"), persistentPath() + "/second");
  RYDownloadsManager::DownloadRequestPtr request;
  ASSERT_TRUE(manager->RequestExists("a", DownloadRequestType::Ready, request));
  EXPECT_EQ(request->RemotePath, Url("a.bin"));
  EXPECT_EQ(request->LocalPath, persistentPath() + "/first");
  EXPECT_EQ(manager->ReadyRequests().size(), 1u);
}

TEST_F(RYDownloadsManagerTest, OneAtATimeStartsTheLastAndQueuesTheRest) {
  RecordingListener listener;
  manager->Subscribe(&listener);
  manager->Subscribe(&listener, CallbackTrigger::New);  // ignored: already subscribed
  manager->SetSimultaneousDownloads(1);
  for (const char* id : {"a", "b", "c"}) manager->PrepareDownload(id, Url(std::string(id) + ".bin"));
  manager->StartAllDownloads(false);

  EXPECT_TRUE(manager->RequestExists("c", DownloadRequestType::OnGoing));
  EXPECT_TRUE(manager->RequestExists("a", DownloadRequestType::Pending));
  EXPECT_TRUE(manager->RequestExists("b", DownloadRequestType::Pending));
  EXPECT_TRUE(manager->ReadyRequests().empty());

  RunUntil([&] { return listener.calls.size() == 3; });
  // Pending requests are walked from the last, so "a" goes before "b".
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"ok c", "ok a", "ok b"}));
  EXPECT_TRUE(manager->OnGoingRequests().empty());
  EXPECT_TRUE(manager->PendingRequests().empty());
  for (const char* id : {"a", "b", "c"}) EXPECT_TRUE(manager->FileWasDownloadedInCurrentSession(id));
  EXPECT_TRUE(manager->FileIsInCache(persistentPath() + "/GenericDownloadedFiles/b.bin"));
}

TEST_F(RYDownloadsManagerTest, LateListenersHearOfCompletedFiles) {
  RecordingListener early;
  manager->Subscribe(&early, CallbackTrigger::All, "b");
  manager->SetSimultaneousDownloads(1);  // "b" waits for "a": a fixed completion order
  manager->PrepareAndStartDownload("a", Url("a.bin"), "", false);
  manager->PrepareAndStartDownload("b", Url("b.bin"), "", false);
  RunUntil([&] { return manager->FileWasDownloadedInCurrentSession("a") && manager->FileWasDownloadedInCurrentSession("b"); });
  EXPECT_EQ(early.calls, std::vector<std::string>{"ok b"});

  RecordingListener all, onlyB, onlyNew;
  manager->Subscribe(&all, CallbackTrigger::AlreadyDone);
  manager->Subscribe(&onlyB, CallbackTrigger::All, "b");
  manager->Subscribe(&onlyNew, CallbackTrigger::New);
  EXPECT_EQ(all.calls, (std::vector<std::string>{"ok a", "ok b"}));
  EXPECT_EQ(onlyB.calls, std::vector<std::string>{"ok b"});
  EXPECT_TRUE(onlyNew.calls.empty());
}

TEST_F(RYDownloadsManagerTest, FailureReturnsTheRequestToReadyAndPresentFilesAreNotFetched) {
  RecordingListener listener;
  manager->Subscribe(&listener);
  manager->SetDownloadAttempts(1);
  manager->PrepareAndStartDownload("m", Url("missing.bin"), "", true);
  RunUntil([&] { return !listener.calls.empty(); });
  EXPECT_EQ(listener.calls, std::vector<std::string>{"fail m InternalError"});
  RYDownloadsManager::DownloadRequestPtr request;
  ASSERT_TRUE(manager->RequestExists("m", DownloadRequestType::Ready, request));
  EXPECT_FALSE(request->OnlyIfNotPresent);

  // A file already there is reported at once without a transfer and keeps no place.
  const std::string present = persistentPath() + "/present.bin";
  std::ofstream(present) << "here";
  const size_t before = host->Requests().size();
  manager->SetSimultaneousDownloads(1);
  manager->PrepareAndStartDownload("p", Url("a.bin"), present, true);
  EXPECT_EQ(listener.calls.back(), "ok p");
  EXPECT_EQ(host->Requests().size(), before);
  EXPECT_FALSE(manager->RequestExists("p", DownloadRequestType::All));
  EXPECT_FALSE(manager->FileWasDownloadedInCurrentSession("p"));
  manager->PrepareAndStartDownload("a", Url("a.bin"), "", false);
  EXPECT_TRUE(manager->RequestExists("a", DownloadRequestType::OnGoing));
  manager->Unsubscribe(&listener);
}

}  // namespace
