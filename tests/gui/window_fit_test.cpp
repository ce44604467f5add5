// Both windows at start: inside the screen's available area with their frames, at least their
// minimum size, no control cut by its parent; and Tab walks every control in reading order. The
// CTest entries test_gui_fit_* run these on 1280x1024 and 1280x1000 screens at scale 1 and 1.5.

#include "qt/window_fit.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

#include "calculator/calculator_window.h"
#include "calculator/message_pane.h"
#include "gui/both_windows_fixture.h"
#include "gui/tab_chain.h"
#include "service/run_service.h"
#include "transform/core/transform_document.h"
#include "transform/tolvek_form.h"

namespace bromwich::test {
namespace {

TEST(WindowFit, TheDesignPlaceWhereItFitsElseShrunkAndMovedIn) {
  const QRect area(0, 0, 800, 600);
  const QMargins frame(4, 20, 4, 4);
  const QSize minimum(300, 200);
  struct Case {
    QRect wanted;
    QRect fitted;
  } cases[] = {
      {{100, 100, 400, 300}, {100, 100, 400, 300}},  // fits: unchanged
      {{0, 0, 1000, 700}, {4, 20, 792, 576}},        // too large: the room inside the frame
      {{700, 500, 400, 300}, {396, 296, 400, 300}},  // over the right and bottom edges
      {{-50, -10, 400, 300}, {4, 20, 400, 300}},     // over the left and top edges
  };
  for (const Case& c : cases) EXPECT_EQ(FitIntoArea(c.wanted, minimum, area, frame), c.fitted);
  // A minimum beyond the room wins, at the area's top left.
  EXPECT_EQ(FitIntoArea({10, 10, 900, 900}, QSize(850, 650), area, frame), QRect(4, 20, 850, 650));
}

// A bare container: only what it holds can be cut.
bool IsContainer(const QWidget* w) {
  if (w->metaObject() == &QWidget::staticMetaObject) return true;
  const auto* frame = qobject_cast<const QFrame*>(w);
  return frame != nullptr && frame->metaObject() == &QFrame::staticMetaObject &&
         frame->frameShape() == QFrame::NoFrame;
}

// The visible controls not wholly inside every one of their parents (the insides of scroll
// areas aside).
QStringList CutControls(QWidget* window) {
  QStringList cut;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (w->isWindow() || w->window() != window || !w->isVisibleTo(window) || IsContainer(w)) {
      continue;
    }
    QRect seen = window->rect();
    bool scrolled = false;
    for (QWidget* p = w->parentWidget(); p != window; p = p->parentWidget()) {
      scrolled = scrolled || qobject_cast<QAbstractScrollArea*>(p) != nullptr;
      seen &= QRect(p->mapTo(window, QPoint()), p->size());
    }
    if (!scrolled && !seen.contains(QRect(w->mapTo(window, QPoint()), w->size()))) {
      cut << w->objectName() + QStringLiteral(" (") +
                 QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(")");
    }
  }
  return cut;
}

void ExpectFitsTheScreen(QWidget& window) {
  ASSERT_TRUE(window.isVisible());
  const QRect area = window.screen()->availableGeometry();
  EXPECT_TRUE(area.contains(window.frameGeometry()))
      << window.objectName().toStdString() << " " << window.frameGeometry().width() << "x"
      << window.frameGeometry().height() << " in " << area.width() << "x" << area.height();
  EXPECT_TRUE(area.contains(window.geometry().marginsAdded(ExpectedFrame(window))));
  EXPECT_GE(window.width(), window.minimumWidth());
  EXPECT_GE(window.height(), window.minimumHeight());
  EXPECT_EQ(CutControls(&window), QStringList()) << window.objectName().toStdString();
}

class BothWindowsAtStart : public BothWindows {
 protected:
  BothWindowsAtStart() { QApplication::processEvents(); }

  static QStringList Sorted(QStringList names) {
    names.sort();
    return names;
  }
};

TEST_F(BothWindowsAtStart, FitTheScreenWithNoControlCut) {
  ExpectFitsTheScreen(form);
  ASSERT_TRUE(calculator->isVisible());
  ExpectFitsTheScreen(*calculator);
  // Shrunk to their minimum, nothing is cut either.
  for (QWidget* window : {static_cast<QWidget*>(&form), static_cast<QWidget*>(calculator)}) {
    window->resize(window->minimumSize());
    QApplication::processEvents();
    EXPECT_EQ(CutControls(window), QStringList()) << window->objectName().toStdString();
  }
}

TEST_F(BothWindowsAtStart, TabWalksEveryControlInReadingOrder) {
  QWidget* n = form.findChild<QWidget*>(QStringLiteral("WordNumberLb"));
  const QStringList formChain = TabNames(TabChain(&form, n));
  EXPECT_EQ(formChain,
            (QStringList{"WordNumberLb", "TendLb", "Ganmalb", "HaningCheck", "VerifyCheck",
                         "ButtonCallPfunction", "Command2", "ButtonExeTolvek", "ButtonClearScreen",
                         "ButtonDataRead", "ButtonResultWrite"}));
  EXPECT_EQ(Sorted(formChain), Sorted(TabNames(TabStops(&form))));

  QWidget* input = calculator->findChild<QWidget*>(QStringLiteral("ImidateTextBox"));
  const QStringList calculatorChain = TabNames(TabChain(calculator, input));
  EXPECT_EQ(calculatorChain,
            (QStringList{"ImidateTextBox", "CommandKeyBoard", "ButtonEnter", "ButtonCopy",
                         "ButtonMemory", "ButtonEnd", "ButtonExeProgToMakeTolvekData",
                         "ButtonPrgRun", "CheckMenueExeRec", "ProgramText"}));
  EXPECT_EQ(Sorted(calculatorChain), Sorted(TabNames(TabStops(calculator))));
  // A waiting message is reached too.
  calculator->Messages().Show(QStringLiteral("x"));
  EXPECT_TRUE(TabNames(TabChain(calculator, input)).contains(QStringLiteral("MessageBase")));
  calculator->Messages().Dismiss();
}

}  // namespace
}  // namespace bromwich::test
