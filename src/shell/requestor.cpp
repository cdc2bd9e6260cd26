/*
 * Runs a single dialog whose fields are overwritten by each Activate, to which the other ways of
 * opening it lead. A button press goes through Answer, which closes the dialog and then tells the
 * listener, if there is one. The `changed` signal has the bound properties read again.
 */
#include "shell/requestor.h"

#include "base/log.h"
#include "records/translator.h"

namespace piecemeal {

namespace {

constexpr int LONGEST_SHORT_TEXT = 70;
constexpr int NARROW_PANEL = 340;
constexpr int WIDE_PANEL = 440;

QString DetailsLine(const std::source_location& _place) {
  // From "void piecemeal::Page::Close(int)" only "Page::Close" is worth reading.
  QString method = QString(_place.function_name()).remove("(anonymous namespace)::");
  // The anonymous namespace had to go first: its own bracket would end the text here, and the
  // method's name would be lost.
  method = method.section('(', 0, 0).section(' ', -1).remove("piecemeal::");
  return '\n' + method + " line " + QString::number(_place.line());
}

}  // namespace

Requestor::Requestor(const Translator& _translator, Scheduler& _scheduler)
    : translator(_translator), transition(_scheduler, true) {}

void Requestor::Activate(int _task, int _data, RequestorListener* _listener, const QString& _text,
                         const QString& _left_button_text, const QString& _right_button_text,
                         int _flags, Caller _caller) {
  Log::Info("Requestor.Activate() with string '{}'", _text);
  task = _task;
  data = _data;
  listener = _listener;
  text = _text;
  leftText = _left_button_text;
  rightText = _right_button_text;
  flags = _flags;
  // The first line names Activate itself, the second the code that asked for the dialog.
  details = "Details: " + DetailsLine(Caller::current()) + DetailsLine(_caller);
  detailsShown = false;
  open = true;
  emit changed();
  transition.FadeIn();
}

void Requestor::ShowMessage(const QString& _text, Caller _caller) {
  Activate(0, 0, nullptr, _text, translator.Translate("General/okay"), {}, 0, _caller);
}

void Requestor::ShowTerm(const QString& _term, Caller _caller) {
  ShowMessage(translator.Translate(_term), _caller);
}

void Requestor::Confirm(int _task, int _data, RequestorListener* _listener, const QString& _text,
                        Caller _caller) {
  Activate(_task, _data, _listener, _text, translator.Translate("General/yes"),
           translator.Translate("General/no"), 0, _caller);
}

void Requestor::DetailsButtonPressed() {
  detailsShown = !detailsShown;
  emit changed();
}

int Requestor::PanelWidth() const {
  // A text of 70 characters still gets the narrow panel, one of 71 the wide one.
  return text.size() > LONGEST_SHORT_TEXT ? WIDE_PANEL : NARROW_PANEL;
}

void Requestor::Answer(RequestorButton _button) {
  if (!open) return;
  // Closing comes first because the listener may open the next dialog, which a later Close would
  // shut. A second press during the fade finds `open` false and is dropped.
  Close();
  if (listener) listener->RequestorResponse(task, data, _button);
}

void Requestor::Close() {
  if (!std::exchange(open, false)) return;
  emit changed();
  transition.FadeOut();
}

}  // namespace piecemeal
