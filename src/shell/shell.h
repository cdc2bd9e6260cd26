#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace piecemeal {

class Account;
class ConnectTask;
class ConsistantRandom;
class FrameClock;
class FrameRate;
class FriendList;
class HandleInputEvents;
class Header;
class Identity;
class InvitationInbox;
class Language;
class LinkReactions;
class LoadingPage;
class Navigator;
class Network;
class News;
class Notification;
class Options;
class PictureCache;
class ProgressOverlay;
class RatingPrompt;
class Registry;
class ReplyJudge;
class Requestor;
class Scheduler;
class ScreenLayout;
class ServerTime;
class SideMenu;
class WebService;
struct AppSettings;
struct Current;
struct Platform;
struct ServiceInfo;
struct UserFlags;

/// Values for a text's placeholders: {{"username", name}} fills "{[username]}".
using Substitutions = std::vector<std::pair<QString, QString>>;

/// The services of one app, as its pages and flows are handed them. Include the headers of those
/// that you use; `ShellServices` owns them all.
struct Shell {
  /// The term's text in the user's language.
  QString Translate(const QString& _term, const Substitutions& _substitutions = {}) const;

  const Platform& platform;
  const AppSettings& settings;
  const FrameClock& clock;
  Scheduler& scheduler;
  ConsistantRandom& rng;
  News& news;

  // What the app knows: records/registry.h and shell/state/.
  Registry& registry;
  Account& account;
  Current& current;
  FriendList& friendList;
  InvitationInbox& invitations;
  Options& options;
  ServerTime& serverTime;
  ServiceInfo& service;
  UserFlags& userFlags;

  // The way to the servers: link/, and what the shell builds on it.
  Identity& identity;
  WebService& web;
  Network& network;
  HandleInputEvents& events;
  ReplyJudge& replies;
  ConnectTask& connectTask;
  LinkReactions& linkReactions;
  PictureCache& pictures;

  // What the user sees.
  Navigator& navigator;
  ScreenLayout& screen;
  FrameRate& frameRate;
  Language& language;
  Requestor& requestor;
  Notification& notification;
  RatingPrompt& rating;
  ProgressOverlay& progressOverlay;
  SideMenu& sideMenu;
  Header& header;
  LoadingPage& loadingPage;
};

}  // namespace piecemeal
