/*
 * Sends messages to two replaceable writers kept behind one mutex; errors bypass the logging
 * switch.
 */
#include "ads/ryads/RYAdsDebug.h"

#include <mutex>

#include "ads/ryads/Configurator.h"

namespace Ry::Ads {

namespace {

struct Writers {
  std::mutex mutex;
  RYAdsDebug::Writer log;
  RYAdsDebug::Writer error;
};

Writers& writers() {
  static Writers w;
  return w;
}

}  // namespace

void RYAdsDebug::Log(const std::string& message) {
  if (!Configurator::IsLoggingEnabled()) return;
  // The writer is copied under the lock and called outside it, so it may itself log or replace the
  // writers without deadlock.
  Writer log;
  {
    std::lock_guard lock(writers().mutex);
    log = writers().log;
  }
  if (log) log(message);
}

void RYAdsDebug::LogError(const std::string& message) {
  Writer error;
  {
    std::lock_guard lock(writers().mutex);
    error = writers().error;
  }
  if (error) error(message);
}

void RYAdsDebug::SetWriters(Writer log, Writer error) {
  std::lock_guard lock(writers().mutex);
  writers().log = std::move(log);
  writers().error = std::move(error);
}

}  // namespace Ry::Ads
