/*
 * Decides by exact path what a request may do and who answers it. `Admit` comes first: it charges
 * the sender's allowance and sets the lane and body limit. `Handle` then looks the path up again
 * and tries the endpoints, the browser pages and the gallery's pictures, in that order. Endpoints
 * return a `Reply` or throw, and the result is put into the form that the app expects from that
 * endpoint. The limiter is shared between both steps, since endpoints reach it through their
 * `Call`.
 */
#include "server/web/web_service.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "base/log.h"
#include "platform/clock.h"
#include "server/store/gallery.h"
#include "server/web/endpoints/endpoints.h"

namespace piecemeal::server {
namespace {

// 32 shifted left by 10 is 32768 bytes; shifts by 20 below count in units of 1048576 bytes.
constexpr std::size_t MAX_FORM_BYTES = std::size_t{32} << 10U;
/// A page's form carries nothing but its token.
constexpr std::size_t MAX_PAGE_FORM_BYTES = 1024;
/// About four times the largest table with every piece listed.
constexpr std::size_t MAX_SAVE_BYTES = std::size_t{1} << 20U;
/// The app sends PNG files of up to 2000 x 2000 pixels, which noise can swell to 16 MB.
constexpr std::size_t MAX_UPLOAD_BYTES = std::size_t{20} << 20U;

/// How an endpoint must say no for the app to understand it.
enum class Refuses : std::uint8_t {
  /// With "success": "false" and a "message".
  Politely,
  /// With an HTTP error, where the app looks for no "success" key or only for that word.
  WithError,
  /// With an empty body, where the app takes any text for a yes.
  Silently,
};

// A row that gives only a path and a function refuses politely, runs in the quick lane and accepts
// a body of up to `MAX_FORM_BYTES`. Anything slow needs its lane named, or it holds up the quick
// requests.
struct Endpoint {
  std::string_view path;
  Reply (*answer)(const Call&);
  Refuses refuses = Refuses::Politely;
  Lane lane = Lane::Quick;
  // `Admit` also tells uploads from other requests by this value.
  std::size_t maxBodyBytes = MAX_FORM_BYTES;
};

// clang-format off
constexpr auto ENDPOINTS = std::to_array<Endpoint>({
    {"/script/connect.php",                Connect,             Refuses::WithError},
    {"/script/get_figures.php",            GetFigures},
    {"/script/client_log.php",             ClientLog},
    {"/script/puzzle_complete.php",        PuzzleComplete},
    {"/ranks.json",                        Ranks,               Refuses::WithError},

    {"/script/log_in.php",                 LogIn,               Refuses::Politely, Lane::Heavy},
    {"/script/log_out.php",                LogOut},
    {"/script/create_password.php",        CreatePassword,      Refuses::Politely, Lane::Heavy},
    {"/script/change_password.php",        ChangePassword,      Refuses::Politely, Lane::Heavy},
    {"/script/reset_password.php",         ResetPassword,       Refuses::Politely, Lane::Mail},

    {"/script/change_username.php",        ChangeUsername},
    {"/script/change_email.php",           ChangeEmail,         Refuses::Politely, Lane::Mail},
    {"/script/terms_accepted.php",         TermsAccepted},
    {"/script/tutorial_completed.php",     TutorialCompleted},
    {"/script/set_show_stats.php",         SetShowStats},
    {"/script/add_friend.php",             AddFriend,           Refuses::Silently},
    {"/script/remove_friend.php",          RemoveFriend},

    {"/script/start_puzzle.php",           StartPuzzle,         Refuses::WithError},
    {"/script/lookup_code.php",            LookupCode},
    {"/script/join_by_code.php",           JoinByCode},
    {"/script/join_by_invitation.php",     JoinByInvitation},
    {"/script/join_open_puzzle.php",       JoinOpenPuzzle},
    {"/script/join_by_workshop.php",       JoinByWorkshop},
    {"/script/get_open_puzzles.php",       GetOpenPuzzles},
    {"/script/get_puzzle_instance.php",    GetPuzzleInstance},

    {"/script/load_state.php",             LoadState,           Refuses::WithError},
    {"/script/save_state.php",             SaveState,           Refuses::WithError, Lane::Quick, MAX_SAVE_BYTES},

    {"/script/invite_by_username.php",     InviteByUsername},
    {"/script/invite_by_id.php",           InviteByID},
    {"/script/invite_by_email.php",        InviteByEmail,       Refuses::Politely, Lane::Mail},
    {"/script/cancel_invitation.php",      CancelInvitation},
    {"/script/remove_player.php",          RemovePlayer},

    {"/script/upload_custom_puzzle.php",   UploadCustomPuzzle,  Refuses::Politely, Lane::Heavy, MAX_UPLOAD_BYTES},
    {"/script/delete_custom_puzzle.php",   DeleteCustomPuzzle},

    {"/script/start_workshop.php",         StartWorkshop},
    {"/script/enter_workshop.php",         EnterWorkshop},
    {"/script/join_workshop_by_code.php",  JoinWorkshopByCode},
    {"/script/reset_workshop.php",         ResetWorkshop},
    {"/script/modify_workshop.php",        ModifyWorkshop},
    {"/script/upload_workshop_image.php",  UploadWorkshopImage, Refuses::Politely, Lane::Heavy, MAX_UPLOAD_BYTES},
});
// clang-format on

/// What a browser opens from a mail. Mail filters open links to look at them, so opening one only
/// asks; the page's button, which posts its token back, does what the link is for.
struct Page {
  std::string_view path;
  // Called only for a POST. It returns a whole response rather than a `Reply`, since a browser
  // shows the result to a person.
  WebResponse (*answer)(const Call&);
  std::string_view question;
  std::string_view button;
};

// The questions and button texts go into the HTML without escaping, so they must be written as
// valid HTML text.
constexpr auto PAGES = std::to_array<Page>({
    {"/account/confirm_email", ConfirmEmail,
     "Change the address of your Piecemeal account as the mail said?", "Change it"},
    {"/account/keep_email", KeepEmail,
     "Keep the address of your Piecemeal account as it was, and log out every device?",
     "Keep it and log out"},
});

// Builds a new string one character at a time, so the ampersands it adds are not escaped again.
// Both kinds of quotes are covered, which keeps a value from ending the attribute it stands in.
std::string EscapedForHtml(std::string_view _text) {
  std::string escaped;
  for (const char c : _text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

/// The question of a page, with a button that posts the link's token to the same path.
WebResponse Ask(const Page& _page, const WebRequest& _request) {
  // A link without a token still gets the question, with an empty hidden field. The token comes
  // from the link, so it is escaped before it goes into the page.
  const auto token = _request.fields.find("token");
  // For "/account/keep_email" this is "keep_email". A browser resolves such a relative action
  // against the folder of the current page, so the form comes back to the same path.
  const std::string_view name = _page.path.substr(_page.path.rfind('/') + 1);
  return {.body = fmt::format(
              "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
              "<meta name=\"viewport\" content=\"width=device-width\"><title>Piecemeal</title>"
              "</head>\n<body><p>{}</p>\n<form method=\"post\" action=\"{}\">"
              "<input type=\"hidden\" name=\"token\" value=\"{}\">"
              "<button type=\"submit\">{}</button></form></body></html>\n",
              _page.question, name,
              EscapedForHtml(token == _request.fields.end() ? "" : token->second), _page.button),
          .contentType = "text/html; charset=utf-8"};
}

// The match is exact, and null means that no page has this path. The result points into a constant
// table and stays valid for the whole run.
const Page* FindPage(std::string_view _path) {
  const auto* found = std::ranges::find(PAGES, _path, &Page::path);
  return found == PAGES.end() ? nullptr : found;
}

const Endpoint* FindEndpoint(std::string_view _path) {
  const auto* found = std::ranges::find(ENDPOINTS, _path, &Endpoint::path);
  return found == ENDPOINTS.end() ? nullptr : found;
}

// A polite refusal leaves the status at 200 and carries its code only in the "message". So
// "too_many_attempts" reaches a polite endpoint's caller as an ordinary answer with "success" set
// to "false", but a `WithError` one as status 429. An internal error is sent as an HTTP error even
// by polite endpoints, while silent ones keep their empty body. A path without an endpoint, passed
// as null, gets an HTTP error.
WebResponse Refuse(const Endpoint* _endpoint, HttpStatus _status, std::string_view _code) {
  const Refuses manner = _endpoint != nullptr ? _endpoint->refuses : Refuses::WithError;
  if (manner == Refuses::Silently) return {.status = _status};
  if (manner == Refuses::WithError || _status == HttpStatus::InternalError) {
    return WebResponse::Error(_status, _code);
  }
  return {.body = Reply().Text("success", "false").Text("message", _code).Json()};
}

// Catches what the page's function throws, because `Handle` must not throw. The details go to the
// log, and the browser gets plain text in place of JSON.
WebResponse Answer(const Page& _page, const Call& _call) {
  try {
    return _page.answer(_call);
  } catch (const std::exception& failure) {
    Log::Error("{} failed: {}", _page.path, failure.what());
    return {.status = HttpStatus::InternalError,
            .body = "Something went wrong here. Please try again later.\n",
            .contentType = "text/plain; charset=utf-8"};
  }
}

}  // namespace

// The limiter is built from the member `settings`, because `_settings` has been moved from by
// then. Members are initialised in the order of their declaration, so `settings` must stay
// declared before `limiter`.
WebService::WebService(WebSettings _settings, const Clock& _clock, Store& _store, Gallery& _gallery,
                       Mailer& _mailer, GameControl& _game)
    : settings(std::move(_settings)),
      clock(_clock),
      store(_store),
      gallery(_gallery),
      mailer(_mailer),
      game(_game),
      limiter(_clock, settings.rateLimits, settings.trackedSenders,
              settings.storage.bytesPerAddressADay) {}

std::vector<std::string_view> WebService::EndpointPaths() {
  // Sized beforehand, because `transform` writes through the iterator and does not make the vector
  // grow.
  std::vector<std::string_view> paths(ENDPOINTS.size());
  std::ranges::transform(ENDPOINTS, paths.begin(), &Endpoint::path);
  return paths;
}

Intake WebService::Admit(const WebRequest& _request) {
  const Endpoint* endpoint = FindEndpoint(_request.path);
  // An endpoint counts as an upload through its body limit alone. Giving an upload row another
  // limit would charge it to `Requests` instead of `Uploads`.
  const bool isUpload = endpoint != nullptr && endpoint->maxBodyBytes == MAX_UPLOAD_BYTES;
  // Charged before the path is judged, so requests for unknown paths use up the allowance too.
  // Each request costs one unit of one limit, never of both.
  if (!limiter.Take(isUpload ? Limit::Uploads : Limit::Requests, _request.origin)) {
    return {.refusal = Refuse(endpoint, HttpStatus::TooManyRequests, "too_many_attempts")};
  }
  // Pictures and unknown paths need no body, so their limit is 0. Pages stay in the default quick
  // lane.
  if (endpoint == nullptr)
    return {.maxBodyBytes = FindPage(_request.path) ? MAX_PAGE_FORM_BYTES : 0};
  return {.lane = endpoint->lane, .maxBodyBytes = endpoint->maxBodyBytes};
}

WebResponse WebService::Handle(const WebRequest& _request) {
  // The clock is read once here, so that everything done for this call can work with the same
  // `now`.
  const Call call{.request = _request,
                  .now = static_cast<UnixTime>(clock.UnixTime()),
                  .settings = settings,
                  .store = store,
                  .gallery = gallery,
                  .mailer = mailer,
                  .game = game,
                  .limiter = limiter};
  const Endpoint* endpoint = FindEndpoint(_request.path);
  if (endpoint == nullptr) {
    if (const Page* page = FindPage(_request.path)) {
      return _request.posted ? Answer(*page, call) : Ask(*page, _request);
    }
    // Only paths that are neither an endpoint nor a page get this far, so a table entry would hide
    // a picture of the same path.
    const auto picture = gallery.FileAt(_request.path);
    if (!picture) return WebResponse::Error(HttpStatus::NotFound, "not_found");
    return {.contentType = "image/jpeg", .file = *picture};
  }

  // The fields of a request are never logged: passwords and both identifiers are among them.
  try {
    const Reply reply = endpoint->answer(call);
    Log::Verbose("{} answered", endpoint->path);
    return {.body = reply.Json()};
  } catch (const Refusal& refusal) {
    // A refusal is an expected outcome, so it is logged only as verbose. Its text is also the code
    // that the app receives.
    Log::Verbose("{} refused: {}", endpoint->path, refusal.what());
    return Refuse(endpoint, refusal.Status(), refusal.what());
  } catch (const std::exception& failure) {
    // The text of an unexpected failure stays in the log; the app is told no more than
    // "server_error".
    Log::Error("{} failed: {}", endpoint->path, failure.what());
    return Refuse(endpoint, HttpStatus::InternalError, "server_error");
  }
}

}  // namespace piecemeal::server
