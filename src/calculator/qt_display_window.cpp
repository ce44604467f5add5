/*
 * Carries the run's display calls to Qt widgets: messages, Label5 and list contents go straight
 * through, while the frequent captions and the selection are held. Holding a value overwrites the
 * one that waited and makes sure a fallback flush is queued; FlushToScreen writes what is held and
 * releases it, so only the latest value reaches a widget. The window is attached to the pump from
 * constructor to destructor. It keeps the pump and the stop flag by reference, so both must
 * outlive it.
 */
#include "calculator/qt_display_window.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>

#include "calculator/message_pane.h"
#include "language/text/number_text.h"
#include "qt/event_pump.h"
#include "qt/qt_text.h"

namespace bromwich {

QString DisplayLines(const Text& text) {
  QString lines = ToQString(text);
  // The pairs go first: replacing lone CRs before them would turn "a\r\nb" into "a\n\nb", with an
  // empty line between.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QChar(u'\r'), QChar(u'\n'));
  return lines;
}

// Label5 and programList must not be null, since the two watches read and filter them at once. The
// watches take them from c_, which is declared, and so initialised, before them.
QtDisplayWindow::QtDisplayWindow(DisplayControls controls, EventPump& pump, const bool& stopAsked,
                                 std::function<bool()> stopDue)
    : c_(controls),
      pump_(pump),
      stopAsked_(stopAsked),
      stopDue_(std::move(stopDue)),
      label5Hidden_(c_.label5),
      listHidden_(c_.programList) {
  pump_.Attach(this);
}

QtDisplayWindow::~QtDisplayWindow() { pump_.Detach(this); }

void QtDisplayWindow::FlushToScreen() {
  // kai does not go through Take, because its text may still have to be made from a held result.
  if (kai_.held) {
    kai_.held = false;
    if (kaiIsResult_) kai_.text = U"Result=" + ComplexToText(kaiResult_, kaiSingle_);
    kaiIsResult_ = false;
    c_.kai->setText(DisplayLines(kai_.text));
  }
  if (Take(pgLb_)) c_.pgLb->setText(ToQString(pgLb_.text));
  if (Take(pcLb_)) c_.pcLb->setText(ToQString(pcLb_.text));
  if (selectedEntry_ >= 0) {
    // The row was checked when it was held, but the list may have changed since; a row no longer
    // there is dropped.
    if (selectedEntry_ < c_.programList->count()) c_.programList->setCurrentRow(selectedEntry_);
    selectedEntry_ = -1;
  }
}

void QtDisplayWindow::Hold(HeldCaption& caption, const Text& text) {
  caption.text = text;
  caption.isNumber = false;
  caption.held = true;
  RequestFlush();
}

// The number becomes text only in Take, so a thousand calls between two flushes cost one
// conversion.
void QtDisplayWindow::Hold(HeldCaption& caption, long long number) {
  caption.number = number;
  caption.isNumber = true;
  caption.held = true;
  RequestFlush();
}

// Whether the caption is held; its text made, and the caption released.
bool QtDisplayWindow::Take(HeldCaption& caption) {
  if (!caption.held) return false;
  caption.held = false;
  if (caption.isNumber) caption.text = DecimalText(caption.number);
  caption.isNumber = false;
  return true;
}

// The fallback for a run that ends without a pump or an explicit flush: the held state is pushed
// once control is back in the event loop.
void QtDisplayWindow::PostFlush() {
  // While this is set, RequestFlush queues nothing more. If the pump flushes first, the queued
  // call still runs but finds nothing held, unless something new was held meanwhile.
  flushPosted_ = true;
  QMetaObject::invokeMethod(
      &flushContext_,
      [this] {
        flushPosted_ = false;
        FlushToScreen();
      },
      Qt::QueuedConnection);
}

void QtDisplayWindow::Errmessage(const Text& message) {
  pump_.Flush();  // everything held (captions, the running look) shows while the message waits
  c_.messages->Show(DisplayLines(message));
}

void QtDisplayWindow::SetLabel5(const Text& caption) { c_.label5->setText(DisplayLines(caption)); }

// The starting state is read once, then kept by events. Both concern the widget's own show or
// hide, so hiding a parent window does not count as hiding the widget.
QtDisplayWindow::HiddenWatch::HiddenWatch(QWidget* widget) : hidden(widget->isHidden()) {
  widget->installEventFilter(this);
}

bool QtDisplayWindow::HiddenWatch::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::ShowToParent) hidden = false;
  if (event->type() == QEvent::HideToParent) hidden = true;
  // False lets the event go on to the widget; the watch only listens.
  return false;
}

