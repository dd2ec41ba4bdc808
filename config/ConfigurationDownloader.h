#pragma once
// Downloads one configuration version's archive (with attempts), checks and
// moves the unpacked files into the persistent data folder under the
// exclusion rules, and loads configuration files on worker threads. Results
// come back on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "config/ConfigurationArchive.h"
#include "core/Manager.h"
#include "engine/Event.h"

class CompressedFileDownloader;
namespace platform {
class Regex;
class ThreadPool;
}  // namespace platform

class ConfigurationDownloader : public Manager<ConfigurationDownloader> {
 public:
  struct OnJsonFileLoadedEventArgs {
    std::string id;
    std::string fileName;
    bool success = false;
    // Null when nothing was read. Not const: the one consumer takes the map
    // over instead of copying a whole configuration.
    std::shared_ptr<ConfigRow> fileContent;
  };
  struct OnTextFileLoadedEventArgs {
    std::string id;
    std::string fileName;
    bool success = false;
    std::string fileContent;
  };

  ConfigurationDownloader();
  ~ConfigurationDownloader() override;

  // Component data.
  CompressedFileDownloader* compressedFileDownloader = nullptr;  // made on this object when not set
  int32_t maxAttemptCount = 3;
  std::string zipFileName = "configuration.zip";
  std::string tempUnzipFolderName = "ConfigurationUnzip";
  std::vector<std::string> blackListRules;
  // Bound of one archive request in seconds.
  double downloadTimeoutSeconds = 60.0;
  // A CA trusted besides the system store (tests only).
  std::string extraCaFile;
  // Checks the unpacked folder before anything is moved (runs on the move
  // thread; touches only files): an error text refuses the archive.
  std::function<std::optional<std::string>(const std::string& folder)> archiveCheck;
  // What an archive may land: these names, each at the top of the persistent
  // folder (the manager gives its configuration and language files). Anything
  // else in an archive stays behind, logged.
  std::vector<std::string> archiveFiles;
  // Names at the top of the persistent folder where the client keeps its own
  // state; a trailing '/' marks a folder. An archive that names any of them,
  // or a ".cache" file anywhere, is refused whole: it is not a configuration
  // archive, whatever else it holds.
  std::vector<std::string> statePlaces;

  // What an archive is judged by, taken on the main thread for the move thread.
  struct ArchiveRules {
    std::vector<std::string> files;
    std::vector<std::string> statePlaces;
    std::function<std::optional<std::string>(const std::string& folder)> check;
  };
  ArchiveRules Rules() const { return {archiveFiles, statePlaces, archiveCheck}; }

  // What one archive's landing did.
  struct Landing {
    // Set when the archive was refused whole; nothing was moved then.
    std::optional<std::string> refusal;
    bool moved = false;  // every file that may land did
    std::vector<std::string> landed;    // names moved into place
    std::vector<std::string> leftOut;   // paths within the archive left behind, with why
  };

  engine::Event<> OnUpdateSuccess;
  // The argument: the cached files were partly replaced before the failure.
  engine::Event<bool> OnUpdateFailed;
  engine::Event<const OnJsonFileLoadedEventArgs&> OnJsonFileLoaded;
  engine::Event<const OnTextFileLoadedEventArgs&> OnTextFileLoaded;

  // Ignored while a download is in progress. baseAddress: the configuration host.
  void DownloadNewConfiguration(int32_t latestConfigVersion, const std::string& baseAddress);
  void LoadJsonConfigurationFile(const std::string& id, const std::string& fileName);
  void LoadTextConfigurationFile(const std::string& id, const std::string& fileName);
  bool PassesBlacklistControl(const std::string& filename);

  bool OperationOngoing() const { return operationOngoing_; }
  int32_t AttemptCount() const { return attemptCount_; }
  int32_t ConfigVersion() const { return configVersion_; }
  const std::string& NetworkPath() const { return networkPath_; }

  // Lands the unpacked archive in source into destination: the archive's
  // files only, under the exclusion rules; then source is deleted with what
  // was left in it (any thread).
  Landing LandArchive(const std::string& source, const std::string& destination, const ArchiveRules& rules);

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void StartAttempt();
  void OnAttemptFailed(const std::string& reason);
  void OnAttemptSucceeded();
  void CompileRules();
  Landing LandFiles(const std::string& source, const std::string& destination, const ArchiveRules& rules);
  platform::ThreadPool& Workers();

  int32_t configVersion_ = 0;
  bool operationOngoing_ = false;
  int32_t attemptCount_ = 0;
  std::string networkPath_;
  std::string localTempPath_;

  std::once_flag rulesCompiled_;
  std::vector<std::unique_ptr<platform::Regex>> blackListRegexes_;
  std::vector<std::string> blackListContainedStrings_;
  std::vector<std::string> blackListEqualsStrings_;

  std::unique_ptr<platform::ThreadPool> workers_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
