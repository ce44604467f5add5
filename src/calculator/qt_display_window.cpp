#include "calculator/qt_display_window.h"

#include <QLabel>
#include <QListWidget>

#include "calculator/message_pane.h"
#include "qt/event_pump.h"
#include "qt/qt_text.h"

namespace bromwich {

QString DisplayLines(const Text& text) {
  QString lines = ToQString(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QChar(u'\r'), QChar(u'\n'));
  return lines;
}

QtDisplayWindow::QtDisplayWindow(DisplayControls controls, EventPump& pump,
                                 std::function<bool()> stopRequested)
    : c_(controls), pump_(pump), stopRequested_(std::move(stopRequested)) {}

void QtDisplayWindow::Errmessage(const Text& message) { c_.messages->Show(DisplayLines(message)); }

void QtDisplayWindow::SetLabel5(const Text& caption) { c_.label5->setText(DisplayLines(caption)); }

void QtDisplayWindow::SetLabel5Visible(bool visible) {
  c_.label5->setVisible(visible);
  if (visible) c_.label5->raise();
}

void QtDisplayWindow::SetPGLb(const Text& caption) { c_.pgLb->setText(ToQString(caption)); }

void QtDisplayWindow::SetPCLb(const Text& caption) { c_.pcLb->setText(ToQString(caption)); }

void QtDisplayWindow::SetKai(const Text& caption) { c_.kai->setText(DisplayLines(caption)); }

void QtDisplayWindow::ClearProgramList() { c_.programList->clear(); }

void QtDisplayWindow::AddProgramListEntry(const Text& entry) {
  c_.programList->addItem(ToQString(entry));
}

int QtDisplayWindow::ProgramListCount() const { return c_.programList->count(); }

Text QtDisplayWindow::ProgramListEntry(int index) const {
  const QListWidgetItem* item = c_.programList->item(index);
  return item != nullptr ? ToText(item->text()) : Text();
}

void QtDisplayWindow::SetProgramListEntry(int index, const Text& entry) {
  QListWidgetItem* item = c_.programList->item(index);
  if (item != nullptr) item->setText(ToQString(entry));
}

bool QtDisplayWindow::ProgramListVisible() const { return !c_.programList->isHidden(); }

void QtDisplayWindow::SelectProgramListEntry(int index) {
  if (index < 0 || index >= c_.programList->count()) return;
  c_.programList->setCurrentRow(index);
}

void QtDisplayWindow::ProcessEvents() { pump_.Pump(); }

bool QtDisplayWindow::StopRequested() const { return stopRequested_(); }

void QtDisplayWindow::SetMessageBoxColor(int red, int green, int blue) {
  c_.messages->SetBackColor(QColor(red, green, blue));
}

void QtDisplayWindow::ClearPageMemoryList() {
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
