#pragma once
// A calculator window for tests: dialogs answered from a queue, the message pane answered by a
// double-click posted when it starts to wait, controls found by their object names.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <vector>

#include "calculator/calculator_window.h"
#include "calculator/message_pane.h"
#include "gui/scripted_dialogs.h"
#include "qt/qt_text.h"
#include "qt/service/event_wait.h"
#include "qt/service/run_service.h"

namespace bromwich::test {

// Sends a mouse event of `type` with the left button to the middle of `widget`.
inline void SendMouse(QWidget* widget, QEvent::Type type, Qt::KeyboardModifiers modifiers = {},
                      QPointF offset = {}) {
  const QPointF local = QPointF(widget->width() / 2.0, widget->height() / 2.0) + offset;
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton, held, modifiers);
  QApplication::sendEvent(widget, &event);
}

// The transform window as the calculator sees it.
class FakeTransformWindow : public TransformWindowCalls {
 public:
  explicit FakeTransformWindow(RunService& service) : service_(service) {}
  bool ASetLapOpValur(double& re, double& im) override {
    pSet.push_back(ComplexValue{re, im});
    service_.SetLaplaceVariable(ComplexValue{re, im});
    return true;
  }
  bool TolvekDataSet(const GenerationPrelude& prelude, std::function<void(bool)> done) override {
    ++generations;
    preludes.push_back(prelude);
    if (done) done(generationSucceeds);
    return true;
  }
  void ZOrder() override { ++zOrders; }

  std::vector<ComplexValue> pSet;
  std::vector<GenerationPrelude> preludes;
  int generations = 0;
  int zOrders = 0;
  bool generationSucceeds = true;

 private:
  RunService& service_;
};

class CalculatorTest : public ::testing::Test {
 protected:
  CalculatorTest() : window(service, nullptr, &dialogs) {
    // Every message is answered by a double-click on it, as the user does; what the window
    // showed while it waited is recorded.
    window.SetMessageWaitHook([this] {
      Waiting seen;
      seen.text = window.Messages().Text();
      seen.paneVisible = !window.Messages().isHidden();
      seen.programButtonsEnabled = Find<QWidget>("ProgramButtons")->isEnabled();
      seen.fileMenuEnabled = FileMenuEnabled();
      seen.enterEnabled = Find<QWidget>("ButtonEnter")->isEnabled();
      waits.push_back(seen);
      QWidget* messageBox = Find<QWidget>("MessageBox");
      QTimer::singleShot(0, messageBox,
                         [messageBox] { SendMouse(messageBox, QEvent::MouseButtonDblClick); });
    });
  }

  template <typename T>
  T* Find(const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }

  bool FileMenuEnabled() {
    for (QAction* action : window.menuBar()->actions()) {
      if (action->text() == QStringLiteral("ファイル")) return action->isEnabled();
    }
    ADD_FAILURE() << "no menu ファイル";
    return false;
  }
  QAction* Action(const char* name) { return Find<QAction>(name); }
  QString Kai() { return Find<QLabel>("kai")->text(); }
  QString ProgramText() { return Find<QPlainTextEdit>("ProgramText")->toPlainText(); }
  // Until the service has done what it was asked and no message waits.
  void Settle() {
    ASSERT_TRUE(WaitFor([this] {
      return window.Service().Idle() && window.Service().LooksPending() == 0;
    })) << "still busy";
  }
  // Types the line into the input line, presses Enter and waits for its result.
  QString Enter(const QString& line) {
    Settle();
    Find<QLineEdit>("ImidateTextBox")->setText(line);
    window.Enter();
    Settle();
    return Kai();
  }
  // Clicks the button and waits for what it started.
  void ClickAndSettle(const char* button) {
    Find<QPushButton>(button)->click();
    Settle();
  }
  CalculatorSession& Session() { return service.IdleSession(); }
  void SetProgram(const QString& program) {
    Find<QPlainTextEdit>("ProgramText")->setPlainText(program);
  }

  struct Waiting {
    QString text;
    bool paneVisible = false;
    bool programButtonsEnabled = true;
    bool fileMenuEnabled = true;
    bool enterEnabled = true;
  };

  RunService service;
  ScriptedDialogs dialogs;
  FrmCplCal window;
  std::vector<Waiting> waits;
};

}  // namespace bromwich::test
