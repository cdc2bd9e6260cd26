/*
 * Seats several complete apps at shared tables, over the one server of their World. Tests start a
 * table with one app, let others join by its code, and then act through name tags and menus, with
 * time allowed for messages to arrive.
 */
#pragma once

#include <gmock/gmock.h>

#include "app/features/play_feature.h"
#include "shell/state/current.h"
#include "shell/state/user_flags.h"
#include "support/app/world.h"

namespace piecemeal {

/// Whole apps that sit down at tables together.
struct Company : testing::Test, World {
  static Play& PlayOf(const TestApp& _app) { return *_app.App().play; }

  static PlayerName& Tag(const TestApp& _of, const TestApp& _seenBy) {
    PlayerName* tag = PlayOf(_seenBy).playerList.TagOf(_of.UserID());
    // Throwing ends the test here instead of handing out a null reference.
    if (tag == nullptr) throw std::logic_error("There is no such tag.");
    return *tag;
  }

  /// Taps a name tag and then an entry of the menu.
  void Choose(const TestApp& _app, const TestApp& _other, CtxtMenu::Entry _entry) {
    Tag(_other, _app).OnClick({});
    EXPECT_TRUE(PlayOf(_app).ctxtMenu.Entries() & _entry) << _entry;
    PlayOf(_app).ctxtMenu.OnClick(_entry);
    RunFor(200ms);
  }

  void StartTable(TestApp& _host) {
    PlayOf(_host).entry.StartPuzzle(puzzle, {3, 2}, false, true, false, false, false);
    AwaitTable(_host);
  }

  void JoinTable(TestApp& _guest, const TestApp& _host) {
    // The code comes from the host's current instance, so the host must already be at a table.
    PlayOf(_guest).entry.JoinPuzzleByCode(_host.GetShell().current.puzzleInstance->join_code);
    AwaitTable(_guest);
  }

  void AwaitTable(const TestApp& _app) {
    // A failed ASSERT_TRUE leaves only this method, so the caller carries on.
    ASSERT_TRUE(RunUntil([&] { return _app.CurrentPage() == PageId::Puzzle; }));
    RunFor(200ms);
  }

  int puzzle = server.AddPuzzle();
};

}  // namespace piecemeal
