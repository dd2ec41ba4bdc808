#include "config/ConfigurationDownloader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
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
  auto check = archiveCheck;
  std::shared_ptr<bool> alive = alive_;
  Workers().Queue([this, source, destination, check, alive] {
    std::optional<std::string> refused;
    std::error_code ec;
    if (!fs::is_directory(source, ec)) {
      refused = "the unpacked folder is missing";
    } else if (check) {
      refused = check(source.string());
    }
    bool moved = false;
    if (!refused) moved = MoveFolder(source.string(), destination.string());
    if (refused) DeleteFolder(source);
    const bool touched = !refused;  // a move was attempted on the cached files
    Post([this, alive, refused, moved, touched] {
      if (!*alive) return;
      operationOngoing_ = false;
      if (refused) {
        engine::Debug::LogWarning("[ConfigurationDownloader] archive refused: " + *refused);
        OnUpdateFailed.Invoke(false);
      } else if (!moved) {
        engine::Debug::LogWarning("[ConfigurationDownloader] moving the unpacked files failed");
        OnUpdateFailed.Invoke(touched);
      } else {
        OnUpdateSuccess.Invoke();
      }
    });
  });
}

bool ConfigurationDownloader::MoveFolder(const std::string& source, const std::string& destination) {
  bool ok = MoveFiles(source, destination);
  DeleteFolder(source);
  return ok;
}

bool ConfigurationDownloader::MoveFiles(const std::string& sourceFolder, const std::string& destinationFolder) {
  const fs::path source = sourceFolder;
  const fs::path destination = destinationFolder;
  std::error_code ec;
  if (!fs::is_directory(destination, ec)) {
    if (!fs::create_directories(destination, ec) || ec) return false;
  }
  std::vector<fs::path> files;
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(source, ec)) {
    if (entry.is_directory(ec)) {
      folders.push_back(entry.path());
    } else {
      files.push_back(entry.path());
    }
  }
  if (ec) return false;
  for (const auto& file : files) {
    const fs::path target = destination / file.filename();
    if (fs::exists(target, ec)) {
      if (!fs::remove(target, ec) || ec) return false;
    }
  }
  for (const auto& file : files) {
    if (!PassesBlacklistControl(file.filename().string())) continue;
    try {
      platform::AtomicFile::MoveInto(file, destination / file.filename());
    } catch (const std::system_error&) {
      return false;
    }
  }
  for (const auto& folder : folders) {
    if (!PassesBlacklistControl(folder.filename().string())) continue;
    if (!MoveFiles(folder.string(), (destination / folder.filename()).string())) return false;
  }
  return true;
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
