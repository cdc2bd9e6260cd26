#pragma once

#include <QImage>
#include <QObject>
#include <QUrl>
#include <optional>

#include <QtQml/qqmlregistration.h>

#include "base/task.h"
#include "link/web_service.h"

namespace piecemeal {

struct Shell;

/// Takes a picture from the user's files to the web service. A page owns one, and its layout holds
/// a `PicturePicker` for it. Pixels are worked on off the main thread, behind the progress overlay,
/// which goes when the task ends, however it ends.
class PictureIntake : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QUrl picturesFolder READ PicturesFolder CONSTANT)

 public:
  /// No side of a prepared picture is longer.
  static constexpr int MAX_DIM = 2000;

  explicit PictureIntake(Shell& _shell) : shell(_shell) {}

  /// Opens the picker, and gives the chosen picture scaled down and upright. Null when the user
  /// cancels, or when the file is no picture or has a side under `_minDim`; the dialog has then
  /// said so.
  TaskOf<QImage> Choose(int _minDim);

  /// Posts the picture, as a PNG file, after the given fields.
  TaskOf<Reply> Upload(QString _endpoint, Params _fields, QImage _picture,
                       WebService::Identifiers _identifiers = WebService::Identifiers::FIRST);

  /// Where the picker starts.
  static QUrl PicturesFolder();
  /// The picker's answers.
  Q_INVOKABLE void OnImageSelect(const QUrl& _file) { answer = _file; }
  Q_INVOKABLE void OnCancel() { answer = QUrl(); }

 signals:
  void browseRequested();

 private:
  /// Opens the picker and waits for its answer: the chosen file, or nothing when the user cancels
  /// or a later request has taken the picker over.
  TaskOf<std::optional<QString>> AskForFile();

  Shell& shell;
  std::optional<QUrl> answer;
  /// Only the latest request gets the answer.
  int latestRequest = 0;
};

}  // namespace piecemeal
