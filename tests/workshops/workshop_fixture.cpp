/*
 * Carries out the steps that the workshop tests share, by calling the handlers of the pages and
 * then running the world until the effect is there. The constructor leaves Ann in her new lobby,
 * and the other helpers start from that state.
 */
#include "workshops/workshop_fixture.h"

#include <QThreadPool>
#include <fstream>
#include <stdexcept>

#include "platform/pictures.h"
#include "shell/progress_overlay.h"

namespace piecemeal {

QStringList Attendee::Tags() const {
  QStringList names;
  for (const auto& tag : GetPlay().workshopPlayerList.Tags()) names << tag->Username();
  return names;
}

// Ann's account is new, so without this setting she could not create the workshop.
WorkshopTest::WorkshopTest()
    : World([](server::ServerSettings& _settings) { _settings.newAccountsMayHost = true; }) {
  host.app.GoTo(PageId::Workshops);
  host.Directory().OnClick_CreateWorkshop();
  host.app.Agree();
  AwaitLobby(host);
  workshopID = host.Workshop()->id;
}

Attendee& WorkshopTest::Admit(const std::string& _name) {
  Attendee& member = Arrive(_name);
  member.Membership().JoinWorkshopByCode(host.Workshop()->join_code);
  AwaitLobby(member);
  return member;
}

void WorkshopTest::AwaitLobby(const Attendee& _attendee) {
  // Throws instead of recording a failure, so that a test does not go on without its lobby; the
  // dialog's text usually holds the reason.
  if (!RunUntil([&] { return _attendee.IsInLobby(); }))
    throw std::runtime_error("No lobby. " + _attendee.app.Dialog().toStdString());
}

void WorkshopTest::ReEnter(const Attendee& _attendee) {
  _attendee.Membership().ExitWorkshop();
  _attendee.Membership().EnterWorkshop(workshopID);
  AwaitLobby(_attendee);
}

std::vector<int> WorkshopTest::PrepareCandidates(int _count) {
  std::vector<int> ids;
  // The host has to be outside to play, and each puzzle is left again before the next one starts.
  // A count of 0 merely re-enters.
  host.Membership().ExitWorkshop();
  while (std::ssize(ids) < _count) {
    ids.push_back(host.Start(puzzle)->id);
    host.Leave();
    RunFor(1s, SLOW_FRAME);
  }
  ReEnter(host);
  return ids;
}

std::vector<int> WorkshopTest::PrepareBreakouts(int _count) {
  std::vector<int> ids = PrepareCandidates(_count);
  for (const int id : ids) {
    planner.AddBreakoutPuzzle(id);
    // One breakout is completed before the next, so they are numbered in the order of the IDs
    // returned.
    Exchange();
  }
  return ids;
}

QString WorkshopTest::Publish(const QString& _name, QSize _size) {
  const std::string png = EncodePng(TestPicture(_size));
  for (Attendee& attendee : attendees) attendee.app.http.Answer(_name, png);
  return "http://pictures.test/" + _name;
}

void WorkshopTest::AddPicture(const QString& _url) {
  pictures.addImageURLInput = _url;
  pictures.OnClick_AddImage();
  RunFor(1s, SLOW_FRAME);
}

void WorkshopTest::UploadPicture(QSize _size) {
  const TempFolder folder;
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // it is picked.
  std::ofstream(folder / "picked.png") << EncodePng(TestPicture(_size));
  pictures.OnClick_UploadImage();
  pictures.intake.OnImageSelect(QUrl::fromLocalFile((folder / "picked.png").c_str()));
  // The picture is worked on in the thread pool and its results are taken up in a frame, so both
  // take turns until the progress overlay has gone.
  do {
    QThreadPool::globalInstance()->waitForDone();
    RunFrame();
  } while (host.GetShell().progressOverlay.IsActive());
  RunFor(1s, SLOW_FRAME);
}

}  // namespace piecemeal
