/*
 * Runs the downloader against a local HTTP host that serves small archives written for each test,
 * and checks the extracted files, the order of callbacks and the error texts. Requests return at
 * once, so each test steps the engine through StepUntil until a callback has left its mark. The
 * archives share the entry a.txt with different contents, so the text found there tells which
 * archive was extracted last.
 */
#include "downloads/CompressedFileDownloader.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <zip.h>

#include "core/TaskExecutorScript.h"
#include "testing/EngineFixture.h"
#include "testing/HttpTestHost.h"

namespace {

namespace fs = std::filesystem;
using freekick::testing::HttpTestHost;

void WriteZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& files) {
  fs::create_directories(path.parent_path());
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr);
  for (const auto& [name, content] : files) {
    // The last argument leaves ownership of the buffer with the caller, and libzip reads it only
    // in zip_close, so the contents in files must live until then.
    zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
    ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0) << name;
  }
  // Nothing is written to disk before this call, so this is where a write error shows.
  ASSERT_EQ(zip_close(archive), 0);
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CompressedFileDownloaderTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The served folder lies beside the persistent path, not inside it, so extracted files cannot
    // mix with the archives; TearDown removes it separately.
    root = fs::path(persistentPath() + "_host");
    WriteZip(root / "one.zip", {{"a.txt", "one"}, {"sub/b.txt", "one-b"}});
    WriteZip(root / "two.zip", {{"a.txt", "two"}});
    WriteZip(root / "three.zip", {{"a.txt", "three"}});
    // One harmless entry and one that climbs out of the folder, to show that the first is not
    // written either.
    WriteZip(root / "evil.zip", {{"fine.txt", "x"}, {"../escaped.txt", "x"}});
    // Begins with the letters of a zip signature but has no archive structure, so the download
    // succeeds and the extraction fails.
    std::ofstream(root / "corrupt.zip") << "PK this is not an archive";
    host = std::make_unique<HttpTestHost>(root);
    CreateWith<TaskExecutorScript>("tasks");
    downloader = CreateWith<CompressedFileDownloader>("zips");
  }
  void TearDown() override {
    host.reset();
    EngineFixture::TearDown();
    std::error_code ec;
    fs::remove_all(root, ec);
  }
  std::string Url(const std::string& name) const { return host->BaseUrl() + "/" + name; }
  // Routines and callbacks advance only while the engine is stepped, so waiting means stepping. A
  // condition that never comes true ends in false after 20 seconds, and the test fails instead of
  // hanging.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  fs::path root;
  std::unique_ptr<HttpTestHost> host;
  CompressedFileDownloader* downloader = nullptr;
};

TEST_F(CompressedFileDownloaderTest, RequestsForOneFolderRunOneAfterAnotherInOrder) {
  const fs::path folder = fs::path(persistentPath()) / "out";
  std::vector<std::string> events;
  // The callback takes copies of name and folder because it runs after this call has returned,
  // when the string passed as name is gone.
  auto request = [&](const std::string& name, const std::string& path) {
    downloader->DownloadZippedFiles(
        Url(name + ".zip"), path,
        [&, name, folder] {
          // The folder holds this archive's files when its callback runs, and
          // the next waiting request has already started.
          events.push_back(name + ":" + ReadText(folder / "a.txt") + ":" +
                           std::to_string(downloader->PendingCount(folder.lexically_normal().string())));
        },
        [&](const std::string& error) { events.push_back("failed " + error); });
  };
  request("one", folder.string());
  // The same folder in another spelling is the same key.
  request("two", (fs::path(persistentPath()) / "x" / ".." / "out").string());
  request("three", folder.string() + "/");
  // All three requests share one key, so only one folder counts as busy while two requests wait.
  EXPECT_EQ(downloader->OngoingUnzipRequests().size(), 1u);
  ASSERT_TRUE(StepUntil([&] { return events.size() == 3; }));
  // When the first callback runs, request two has already left the queue and only three waits,
  // hence 1. Then three leaves as well, so the other two callbacks see 0.
  EXPECT_EQ(events, (std::vector<std::string>{"one:one:1", "two:two:0", "three:three:0"}));
  // The later archives hold only a.txt, and extraction does not empty the folder first, so this
  // file from the first archive is still there.
  EXPECT_EQ(ReadText(folder / "sub" / "b.txt"), "one-b");
  EXPECT_TRUE(downloader->OngoingUnzipRequests().empty());
}

