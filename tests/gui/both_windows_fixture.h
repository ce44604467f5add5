/*
 * Drives the transform form and the calculator together on one shared run service. The form is
 * given a factory that builds the calculator on demand; the factory returns ownership and keeps a
 * raw pointer here, through which the helpers find its controls. The constructor shows the form
 * and presses ButtonCallPfunction, so a test body starts with both windows made.
 */
#pragma once
// Both real windows, the calculator opened by "作成"; dialogs answered from queues.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <memory>

#include "calculator/calculator_window.h"
#include "gui/scripted_dialogs.h"
#include "service/event_wait.h"
#include "service/run_service.h"
#include "transform/core/transform_document.h"
#include "transform/tolvek_form.h"

namespace bromwich::test {

class BothWindows : public ::testing::Test {
 protected:
  BothWindows()
      : form(
            service, document,
            [this] {
              auto made = std::make_unique<FrmCplCal>(service, nullptr, &calculatorDialogs);
              calculator = made.get();
              return made;
            },
            &transformDialogs) {
    form.show();
    form.findChild<QPushButton*>(QStringLiteral("ButtonCallPfunction"))->click();
  }

  template <typename W>
  W* InCalculator(const char* name) const {
    W* w = calculator->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QString Caption(const char* label) const {
    return form.findChild<QLabel*>(QString::fromLatin1(label))->text();
  }
  void Settle() {
    ASSERT_TRUE(WaitFor([this] { return service.Idle() && service.LooksPending() == 0; }));
  }
  void Click(QPushButton* button) {
    button->click();
    Settle();
  }

  // Members are destroyed in reverse order, so the form goes before the service, document and
  // dialogs it refers to.
  RunService service;
  TransformDocument document;
  ScriptedDialogs calculatorDialogs, transformDialogs;
  FrmCplCal* calculator = nullptr;
  TolvekForm form;
};

}  // namespace bromwich::test
