#pragma once
// Developers' coloured log lines on behalf of registered owners, and lines
// appended to trace files (plain names, .txt, in the persistent folder).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Color.h"

class Loggy : public engine::MonoBehaviour {
 public:
  enum class Owners : int32_t { Default = 0, Dev1, Dev2, Dev3, Dev4, Dev5, Dev6, Dev7, Dev8, Dev9 };
  struct LogOwner {
    Owners owner = Owners::Default;
    std::string prefix;
    engine::Color prefixColor{1, 1, 1, 1};
    void Fields(engine::FieldVisitor& visitor);
  };

  static constexpr const char* infoColor = "grey";
  static constexpr const char* warningColor = "yellow";
  static constexpr const char* errorColor = "red";

  std::vector<LogOwner> availableOwners;
  std::vector<LogOwner> activeOwners;
  std::map<std::string, std::string> filesDict;

  static Loggy* Instance();
  static std::string OwnerName(Owners owner);

  void RegisterDefaultOwner();
  void RegisterOwner(Owners name);
  // False (logged) for a key already present or a file name that is not a plain name.
  bool AddFileToLog(const std::string& key, const std::string& fileName);
  void LogToFile(const std::string& message) { LogToFile("default", message); }
  void LogToFile(const std::string& key, const std::string& message);
  void Info(Owners msgOwner, const std::string& message, engine::Object* context = nullptr);
  void Warning(Owners msgOwner, const std::string& message, engine::Object* context = nullptr);
  void Error(Owners msgOwner, const std::string& message, engine::Object* context = nullptr);
  // The line for an owner at a level colour; empty when the owner is not active.
  std::string BuildLine(Owners msgOwner, const char* levelColor, const std::string& message) const;

  void Awake() override;
  void OnDestroy() override;
  void Fields(engine::FieldVisitor& visitor) override;

 private:
  void Write(Owners msgOwner, const char* levelColor, const std::string& message, engine::Object* context);
};
