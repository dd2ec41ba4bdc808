#include "lobby/developer/DeveloperBuild.h"

#include <csignal>
#include <fstream>
#include <string>

namespace Development {

bool IsDebuggerAttached() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("TracerPid:", 0) == 0) return std::stol(line.substr(10)) != 0;
  }
  return false;
}

void DebugBreakIfAttached() {
  // SIGTRAP without a debugger ends the process.
  if (IsDebuggerAttached()) std::raise(SIGTRAP);
}

bool IsPlainRelativeName(const std::string& name, bool allowEmpty) {
  if (name.empty()) return allowEmpty;
  if (name.front() == '/' || name.front() == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string::npos) end = name.size();
    const std::string part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (unsigned char c : part)
      if (c < 0x20 || c == 0x7f) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace Development