TEST_F(CompressedFileDownloaderTest, AnotherFolderStartsAtOnce) {
  int done = 0;
  downloader->DownloadZippedFiles(Url("one.zip"), persistentPath() + "/a", [&] { ++done; }, nullptr);
  downloader->DownloadZippedFiles(Url("two.zip"), persistentPath() + "/b", [&] { ++done; }, nullptr);
  // Two different keys are both busy straight after the calls, so the second request did not wait
  // for the first.
  EXPECT_EQ(downloader->OngoingUnzipRequests().size(), 2u);
  ASSERT_TRUE(StepUntil([&] { return done == 2; }));
  EXPECT_EQ(ReadText(fs::path(persistentPath()) / "b" / "a.txt"), "two");
}

TEST_F(CompressedFileDownloaderTest, FailuresReportTheirTextAndLetTheQueueGoOn) {
  const std::string folder = persistentPath() + "/out";
  std::vector<std::string> failures;
  bool succeeded = false;
  auto fail = [&](const std::string& error) { failures.push_back(error); };
  // The three bad requests fail at different points: the missing file at the HTTP answer, the
  // other two while the archive is read. Each must still hand the folder on to the next.
  downloader->DownloadZippedFiles(Url("missing.zip"), folder, [&] { failures.push_back("unexpected"); }, fail);
  downloader->DownloadZippedFiles(Url("corrupt.zip"), folder, nullptr, fail);
  downloader->DownloadZippedFiles(Url("evil.zip"), folder, nullptr, fail);
  downloader->DownloadZippedFiles(Url("one.zip"), folder, nullptr, nullptr);  // no callbacks at all
  downloader->DownloadZippedFiles(Url("two.zip"), folder, [&] { succeeded = true; }, fail);
  // Waiting for the last request is enough: the folder runs its requests in order, so the failures
  // before it have been reported by then.
  ASSERT_TRUE(StepUntil([&] { return succeeded; }));
  ASSERT_EQ(failures.size(), 3u);
  // The status text built from the response carries the code, as in HTTP/1.1 404.
  EXPECT_NE(failures[0].find("404"), std::string::npos) << failures[0];
  EXPECT_FALSE(failures[1].empty());
  EXPECT_FALSE(failures[2].empty());
  // The escaping archive was refused as a whole.
  EXPECT_FALSE(fs::exists(fs::path(folder) / "fine.txt") && ReadText(fs::path(folder) / "fine.txt") == "x");
  EXPECT_FALSE(fs::exists(fs::path(persistentPath()) / "escaped.txt"));
  // The request without callbacks wrote one here and the last request replaced it with two, so the
  // queue went past both.
  EXPECT_EQ(ReadText(fs::path(folder) / "a.txt"), "two");
}

// An archive larger than the downloader takes is refused unread: nothing lands.
TEST_F(CompressedFileDownloaderTest, AnArchivePastTheSizeBoundFailsAndWritesNothing) {
  const std::string folder = persistentPath() + "/out";
  // One byte below the real size, the smallest excess that must be refused; the second half sets
  // the exact size, which must pass.
  downloader->maxArchiveBytes = fs::file_size(root / "one.zip") - 1;
  std::string error;
  // An empty error text is stored as a question mark, because the wait below ends only when the
  // string is filled.
  downloader->DownloadZippedFiles(Url("one.zip"), folder, [&] { error = "unexpected success"; },
                                  [&](const std::string& e) { error = e.empty() ? "?" : e; });
  ASSERT_TRUE(StepUntil([&] { return !error.empty(); }));
  // The message names the bound in force, which tells this refusal apart from any other failure.
  EXPECT_NE(error.find("larger than the " + std::to_string(downloader->maxArchiveBytes) + " bytes"), std::string::npos)
      << error;
  EXPECT_FALSE(fs::exists(fs::path(folder) / "a.txt"));
  // At the bound it is taken.
  downloader->maxArchiveBytes = fs::file_size(root / "one.zip");
  bool succeeded = false;
  downloader->DownloadZippedFiles(Url("one.zip"), folder, [&] { succeeded = true; }, nullptr);
  ASSERT_TRUE(StepUntil([&] { return succeeded; }));
  // The same downloader and folder work again after the refusal, so the failed request did not
  // leave the folder busy.
  EXPECT_EQ(ReadText(fs::path(folder) / "sub" / "b.txt"), "one-b");
}

TEST_F(CompressedFileDownloaderTest, TimeOutEndsTheRequest) {
  host->SetDelay(std::chrono::hours(1));  // held until the host stops: the time-out always wins
  // Becomes a total time-out of 200 milliseconds, far below the 20 seconds StepUntil allows.
  downloader->requestTimeoutSeconds = 0.2;
  std::string error;
  downloader->DownloadZippedFiles(Url("one.zip"), persistentPath() + "/out", nullptr,
                                  [&](const std::string& e) { error = e.empty() ? "?" : e; });
  ASSERT_TRUE(StepUntil([&] { return !error.empty(); }));
  host->SetDelay(std::chrono::milliseconds(0));
}

}  // namespace
