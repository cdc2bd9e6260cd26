#pragma once

#include <QString>
#include <optional>
#include <string_view>

#include "base/json.h"
#include "platform/http.h"

namespace piecemeal {

/// The outcome of a request to the web service. `ReplyJudge` tells the user what went wrong.
struct Reply {
  explicit Reply(HttpResponse _http) : http(std::move(_http)), json(Json::Parse(http.body)) {}

  /// Nothing came back. An error status is no failure in itself: its body says what happened.
  bool Unanswered() const { return http.IsNetworkError() || http.body.empty(); }
  /// "success" is the string "true". The boolean does not count.
  bool Succeeded() const {
    const Json success = (*this)["success"];
    return success.IsString() && success.Utf8() == "true";
  }
  /// The code of a refusal.
  QString Message() const { return (*this)["message"].Text(); }
  Json operator[](std::string_view _key) const { return json ? (*json)[_key] : Json(); }

  HttpResponse http;
  /// Nothing when the body is not JSON.
  std::optional<Json> json;
};

}  // namespace piecemeal
