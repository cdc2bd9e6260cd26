#pragma once

#include "shell/page.h"

namespace piecemeal {

/// Shown while the app connects or joins, with a line that says how that is going.
class LoadingPage : public Page {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("")
  Q_PROPERTY(QString loadingText READ LoadingText NOTIFY loadingTextChanged)

 public:
  explicit LoadingPage(Shell& _shell)
      : Page(_shell, PageId::Loading, QUrl("qrc:/Piecemeal/Shell/LoadingView.qml")) {}

  QString LoadingText() const { return loadingText; }
  void SetLoadingText(const QString& _text) {
    loadingText = _text;
    emit loadingTextChanged();
  }

 signals:
  void loadingTextChanged();

 private:
  QString loadingText;
};

}  // namespace piecemeal
