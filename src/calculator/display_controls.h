#pragma once
// What a run shows, on the calculator's controls: the result label `kai`, the notice `Label5`,
// `PGLb` and `PCLb`, the execution list `ProgramList` with its selection, the message panel's
// colour. The run service hands it over as DisplayDelta values.

#include <QObject>
#include <QString>
#include <functional>

#include "language/text/text.h"
#include "qt/service/display_delta.h"

class QLabel;
class QListWidget;
class QWidget;

namespace bromwich {

class MessagePane;

struct DisplayControls {
  QLabel* kai = nullptr;
  QLabel* label5 = nullptr;
  QLabel* pgLb = nullptr;
  QLabel* pcLb = nullptr;
  QListWidget* programList = nullptr;
  MessagePane* messages = nullptr;
};

void ShowDisplayDelta(const DisplayControls& controls, const DisplayDelta& delta);

// A language text for a label: its CR LF (or lone CR) line breaks as "\n".
QString DisplayLines(const Text& text);

// Reports every show and hide of a widget.
class ShownWatch : public QObject {
 public:
  ShownWatch(QWidget* widget, std::function<void(bool shown)> changed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<void(bool)> changed_;
};

}  // namespace bromwich
