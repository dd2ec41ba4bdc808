#include "config/ConfigurationDownloader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "core/TaskExecutorScript.h"
#include "downloads/CompressedFileDownloader.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "platform/AtomicFile.h"
#include "platform/Regex.h"
#include "platform/ThreadPool.h"
#include "engine/TypeRegistry.h"

ENGINE_REGISTER_TYPE(ConfigurationDownloader, engine::Behaviour);

namespace fs = std::filesystem;

namespace {

std::optional<std::string> ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

void Post(Task task) {
  if (TaskExecutorScript* executor = TaskExecutorScript::Instance()) executor->ScheduleTask(std::move(task));
}

// Sub-folders first, then files, then the folder; failures are ignored.
void DeleteFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_directory(ec)) {
      DeleteFolder(entry.path());
    } else {
      files.push_back(entry.path());
    }
  }
  for (const auto& file : files) fs::remove(file, ec);
  fs::remove(folder, ec);
}

}  // namespace

ConfigurationDownloader::ConfigurationDownloader() = default;

ConfigurationDownloader::~ConfigurationDownloader() {
  if (workers_) workers_->Shutdown();
}

void ConfigurationDownloader::Awake() {
  Manager<ConfigurationDownloader>::Awake();
  if (compressedFileDownloader == nullptr) {
    compressedFileDownloader = gameObject()->GetComponent<CompressedFileDownloader>();
    if (compressedFileDownloader == nullptr) compressedFileDownloader = gameObject()->AddComponent<CompressedFileDownloader>();
  }
}

void ConfigurationDownloader::Fields(engine::FieldVisitor& visitor) {
  Manager<ConfigurationDownloader>::Fields(visitor);
  visitor.Field("maxAttemptCount", maxAttemptCount);
  visitor.Field("zipFileName", zipFileName);
  visitor.Field("tempUnzipFolderName", tempUnzipFolderName);
  visitor.Field("blackListRules", blackListRules);
  visitor.Field("downloadTimeoutSeconds", downloadTimeoutSeconds);
}

void ConfigurationDownloader::OnDestroy() {
  *alive_ = false;
  if (workers_) workers_->Shutdown();
  Manager<ConfigurationDownloader>::OnDestroy();
}

platform::ThreadPool& ConfigurationDownloader::Workers() {
  if (!workers_) workers_ = std::make_unique<platform::ThreadPool>(3);
  TaskExecutorScript::GetOrCreate(true);
  return *workers_;
}

void ConfigurationDownloader::DownloadNewConfiguration(int32_t latestConfigVersion, const std::string& baseAddress) {
  if (operationOngoing_) return;
  configVersion_ = latestConfigVersion;
  operationOngoing_ = true;
  attemptCount_ = 0;
  std::string base = baseAddress;
  while (!base.empty() && base.back() == '/') base.pop_back();
  networkPath_ = base + "/" + std::to_string(configVersion_) + "/" + zipFileName;
  localTempPath_ = (fs::path(engine::Application::persistentDataPath()) / tempUnzipFolderName).string();
  StartAttempt();
}

void ConfigurationDownloader::StartAttempt() {
  ++attemptCount_;
  // Leftovers of an earlier attempt must not be taken for this archive's files.
  DeleteFolder(localTempPath_);
  if (compressedFileDownloader == nullptr) {
    OnAttemptFailed("no zip downloader");
    return;
  }
  compressedFileDownloader->requestTimeoutSeconds = downloadTimeoutSeconds;
  compressedFileDownloader->extraCaFile = extraCaFile;
  std::shared_ptr<bool> alive = alive_;
  compressedFileDownloader->DownloadZippedFiles(
      networkPath_, localTempPath_,
      [this, alive] {
        if (*alive) OnAttemptSucceeded();
      },
      [this, alive](const std::string& reason) {
        if (*alive) OnAttemptFailed(reason);
      });
}

void ConfigurationDownloader::OnAttemptFailed(const std::string& reason) {
  engine::Debug::LogWarning("[ConfigurationDownloader] attempt " + std::to_string(attemptCount_) + " of " +
                            networkPath_ + " failed: " + reason);
  DeleteFolder(localTempPath_);
  if (attemptCount_ < maxAttemptCount) {
    StartAttempt();
    return;
  }
  operationOngoing_ = false;
  OnUpdateFailed.Invoke(false);
}

