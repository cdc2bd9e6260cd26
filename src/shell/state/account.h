#pragma once

#include <QObject>
#include <QString>

#include <QtQml/qqmlregistration.h>

namespace piecemeal {

class Json;

/// The signed-in user. Whoever changes a field that is also a property emits `changed`.
class Account : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(int userID MEMBER userID NOTIFY changed)
  Q_PROPERTY(QString username MEMBER username NOTIFY changed)
  Q_PROPERTY(QString email MEMBER email NOTIFY changed)
  Q_PROPERTY(bool admin MEMBER admin NOTIFY changed)
  Q_PROPERTY(bool workshop_host MEMBER workshop_host NOTIFY changed)
  Q_PROPERTY(bool created_password MEMBER created_password NOTIFY changed)
  Q_PROPERTY(int num_puzzles_played MEMBER num_puzzles_played NOTIFY changed)
  Q_PROPERTY(int num_puzzles_completed MEMBER num_puzzles_completed NOTIFY changed)
  Q_PROPERTY(int num_puzzles_completed_monthly MEMBER num_puzzles_completed_monthly NOTIFY changed)
  Q_PROPERTY(int num_pieces_connected MEMBER num_pieces_connected NOTIFY changed)
  Q_PROPERTY(int num_pieces_connected_monthly MEMBER num_pieces_connected_monthly NOTIFY changed)

 public:
  void Read(const Json& _connectReply);
  /// Only the user's figures, which change with every puzzle played.
  void ReadFigures(const Json& _reply);

  int userID = 0;
  QString username;
  QString email;
  bool admin = false;
  /// May host workshops and upload puzzles.
  bool workshop_host = false;
  /// The user chose the name; it is not the one given to a guest.
  bool custom_username = false;
  bool created_password = false;
  bool tutorial_completed = false;
  bool terms_accepted = false;
  bool show_stats = false;

  // The options that the start page offers first.
  bool pref_rotate_pieces = false;
  bool pref_allow_auto_sort = false;
  bool pref_show_box = false;

  // On the server's clock.
  double next_open_puzzle_allowed_time = 0;
  double creation_time = 0;

  int num_puzzles_played = 0;
  int num_puzzles_completed = 0;
  int num_puzzles_completed_monthly = 0;
  int num_pieces_connected = 0;
  int num_pieces_connected_monthly = 0;

 signals:
  void changed();
};

}  // namespace piecemeal
