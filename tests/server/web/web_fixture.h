#pragma once

#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/pictures.h"
#include "support/server/test_server.h"
#include "support/server/web_user.h"
#include "support/simulated_clock.h"

namespace piecemeal {

constexpr const char* PASSWORD = "correct horse";

/// One key of every object in an array.
inline std::vector<std::string> Column(const Json& _array, std::string_view _key) {
  std::vector<std::string> values;
  for (const Json& item : _array.Items()) values.push_back(item[_key].Utf8());
  return values;
}

inline std::string IdsOf(std::initializer_list<std::reference_wrapper<const WebUser>> _users) {
  std::string ids;
  for (const WebUser& user : _users) ids += (ids.empty() ? "" : ",") + std::to_string(user.id);
  return ids;
}

/// A server with one puzzle, three guests, and a 4 x 3 instance that Ann hosts and plays alone.
class WebFixture : public testing::Test {
 protected:
  explicit WebFixture(const std::function<void(server::ServerSettings&)>& _adjust = {})
      : server(clock, _adjust) {
    ann.Introduce("Ann");
    bob.Introduce("Bob");
    eve.Introduce("Eve");
    const WebAnswer record = ann.StartPuzzle(puzzle);
    instance = record["id"].Int();
    code = record["join_code"].Utf8();
  }

  WebUser Device(const std::string& _clientID) const { return {server.BaseUrl(), _clientID}; }
  std::int64_t Now() const { return static_cast<std::int64_t>(clock.UnixTime()); }

  std::string Join(WebUser& _user) {
    return _user.Get("join_by_code", {{"join_code", code}}).Outcome();
  }

  /// An endpoint that takes the instance and a target user.
  std::string Aim(WebUser& _user, const std::string& _endpoint, int _targetID) const {
    return _user.Get(_endpoint, {{"puzzle_instance_id", instance}, {"target_user_id", _targetID}})
        .Outcome();
  }

  /// The instance as the server has it, with its table.
  Json Stored() {
    return ann.Get("load_state",
                   {{"instance_id", instance}, {"newer_than", 0}})["puzzle_instance_info"];
  }

  /// The path of the link in a mail, or of a later one.
  std::string LinkIn(const std::string& _mail, int _skipped = 0) const {
    const std::regex link(server.BaseUrl() + R"((\S+))");
    auto found = std::sregex_iterator(_mail.begin(), _mail.end(), link);
    for (; found != std::sregex_iterator() && _skipped > 0; --_skipped) ++found;
    return found == std::sregex_iterator() ? "no link" : (*found)[1].str();
  }

  /// Opens a link from a mail as its reader would: the page that it shows, then the page's button.
  /// The status of the last answer.
  static int Follow(WebUser& _browser, const std::string& _path) {
    const WebAnswer page = _browser.Fetch(_path);
    std::smatch form;
    const std::regex button(
        R"re(<form method="post" action="([^"]+)">.*name="token" value="([^"]*)")re");
    if (!std::regex_search(page.body, form, button)) return page.status == 200 ? 0 : page.status;
    const std::string folder = _path.substr(0, _path.rfind('/', _path.find('?')) + 1);
    return _browser.PostTo(folder + form[1].str(), {{"token", form[2].str()}}).status;
  }

  static std::string Register(WebUser& _user, const std::string& _email) {
    return _user.Get("create_password", {{"password", PASSWORD}, {"email", _email}}).Outcome();
  }

  static std::string LogIn(WebUser& _device, const std::string& _name,
                           const std::string& _password) {
    return _device.Get("log_in", {{"username", _name}, {"password", _password}}).Outcome();
  }

  static WebAnswer UploadPuzzle(WebUser& _user, WebFields _fields = {}) {
    _fields.insert({{"title", "Holiday"}, {"imageUpload", EncodePng(TestPicture({120, 90}))}});
    return _user.PostMultipart("upload_custom_puzzle", _fields);
  }

  SimulatedClock clock;
  TestServer server;
  int puzzle = server.AddPuzzle("Harbour", {120, 80});
  WebUser ann = Device("device-of-ann");
  WebUser bob = Device("device-of-bob");
  WebUser eve = Device("device-of-eve");
  int instance = 0;
  std::string code;
};

}  // namespace piecemeal
