/*
 * Makes web requests through one curl handle that is kept for the life of the user. Get and the
 * two named posts add the identifiers, set what is special to their method and leave the rest to
 * Perform, which sends the request, parses the answer and clears the options again. An account id
 * in an answer is stored there and goes out with the next request that carries identifiers.
 * Connect has to come before any use of `id`, which is 0 until then.
 */
#include "support/server/web_user.h"

#include <QByteArray>
#include <stdexcept>

#include <curl/curl.h>

namespace piecemeal {
namespace {

constexpr long TIMEOUT_SECONDS = 120;

std::string PathOf(const std::string& _endpoint) { return "script/" + _endpoint + ".php"; }

std::string Encode(const WebFields& _fields) {
  std::string query;
  for (const auto& [name, value] : _fields) {
    if (!query.empty()) query += '&';
    // Only values are encoded, so names must consist of characters that a query may hold as they
    // are.
    query += name + "=" + QByteArray::fromStdString(value.text).toPercentEncoding().toStdString();
  }
  return query;
}

std::size_t Collect(char* _bytes, std::size_t /*_one*/, std::size_t _count, void* _body) {
  static_cast<std::string*>(_body)->append(_bytes, _count);
  // Returning anything but the full count would make curl abort the transfer.
  return _count;
}

}  // namespace

WebUser::WebUser(std::string _baseUrl, std::string _clientID)
    : clientID(std::move(_clientID)),
      baseUrl(std::move(_baseUrl)),
      curl(curl_easy_init(), curl_easy_cleanup) {}

WebAnswer WebUser::Get(const std::string& _endpoint, const WebFields& _fields) {
  return Perform(PathOf(_endpoint) + "?" + Encode(WithIdentifiers(_fields)));
}

WebAnswer WebUser::PostForm(const std::string& _endpoint, const WebFields& _fields) {
  // The copying variant of the option is needed, since the encoded text is gone at the end of this
  // statement, before Perform sends it.
  curl_easy_setopt(curl.get(), CURLOPT_COPYPOSTFIELDS, Encode(WithIdentifiers(_fields)).c_str());
  return Perform(PathOf(_endpoint));
}

WebAnswer WebUser::PostMultipart(const std::string& _endpoint, const WebFields& _fields) {
  // Curl reads the form during the transfer and does not own it, so it must live until Perform has
  // returned.
  const std::unique_ptr<curl_mime, decltype(&curl_mime_free)> form(curl_mime_init(curl.get()),
                                                                   curl_mime_free);
  for (const auto& [name, value] : WithIdentifiers(_fields)) {
    curl_mimepart* part = curl_mime_addpart(form.get());
    curl_mime_name(part, name.c_str());
    // The explicit size lets a value contain zero bytes.
    curl_mime_data(part, value.text.data(), value.text.size());
  }
  curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, form.get());
  return Perform(PathOf(_endpoint));
}

WebAnswer WebUser::Fetch(const std::string& _path) { return Perform(_path); }

WebAnswer WebUser::PostTo(const std::string& _path, const WebFields& _fields) {
  curl_easy_setopt(curl.get(), CURLOPT_COPYPOSTFIELDS, Encode(_fields).c_str());
  return Perform(_path);
}

WebAnswer WebUser::Connect() {
  WebAnswer answer = Get("connect");
  id = answer["userID"].Int();
  return answer;
}

WebUser& WebUser::Introduce(const std::string& _name) {
  Connect();
  const std::string outcome = Get("change_username", {{"username", _name}}).Outcome();
  // Only a refused name is an error here; the answers to the other requests are not looked at.
  if (outcome != "success") throw std::runtime_error("cannot be named " + _name + ": " + outcome);
  Get("terms_accepted");
  Get("tutorial_completed");
  return *this;
}

WebAnswer WebUser::StartPuzzle(int _puzzleID, int _width, int _height, WebFields _options) {
  // Inserting into a map leaves existing keys alone, so whatever the caller passed wins: with
  // "open" set to 1 in `_options`, the 0 below is ignored.
  _options.insert({{"puzzle_id", _puzzleID},
                   {"width", _width},
                   {"height", _height},
                   {"rotate_pieces", 0},
                   {"allow_auto_sort", 1},
                   {"show_box", 1},
                   {"open", 0}});
  return PostForm("start_puzzle", _options);
}

WebAnswer WebUser::Save(int _instanceID, WebFields _fields) {
  _fields.insert({{"instance_id", _instanceID},
                  {"num_moves_made", 0},
                  {"num_pieces_placed", 0},
                  {"num_connections_made", 0},
                  {"num_connections_made_by_member", "a:0:{}"},
                  {"last_played_time", 0},
                  {"completion_time", -1},
                  {"time_elapsed", 0},
                  {"state", R"({"width":4,"height":3,"scatterType":0,"defaultPlaced":false})"}});
  return PostMultipart("save_state", _fields);
}

WebFields WebUser::WithIdentifiers(WebFields _fields) const {
  // Identifiers that the caller put among the fields are kept, which allows a request in another
  // device's name.
  _fields.insert({{"unique_id", clientID}, {"account_id", accountID}});
  return _fields;
}

WebAnswer WebUser::Perform(const std::string& _path) {
  curl_slist* headers = nullptr;
  for (const std::string& header : extraHeaders)
    headers = curl_slist_append(headers, header.c_str());
  WebAnswer answer;
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, (baseUrl + _path).c_str());
  // Keeps curl from resolving "/../" and "/./" in the path before sending it.
  curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L);
  // An empty proxy also overrules the proxy variables of the environment, which could divert
  // requests meant for loopback.
  curl_easy_setopt(handle, CURLOPT_PROXY, "");
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT, TIMEOUT_SECONDS);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer.body);
  if (!trustedCertificateFile.empty()) {
    curl_easy_setopt(handle, CURLOPT_CAINFO, trustedCertificateFile.c_str());
  }
  long status = 0;
  if (curl_easy_perform(handle) == CURLE_OK) {
    // Reached only after a complete transfer. After a timeout the status stays 0, though `body`
    // may hold the part that came.
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  }
  // Without the reset, a Get after a post would still be a post, and the handle would keep
  // pointers to the local answer, the headers and the form. Connections and cookies survive it.
  curl_easy_reset(handle);
  curl_slist_free_all(headers);

  answer.status = static_cast<int>(status);
  // A body that is not JSON, such as a page or a picture, leaves an empty Json here and can be
  // read from `body`.
  answer.json = Json::Parse(answer.body).value_or(Json());
  if (answer["account_id"].Exists()) accountID = answer["account_id"].Utf8();
  return answer;
}

}  // namespace piecemeal
