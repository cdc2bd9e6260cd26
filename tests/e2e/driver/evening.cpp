/*
 * Keeps one server and the players of a journey together, and offers the steps that journeys
 * share: introducing oneself, starting a puzzle, joining it and finishing the tutorial. The steps
 * find controls by their visible names and wait for a result before they go on, so a changed label
 * breaks them. Afterwards the folder can be searched, and logs and screenshots saved.
 */
#include "e2e/driver/evening.h"

#include <QDirIterator>
#include <QRegularExpression>

#include "e2e/driver/swatch_table.h"

namespace piecemeal::e2e {
namespace {

void WriteText(const QString& _path, const QString& _text) {
  QFile file(_path);
  if (file.open(QIODevice::WriteOnly)) file.write(_text.toUtf8());
}

}  // namespace

Evening::Evening() : server(NewFolder("server"), PUZZLE_TITLE, SwatchTable::Picture()) {}

// The name is also that of the player's folder and evidence files, so two players of one evening
// need different names.
Player& Evening::Arrive(const QString& _name, const Environment& _variables) {
  return players.emplace_back(_name, NewFolder(_name), server.Url(), _variables);
}

Player& Evening::Arrive(const QString& _name, const Cable& _cable) {
  return players.emplace_back(_name, NewFolder(_name), _cable.Url());
}

void Evening::Introduce(Player& _player) {
  _player.Enter("Your name at the table", _player.Name());
  // The next control is used once the name box has gone, not while it may still cover the page.
  _player.WaitUntilGone("Your name at the table");
  _player.Set("I have read this and I agree", true);
  _player.Click("Start playing");
  _player.WaitUntilGone("Start playing");
  _player.WaitFor("Hi, " + _player.Name() + '!');
}

QString Evening::StartPuzzle(Player& _host) {
  _host.Click("Start a puzzle");
  _host.Click(PUZZLE_TITLE);
  // Set outright, so the start does not depend on what the account prefers.
  _host.Set("Rotate pieces", false);
  _host.Set("Show the box", false);
  _host.Click("Start");

  _host.Click("Players and invitations");
  // The join code is recognised by its form, 5 to 8 small letters or digits, and by being a
  // heading; other short words on the page are not headings.
  const QString code = _host.WaitFor("[a-z0-9]{5,8}", "heading").name;
  _host.Click("Back");
  _host.WaitUntilGone(code);
  return code;
}

void Evening::Join(Player& _guest, const QString& _code) {
  _guest.Enter("Join code", _code);
  _guest.WaitFor("Leave the puzzle");
}

void Evening::FinishTutorial(Player& _player) {
  for (const char* step : {"Drag a piece.*", "Scroll or pinch.*", "Click or tap.*", "Right-click.*",
                           "Puzzles are better together.*"}) {
    // Next has the same name on successive steps. Without waiting for the step's own text, a click
    // could fall on the step before.
    _player.WaitFor(step);
    _player.Click("Next");
  }
  _player.Click("Let's play");
  _player.WaitUntilGone("Let's play");
}

QStringList Evening::Files(const QString& _wildcard) const {
  // Covers the folders of the server and of the players, with hidden files, which a plain listing
  // would leave out.
  QDirIterator each(folder.path(), {_wildcard}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
  QStringList files;
  while (each.hasNext()) files.append(each.next());
  return files;
}

void Evening::KeepEvidence(const QDir& _folder) const {
  _folder.mkpath(".");
  WriteText(_folder.filePath("server.log"), server.Log());
  for (const Player& player : players) {
    // The log is written before the screenshot, which throws Stuck if the screen cannot be read;
    // by then the text is on disk.
    WriteText(_folder.filePath(player.Name() + ".log"), player.Log());
    player.Screen().Screenshot().save(_folder.filePath(player.Name() + ".png"));
  }
}

QDir Evening::NewFolder(const QString& _name) const {
  // The result is not checked: a folder that already exists is used again with its contents.
  QDir(folder.path()).mkdir(_name);
  return folder.filePath(_name);
}

}  // namespace piecemeal::e2e
