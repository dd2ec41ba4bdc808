/*
 * Turns a failure reason into its enumerator's name as a constant string that callers need not
 * free.
 */
#include "downloads/RYDownloader/ErrorReason.h"

namespace Quillon::RYDownloader {

const char* ToString(ErrorReason reason) {
  switch (reason) {
    case ErrorReason::NetworkError: return "NetworkError";
    case ErrorReason::InternalError: return "InternalError";
    case ErrorReason::InsufficientSpace: return "InsufficientSpace";
    case ErrorReason::Aborted: return "Aborted";
    case ErrorReason::Timeout: return "Timeout";
    case ErrorReason::IOException: return "IOException";
    case ErrorReason::IsOffline: return "IsOffline";
  }
  // Reached only by a value outside the enumeration, such as a cast integer 7.
  return "Unknown";
}

}  // namespace Quillon::RYDownloader
