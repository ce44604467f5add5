/*
 * Carries a DisplayDelta onto the calculator's widgets: an optional field that is set overwrites
 * its control, and one that is not leaves the control as it stands. ShownWatch is separate from
 * this and turns a widget's show and hide events into calls of one function.
 */
#include "calculator/display_controls.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>

#include "calculator/message_pane.h"
#include "qt/qt_text.h"

namespace bromwich {

QString DisplayLines(const Text& text) {
  QString lines = ToQString(text);
  // CR LF has to go first: with the lone CR replaced before it, "a\r\nb" would end as "a\n\nb",
  // with a blank line too many.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  lines.replace(QChar(u'\r'), QChar(u'\n'));
  return lines;
}

namespace {

void ShowProgramList(QListWidget* list, const DisplayDelta& delta) {
  if (delta.programList) {
    list->clear();
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(delta.programList->size()));
    for (const Text& entry : *delta.programList) entries.push_back(ToQString(entry));
    list->addItems(entries);
  }
  // Checked after any refill, so the index is measured against the new entries; -1, or 3 in a list
  // of 3, leaves the selection alone.
  if (delta.selectedEntry >= 0 && delta.selectedEntry < list->count()) {
    list->setCurrentRow(delta.selectedEntry);
  }
}

}  // namespace

void ShowDisplayDelta(const DisplayControls& c, const DisplayDelta& delta) {
  if (delta.kai) c.kai->setText(DisplayLines(*delta.kai));
  if (delta.pgLb) c.pgLb->setText(ToQString(*delta.pgLb));
  if (delta.pcLb) c.pcLb->setText(ToQString(*delta.pcLb));
  if (delta.label5) c.label5->setText(DisplayLines(*delta.label5));
  if (delta.label5Visible) {
    c.label5->setVisible(*delta.label5Visible);
    if (*delta.label5Visible) c.label5->raise();
  }
  ShowProgramList(c.programList, delta);
  if (const auto& rgb = delta.messageBoxColor) {
    c.messages->SetBackColor(QColor((*rgb)[0], (*rgb)[1], (*rgb)[2]));
  }
}

ShownWatch::ShownWatch(QWidget* widget, std::function<void(bool)> changed)
    : QObject(widget), changed_(std::move(changed)) {
  widget->installEventFilter(this);
}

bool ShownWatch::eventFilter(QObject*, QEvent* event) {
  if (event->type() == QEvent::ShowToParent) changed_(true);
  if (event->type() == QEvent::HideToParent) changed_(false);
  // False lets the widget go on to handle the event itself.
  return false;
}

}  // namespace bromwich