void ConfigurationDownloader::OnAttemptSucceeded() {
  const fs::path source = localTempPath_;
  const fs::path destination = engine::Application::persistentDataPath();
  // Copied here for the move thread; the exclusion rules it also asks are the
  // scene's, set once at load and never changed while an archive lands.
  ArchiveRules rules = Rules();
  std::shared_ptr<bool> alive = alive_;
  Workers().Queue([this, source, destination, rules = std::move(rules), alive] {
    Landing landing = LandArchive(source.string(), destination.string(), rules);
    Post([this, alive, landing = std::move(landing)] {
      if (!*alive) return;
      operationOngoing_ = false;
      for (const std::string& entry : landing.leftOut)
        engine::Debug::LogWarning("[ConfigurationDownloader] archive entry " + entry);
      if (landing.refusal) {
        engine::Debug::LogWarning("[ConfigurationDownloader] archive refused: " + *landing.refusal);
        OnUpdateFailed.Invoke(false);
      } else if (!landing.moved) {
        engine::Debug::LogWarning("[ConfigurationDownloader] moving the unpacked files failed");
        OnUpdateFailed.Invoke(!landing.landed.empty());
      } else {
        OnUpdateSuccess.Invoke();
      }
    });
  });
}

ConfigurationDownloader::Landing ConfigurationDownloader::LandArchive(const std::string& source,
                                                                      const std::string& destination,
                                                                      const ArchiveRules& rules) {
  Landing landing;
  std::error_code ec;
  if (fs::is_directory(source, ec)) {
    landing = LandFiles(source, destination, rules);
  } else {
    landing.refusal = "the unpacked folder is missing";
  }
  DeleteFolder(source);
  return landing;
}

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && EqualsIgnoringCase(text.substr(text.size() - end.size()), end);
}

// A path within the archive that names a place of the client's own state.
// Case does not count: some devices' file systems ignore it.
bool IsStatePlace(const fs::path& relative, const std::vector<std::string>& places) {
  const std::string top = relative.begin()->string();
  for (std::string place : places) {
    while (!place.empty() && place.back() == '/') place.pop_back();
    if (!place.empty() && EqualsIgnoringCase(top, place)) return true;
  }
  // A bundle's cache record: with it a planted bundle loads as if downloaded.
  return EndsWithIgnoringCase(relative.filename().string(), ".cache");
}

}  // namespace

ConfigurationDownloader::Landing ConfigurationDownloader::LandFiles(const std::string& sourceFolder,
                                                                   const std::string& destinationFolder,
                                                                   const ArchiveRules& rules) {
  const std::vector<std::string>& archiveFiles = rules.files;
  const std::vector<std::string>& statePlaces = rules.statePlaces;
  const fs::path source = sourceFolder;
  const fs::path destination = destinationFolder;
  Landing landing;
  std::error_code ec;

  // Sorted before anything moves: the archive's own files, and the rest.
  std::vector<std::string> lands;
  std::vector<fs::path> others;
  for (auto it = fs::recursive_directory_iterator(source, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const fs::path relative = it->path().lexically_relative(source);
    const fs::file_status status = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_directory(status)) {
      // A folder is named by its files; an empty one only says something when it is one of the client's.
      std::error_code emptyError;
      if (fs::is_empty(it->path(), emptyError) && IsStatePlace(relative, statePlaces)) others.push_back(relative);
      continue;
    }
    const std::string name = relative.string();
    const bool listed = std::find(archiveFiles.begin(), archiveFiles.end(), name) != archiveFiles.end();
    if (listed && fs::is_regular_file(status)) {
      lands.push_back(name);
    } else {
      others.push_back(relative);
    }
  }
  if (ec) {
    landing.refusal = "the unpacked folder cannot be read: " + ec.message();
    return landing;
  }
  std::sort(lands.begin(), lands.end());
  std::sort(others.begin(), others.end());
  for (const fs::path& other : others) {
    if (IsStatePlace(other, statePlaces)) {
      landing.refusal = "it names " + other.generic_string() + ", where the client keeps its own state";
      return landing;
    }
  }
  if (rules.check) {
    if (std::optional<std::string> refused = rules.check(sourceFolder)) {
      landing.refusal = std::move(refused);
      return landing;
    }
  }
  for (const fs::path& other : others)
    landing.leftOut.push_back(other.generic_string() + " is not a configuration file: left out");

  if (!fs::is_directory(destination, ec)) {
    if (!fs::create_directories(destination, ec) || ec) return landing;
  }
  // The rules are asked first: a file they keep out keeps its old copy too.
  for (const std::string& name : lands) {
    if (!PassesBlacklistControl(name)) {
      landing.leftOut.push_back(name + " is excluded by the rules: left out");
      continue;
    }
    try {
      platform::AtomicFile::MoveInto(source / name, destination / name);
    } catch (const std::system_error&) {
      return landing;
    }
    landing.landed.push_back(name);
  }
  landing.moved = true;
  return landing;
}

