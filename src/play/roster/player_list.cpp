/*
 * Keeps a name tag for each other player who is online, and arranges the tags in centred rows
 * within the width set from outside. A new member list rebuilds the tags but reuses those of
 * players who stay, so their objects and connections survive. Tags report their measured widths by
 * signal, and each change places all of them again and derives the height. Mute and raised-hand
 * states live in the shared user flags, from which the tags are refreshed.
 */
#include "play/roster/player_list.h"

#include <QCollator>
#include <algorithm>
#include <span>

#include "platform/localization.h"
#include "platform/platform.h"
#include "shell/news.h"
#include "shell/screen_layout.h"
#include "shell/shell.h"
#include "shell/state/account.h"
#include "shell/state/user_flags.h"

namespace piecemeal {

namespace {

using Row = std::span<const std::unique_ptr<PlayerName>>;

// The gap is counted with the tag, so the extents of a row simply add up.
double ExtentOf(const PlayerName& _tag) { return _tag.PreferredWidth() + PlayerList::NAME_SPACING; }

void PlaceRow(Row _row, QPointF _start) {
  for (const auto& tag : _row) {
    tag->SetPosition(_start);
    _start.rx() += ExtentOf(*tag);
  }
}

}  // namespace

PlayerList::PlayerList(Shell& _shell) : shell(_shell) {
  connect(&shell.screen, &ScreenLayout::resolutionChanged, this, &PlayerList::ChooseNameLength);
  connect(&shell.news, &News::userRenamed, this, &PlayerList::SetUsername);
}

void PlayerList::Populate(std::vector<UserInfo>& _membersList) {
  const QCollator collator(shell.platform.localization.Locale());
  std::ranges::sort(_membersList, collator, &UserInfo::username);

  std::vector<std::unique_ptr<PlayerName>> oldTags = std::exchange(playerNames, {});
  for (const UserInfo& member : _membersList) {
    // The list was emptied above, so TagOf finds only tags added in this pass and a member listed
    // twice gets one tag.
    if (member.id == shell.account.userID || !member.online || TagOf(member.id)) continue;
    // Tags already moved out leave null entries behind, hence the test before UserId.
    const auto kept = std::ranges::find_if(
        oldTags, [&member](const auto& _tag) { return _tag && _tag->UserId() == member.id; });
    PlayerName& tag =
        *playerNames.emplace_back(kept != oldTags.end() ? std::move(*kept) : MakeTag(member));
    // A reused tag may still show an old name and old flags.
    tag.SetUsername(member.username);
    tag.UpdateUserState();
  }
  // Whether names are shortened depends on the number of tags, so this waits until the list is
  // complete.
  ChooseNameLength();
  emit TagsChanged();
  Layout();

  // The view's items outlive this call, and read their tags until they have gone.
  for (std::unique_ptr<PlayerName>& gone : oldTags) {
    // Null entries are the tags that were reused.
    if (!gone) continue;
    // With the parent set, the released tag is still destroyed with the list if its deferred
    // deletion has not run by then.
    gone->setParent(this);
    gone.release()->deleteLater();
  }
}

std::unique_ptr<PlayerName> PlayerList::MakeTag(const UserInfo& _member) {
  auto tag =
      std::make_unique<PlayerName>(_member.id, _member.username, shell.userFlags, shell.scheduler);
  connect(tag.get(), &PlayerName::PreferredWidthChanged, this, &PlayerList::Layout);
  connect(tag.get(), &PlayerName::Clicked, this, &PlayerList::TagClicked);
  return tag;
}

void PlayerList::UpdateUserState(int _userId) {
  if (PlayerName* tag = TagOf(_userId)) tag->UpdateUserState();
}

void PlayerList::DisplayVolume(int _userID, double _volume) {
  if (PlayerName* tag = TagOf(_userID)) tag->DisplayVolume(_volume);
}

void PlayerList::SetUsername(int _userId, const QString& _username) {
  if (PlayerName* tag = TagOf(_userId)) tag->SetUsername(_username);
}

void PlayerList::SetAllMuteStates(bool _muted) {
  for (const auto& tag : playerNames) {
    // The flag has to be written first, because the tag copies its state from there.
    shell.userFlags.SetUserMuteState(tag->UserId(), _muted);
    tag->UpdateUserState();
  }
}

void PlayerList::SetAllHandRaisedStates(bool _handRaised) {
  for (const auto& tag : playerNames) {
    shell.userFlags.SetUserHandRaisedState(tag->UserId(), _handRaised);
    tag->UpdateUserState();
  }
}

PlayerName* PlayerList::TagOf(int _userID) const {
  const auto found = std::ranges::find(playerNames, _userID, &PlayerName::UserId);
  return found == playerNames.end() ? nullptr : found->get();
}

void PlayerList::SetWidth(double _width) {
  width = _width;
  Layout();
}

QVariantList PlayerList::TagList() const {
  QVariantList tags;
  for (const auto& tag : playerNames) tags << QVariant::fromValue(tag.get());
  return tags;
}

void PlayerList::ChooseNameLength() {
  // Twelve tags still show full names on a wide screen; the thirteenth shortens them all.
  const bool shorten = shell.screen.IsNarrow() || playerNames.size() > MAX_FULL_NAMES;
  for (const auto& tag : playerNames) tag->Layout(shorten);
}

void PlayerList::Layout() {
  double y = TOP_MARGIN;
  for (Row rest = playerNames; !rest.empty(); y += ROW_HEIGHT) {
    std::size_t count = 1;
    double extent = ExtentOf(*rest.front());
    // The first tag is taken without a test, so one wider than the list gets a row to itself and
    // the outer loop always advances. With width 300 and four tags of 94, each extent is 100:
    // three fill the first row exactly and the fourth starts a second.
    for (; count < rest.size() && extent + ExtentOf(*rest[count]) <= width; ++count) {
      extent += ExtentOf(*rest[count]);
    }
    // Half the free space goes to the left, then one gap. In that example the rows start at x = 6
    // and x = 106.
    PlaceRow(rest.first(count), {(width - extent) / 2 + NAME_SPACING, y});
    rest = rest.subspan(count);
  }
  // By now y is the bottom of the last row: 5 + 2 * 38 = 81 for two rows. An empty list takes no
  // room, not even the margin.
  height = playerNames.empty() ? 0 : y;
  emit LaidOut();
}

}  // namespace piecemeal
