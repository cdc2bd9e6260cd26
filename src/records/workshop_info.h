#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace piecemeal {

class Json;

/// The workshop that the user is in. `Registry::ReadWorkshop` also learns its breakout instances.
struct WorkshopInfo {
  /// In `room_assignments`, the same as having no entry.
  static constexpr int NO_BREAKOUT = -1;

  WorkshopInfo() = default;
  explicit WorkshopInfo(const Json& _json);

  /// Also the id of its group on the game server.
  int id = 0;
  QString title;
  int host = 0;
  QString join_code;
  QString cur_image_url;
  QStringList image_urls;
  std::vector<int> members;
  /// The ids of the breakout instances, first breakout first.
  std::vector<int> puzzles;
  /// From a member's id to the id of their breakout instance.
  std::map<int, int> room_assignments;
  bool rooms_open = false;
  std::int64_t creation_time = 0;
};

using WorkshopRef = std::shared_ptr<WorkshopInfo>;

/// One workshop of the directory. A copy: it does not follow changes to a `WorkshopInfo`.
struct WorkshopRecord {
  explicit WorkshopRecord(const Json& _json);
  WorkshopRecord(int _id, QString _title, int _host, std::int64_t _creation_time);

  int id;
  QString title;
  int host;
  std::int64_t creation_time;
};

}  // namespace piecemeal