void ConfigurationDownloader::CompileRules() {
  for (const std::string& rule : blackListRules) {
    if (rule.rfind("REGEX ", 0) == 0) {
      try {
        blackListRegexes_.push_back(std::make_unique<platform::Regex>(rule.substr(6)));
      } catch (const std::exception& e) {
        // A rule that does not compile excludes nothing; the rest still apply.
        engine::Debug::LogError(std::string("[ConfigurationDownloader] bad exclusion rule: ") + e.what());
      }
    } else if (rule.rfind("CNT ", 0) == 0) {
      blackListContainedStrings_.push_back(rule.substr(4));
    } else {
      blackListEqualsStrings_.push_back(rule);
    }
  }
}

bool ConfigurationDownloader::PassesBlacklistControl(const std::string& filename) {
  if (filename.empty()) return false;
  if (blackListRules.empty()) return true;
  std::call_once(rulesCompiled_, [this] { CompileRules(); });
  for (const auto& regex : blackListRegexes_) {
    try {
      if (regex->IsMatch(filename)) return false;
    } catch (const std::exception&) {
      return false;  // a name the rule cannot judge stays behind
    }
  }
  for (const auto& text : blackListContainedStrings_)
    if (filename.find(text) != std::string::npos) return false;
  for (const auto& name : blackListEqualsStrings_)
    if (filename == name) return false;
  return true;
}

void ConfigurationDownloader::LoadJsonConfigurationFile(const std::string& id, const std::string& fileName) {
  const fs::path path = fs::path(engine::Application::persistentDataPath()) / fileName;
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    OnJsonFileLoaded.Invoke(OnJsonFileLoadedEventArgs{id, fs::path(fileName).filename().string(), false, nullptr});
    return;
  }
  std::shared_ptr<bool> alive = alive_;
  Workers().Queue([this, id, path, alive] {
    std::shared_ptr<ConfigRow> content;
    if (auto text = ReadWholeFile(path); text && !text->empty()) {
      ConfigValue root = QRT::JSON::Json::Deserialize(*text);
      if (ConfigRow* map = root.AsObject()) content = std::make_shared<ConfigRow>(std::move(*map));
    }
    Post([this, alive, id, name = path.filename().string(), content] {
      if (!*alive) return;
      OnJsonFileLoaded.Invoke(OnJsonFileLoadedEventArgs{id, name, content != nullptr, content});
    });
  });
}

void ConfigurationDownloader::LoadTextConfigurationFile(const std::string& id, const std::string& fileName) {
  const fs::path path = fs::path(engine::Application::persistentDataPath()) / fileName;
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    OnTextFileLoaded.Invoke(OnTextFileLoadedEventArgs{id, fs::path(fileName).filename().string(), false, {}});
    return;
  }
  std::shared_ptr<bool> alive = alive_;
  Workers().Queue([this, id, path, alive] {
    std::string text = ReadWholeFile(path).value_or(std::string());
    Post([this, alive, id, name = path.filename().string(), text = std::move(text)] {
      if (!*alive) return;
      OnTextFileLoaded.Invoke(OnTextFileLoadedEventArgs{id, name, !text.empty(), text});
    });
  });
}