void QtDisplayWindow::SetLabel5Visible(bool visible) {
  // Only a repeated hide is skipped. A repeated show goes on, because it must still raise the
  // label above its siblings.
  if (!visible && label5Hidden_.hidden) return;  // asked before every run
  c_.label5->setVisible(visible);
  if (visible) c_.label5->raise();
}

void QtDisplayWindow::SetPGLb(const Text& caption) { Hold(pgLb_, caption); }

void QtDisplayWindow::SetPCLb(const Text& caption) { Hold(pcLb_, caption); }

void QtDisplayWindow::SetPGLbNumber(long long number) { Hold(pgLb_, number); }

void QtDisplayWindow::SetPCLbNumber(long long number) { Hold(pcLb_, number); }

void QtDisplayWindow::SetKai(const Text& caption) {
  // Without this, a result held earlier would overwrite the new caption at the flush.
  kaiIsResult_ = false;
  Hold(kai_, caption);
}

// Stores just the value and its display mode, as it is called often; FlushToScreen makes the
// "Result=" text. The last of SetKai and SetKaiResult before a flush wins.
void QtDisplayWindow::SetKaiResult(ComplexValue value, bool single) {
  kaiIsResult_ = true;
  kaiResult_ = value;
  kaiSingle_ = single;
  kai_.held = true;
  RequestFlush();
}

void QtDisplayWindow::ClearProgramList() {
  // A row held for the old entries would otherwise be selected among those added after the
  // clearing.
  selectedEntry_ = -1;
  c_.programList->clear();
}

void QtDisplayWindow::AddProgramListEntry(const Text& entry) {
  c_.programList->addItem(ToQString(entry));
}

int QtDisplayWindow::ProgramListCount() const { return c_.programList->count(); }

Text QtDisplayWindow::ProgramListEntry(int index) const {
  // The item is null for an index outside the list, which reads as an empty text.
  const QListWidgetItem* item = c_.programList->item(index);
  return item != nullptr ? ToText(item->text()) : Text();
}

void QtDisplayWindow::SetProgramListEntry(int index, const Text& entry) {
  QListWidgetItem* item = c_.programList->item(index);
  if (item != nullptr) item->setText(ToQString(entry));
}

bool QtDisplayWindow::ProgramListVisible() const { return !listHidden_.hidden; }

void QtDisplayWindow::SelectProgramListEntry(int index) {
  // An index outside the list is ignored and leaves a selection already held in place.
  if (index < 0 || index >= c_.programList->count()) return;
  selectedEntry_ = index;
  RequestFlush();
}

void QtDisplayWindow::ProcessEvents() { pump_.Pump(); }

bool QtDisplayWindow::StopRequested() const { return stopAsked_ && stopDue_(); }

void QtDisplayWindow::SetMessageBoxColor(int red, int green, int blue) {
  c_.messages->SetBackColor(QColor(red, green, blue));
}

void QtDisplayWindow::ClearPageMemoryList() {
  // The function is empty until SetMemoryLists is called, and calling an empty std::function
  // throws.
  if (clearPageList_) clearPageList_();
}

void QtDisplayWindow::ClearGlobalMemoryList() {
  if (clearGlobalList_) clearGlobalList_();
}

void QtDisplayWindow::SetMemoryLists(std::function<void()> clearPage,
                                     std::function<void()> clearGlobal) {
  clearPageList_ = std::move(clearPage);
  clearGlobalList_ = std::move(clearGlobal);
}

}  // namespace bromwich
