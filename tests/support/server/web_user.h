#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/json.h"

namespace piecemeal {

/// The value of a field: a text or a number.
struct WebValue {
  WebValue(const char* _text) : text(_text) {}
  WebValue(std::string _text) : text(std::move(_text)) {}
  WebValue(std::integral auto _number) : text(std::to_string(_number)) {}

  std::string text;
};

using WebFields = std::map<std::string, WebValue>;

struct WebAnswer {
  Json operator[](std::string_view _key) const { return json[_key]; }

  /// "success", or else the code of the refusal.
  std::string Outcome() const {
    return json["success"].Utf8() == "true" ? "success" : json["message"].Utf8();
  }

  int status = 0;  ///< 0 when no whole answer came.
  std::string body;
  Json json;
};

/// A device that speaks to the web service without an app, for setting a scene and for asking what
/// no app would. Every call blocks until it is answered.
class WebUser {
 public:
  /// Makes no request yet.
  WebUser(std::string _baseUrl, std::string _clientID);

  /// An endpoint by its bare name, such as "join_by_code". Like the app, these add the identifiers
  /// and adopt an account id that they are handed.
  WebAnswer Get(const std::string& _endpoint, const WebFields& _fields = {});
  WebAnswer PostForm(const std::string& _endpoint, const WebFields& _fields = {});
  WebAnswer PostMultipart(const std::string& _endpoint, const WebFields& _fields);

  /// A path under the base URL, sent exactly as given.
  WebAnswer Fetch(const std::string& _path);
  /// A form posted to such a path as a browser sends it, without the identifiers.
  WebAnswer PostTo(const std::string& _path, const WebFields& _fields);

  /// Also sets `id`, and lets this device link to the game server.
  WebAnswer Connect();

  /// Connects, takes this name, accepts the terms and skips the tutorial.
  WebUser& Introduce(const std::string& _name);

  /// Answers with the new instance's record. `_options` overrides fields such as "open".
  WebAnswer StartPuzzle(int _puzzleID, int _width = 4, int _height = 3, WebFields _options = {});

  /// Saves an untouched 4 x 3 table, except for what `_fields` overrides.
  WebAnswer Save(int _instanceID, WebFields _fields = {});

  std::string clientID;
  std::string accountID;
  int id = 0;
  std::vector<std::string> extraHeaders;
  std::string trustedCertificateFile;

 private:
  WebFields WithIdentifiers(WebFields _fields) const;
  WebAnswer Perform(const std::string& _path);

  std::string baseUrl;
  std::unique_ptr<void, void (*)(void*)> curl;
};

}  // namespace piecemeal
