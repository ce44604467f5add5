#pragma once
// A transform window with a fake calculator, and ways to reach its controls by object name.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>

#include "gui/fake_calculator.h"
#include "gui/scripted_dialogs.h"
#include "qt/service/event_wait.h"
#include "qt/service/run_service.h"
#include "transform/core/transform_document.h"
#include "transform/plot_canvas.h"
#include "transform/tolvek_form.h"

namespace bromwich::test {

class TransformWindow : public ::testing::Test {
 protected:
  TransformWindow()
      : form(std::make_unique<TolvekForm>(
            service, document,
            [this] {
              auto made = std::make_unique<FakeCalculator>(service);
              calculator = made.get();
              return made;
            },
            &dialogs)) {
    form->show();
  }

  template <typename W = QWidget>
  W* Find(const char* name) const {
    W* w = form->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QString Caption(const char* label) const { return Find<QLabel>(label)->text(); }
  // Until the service has done what it was asked.
  void Settle() { ASSERT_TRUE(WaitIdle(service)) << "still busy"; }
  void ClickAndSettle(const char* button) {
    Find<QPushButton>(button)->click();
    Settle();
  }
  void SetProgram(const Text& program) { service.SetProgramText(program); }
  CalculatorSession& Session() { return service.IdleSession(); }
  QAction* Action(const char* name) const { return Find<QAction>(name); }
  // The result text as the user sees it: "結果のテキストメモ表示" shows Frame3 with Text1.
  QString ResultText() const {
    Action("MenueResultMemo")->trigger();
    return Find<QPlainTextEdit>("Text1")->toPlainText();
  }

  // Sends a mouse event at a point of Scrn given in plot units.
  void MouseOnScrn(QEvent::Type type, double x, double y, Qt::MouseButton button = Qt::NoButton) {
    PlotCanvas& scrn = form->Scrn();
    const QPointF at = scrn.ToPixel(x, y);
    QMouseEvent event(type, at, scrn.mapToGlobal(at), button,
                      type == QEvent::MouseMove ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(&scrn, &event);
  }

  RunService service;
  TransformDocument document;
  ScriptedDialogs dialogs;
  FakeCalculator* calculator = nullptr;
  std::unique_ptr<TolvekForm> form;
};

}  // namespace bromwich::test
