/*
 * Holds the services by value, next to the `Shell` of references through which pages and flows
 * reach them. Members are constructed in the order of their declaration and destroyed in reverse,
 * whatever order an initializer list uses. Moving a line therefore changes which services a
 * constructor or destructor may rely on.
 */
#pragma once

#include "base/consistant_random.h"
#include "base/task.h"
#include "link/handle_input_events.h"
#include "link/identity.h"
#include "link/network.h"
#include "link/web_service.h"
#include "platform/platform.h"
#include "records/registry.h"
#include "shell/app_settings.h"
#include "shell/connect_task.h"
#include "shell/frame_rate.h"
#include "shell/header.h"
#include "shell/language.h"
#include "shell/link_reactions.h"
#include "shell/loading_page.h"
#include "shell/navigator.h"
#include "shell/news.h"
#include "shell/notification.h"
#include "shell/picture_cache.h"
#include "shell/progress_overlay.h"
#include "shell/rating_prompt.h"
#include "shell/reply_judge.h"
#include "shell/requestor.h"
#include "shell/screen_layout.h"
#include "shell/shell.h"
#include "shell/side_menu.h"
#include "shell/state/account.h"
#include "shell/state/current.h"
#include "shell/state/friend_list.h"
#include "shell/state/invitation_inbox.h"
#include "shell/state/options.h"
#include "shell/state/server_time.h"
#include "shell/state/service_info.h"
#include "shell/state/user_flags.h"

namespace piecemeal {

/// Owns everything that a `Shell` refers to.
class ShellServices {
 public:
  // The scheduler is taken by reference and no member here holds one, so it stays the caller's to
  // keep alive.
  ShellServices(const Platform& _platform, AppSettings _settings, Scheduler& _scheduler);
  // A copied `shell` would still refer to the services of the first object.
  ShellServices(const ShellServices&) = delete;

  // Declared first, so its references are bound before the services below exist. Until those are
  // constructed, the references may be passed on but not used.
  Shell shell;

 private:
  // A service may use those above it while it is being constructed.
  Platform platform;
  AppSettings settings;
  ConsistantRandom rng;
  News news;
  Registry registry;
  Account account;
  Current current;
  FriendList friendList;
  InvitationInbox invitations;
  Options options;
  ServerTime serverTime;
  ServiceInfo service;
  UserFlags userFlags;
  Identity identity;
  WebService web;
  Network network;
  HandleInputEvents events;
  PictureCache pictures;
  Navigator navigator;
  ScreenLayout screen;
  FrameRate frameRate;
  Language language;
  Requestor requestor;
  ReplyJudge replies;
  Notification notification;
  RatingPrompt rating;
  ProgressOverlay progressOverlay;
  // Keeps references to a navigator and a news service, hence its place below both.
  SideMenu sideMenu;
  Header header;
  LoadingPage loadingPage;
  ConnectTask connectTask;
  LinkReactions linkReactions;
};

}  // namespace piecemeal
