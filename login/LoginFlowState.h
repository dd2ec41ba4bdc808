/*
 * Holds what the steps of one login flow hand on to each other, as typed entries in one
 * string-keyed bag. A getter answers IdSource::None or an empty string while its entry is unset,
 * so a reader cannot tell an unset entry from one set to that value. Steps hold the object through
 * a shared pointer, so a value set by one step is seen by those that run later with the same
 * state.
 */
#pragma once
// The named values that every step of one login flow shares.

#include <memory>
#include <string>

#include "core/GenericParameters.h"
#include "login/IdSource.h"

namespace Quillon::RYLoginFlow {

class LoginFlowState {
 public:
  // Setter and getter of an entry use the same key, and setting a key again replaces its value, so
  // no two entries may share a text.
  static constexpr const char* lastUsedIdSource = "lastUsedIdSource";
  static constexpr const char* loginTarget = "loginTarget";
  static constexpr const char* serverAuthenticationToken = "serverAuthenticationToken";
  static constexpr const char* currentIdSource = "currentIdSource";
  static constexpr const char* alternateToken = "alternateToken";

  void SetLastUsedIdSource(IdSource value) { parameters.AddParameter(lastUsedIdSource, value); }
  IdSource GetLastUsedIdSource() const { return parameters.TryGetParamterValue(lastUsedIdSource, IdSource::None); }

  void SetLogInTarget(IdSource value) { parameters.AddParameter(loginTarget, value); }
  IdSource GetLogInTarget() const { return parameters.TryGetParamterValue(loginTarget, IdSource::None); }

  void SetServerAuthenticationToken(const std::string& value) { parameters.AddParameter(serverAuthenticationToken, value); }
  std::string GetServerAuthenticationToken() const {
    return parameters.TryGetParamterValue(serverAuthenticationToken, std::string());
  }

  void SetCurrentIdSource(IdSource value) { parameters.AddParameter(currentIdSource, value); }
  IdSource GetCurrentIdSource() const { return parameters.TryGetParamterValue(currentIdSource, IdSource::None); }

  void SetAlternateTokenToUpdateBeforeLoggingIn(const std::string& value) { parameters.AddParameter(alternateToken, value); }
  std::string GetAlternateTokenToUpdateBeforeLoggingIn() const {
    return parameters.TryGetParamterValue(alternateToken, std::string());
  }

  Quillon::Core::GenericParameters parameters;
};

using LoginFlowStatePtr = std::shared_ptr<LoginFlowState>;

}  // namespace Quillon::RYLoginFlow
