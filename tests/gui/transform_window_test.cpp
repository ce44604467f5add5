// The transform window alone: start state, state labels, parameters, plots and read-out.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "gui/transform_window_fixture.h"
#include "transform/at_times_dialog.h"
#include "transform/core/plot_picture.h"
#include "transform/state_label.h"

namespace bromwich::test {
namespace {

bool Enabled(QWidget* w) { return w->isEnabled(); }

TEST_F(TransformWindow, StartStateAndTheStateLabelRules) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("逆ラプラス変換"));
  ASSERT_NE(calculator, nullptr);
  EXPECT_TRUE(calculator->mTolvek);
  EXPECT_EQ(calculator->owner, form.get());
  EXPECT_FALSE(calculator->isVisible());
  EXPECT_EQ(Caption("WordNumberLb"), "256");
  EXPECT_EQ(Caption("TendLb"), "5");
  EXPECT_EQ(Caption("Ganmalb"), "5");
  EXPECT_EQ(Caption("CosinTableLb"), "0");
  EXPECT_EQ(Caption("ResultLb"), "Non");
  EXPECT_EQ(Caption("DataSourceLb"), "Non");
  EXPECT_EQ(Caption("NowDispLb"), "");
  EXPECT_TRUE(Find<QCheckBox>("HaningCheck")->isChecked());
  EXPECT_TRUE(form->Params().Haning);
  EXPECT_EQ(form->Params().WordNumber, 256);
  for (const char* hidden :
       {"ResultLb", "DataSourceLb", "NowDispLb", "Frame3", "WrdList", "GanmaText", "TendText"}) {
    EXPECT_FALSE(Find(hidden)->isVisible()) << hidden;
  }
  EXPECT_EQ(Find<QListWidget>("WrdList")->count(), 6);
  EXPECT_EQ(Find<QListWidget>("WrdList")->item(5)->text(), "4096");
  EXPECT_EQ(Action("MenueMathematRun")->text(), QStringLiteral("　　　　　　実行"));
  // The rules act only on a real change, so the design-time states hold at start.
  EXPECT_FALSE(Enabled(Find("ButtonDrawLapData")));
  EXPECT_FALSE(Enabled(Find("ButtonDrawResult")));
  EXPECT_FALSE(Action("MenueWriteResult")->isEnabled());
  EXPECT_TRUE(Enabled(Find("ButtonExeTolvek")));
  EXPECT_TRUE(Enabled(Find("ButtonResultWrite")));

  // The labels show the document; its states enable the buttons.
  document.SetSource(DataSource::Math);
  EXPECT_EQ(Caption("DataSourceLb"), "Math");
  EXPECT_TRUE(Enabled(Find("ButtonDrawLapData")));
  document.SetResult(true);
  EXPECT_EQ(Caption("ResultLb"), "OK");
  EXPECT_TRUE(Enabled(Find("ButtonDrawResult")));
  EXPECT_TRUE(Action("MenueWriteResult")->isEnabled());
  // A caption set on the label is no data: nothing follows it.
  Find<StateLabel>("ResultLb")->SetCaption("Non");
  EXPECT_TRUE(Enabled(Find("ButtonDrawResult")));
  EXPECT_TRUE(document.HasResult());
  // Changing a parameter resets both states and so disables everything that needs data.
  document.SetTend(7);
  EXPECT_EQ(Caption("TendLb"), "7");
  EXPECT_EQ(Caption("ResultLb"), "Non");
  EXPECT_EQ(Caption("DataSourceLb"), "Non");
  for (const char* off :
       {"ButtonDrawLapData", "ButtonExeTolvek", "ButtonResultWrite", "ButtonDrawResult"}) {
    EXPECT_FALSE(Enabled(Find(off))) << off;
  }
  EXPECT_FALSE(Action("MenueWriteResult")->isEnabled());
}

TEST_F(TransformWindow, ChoosingNFromTheListSetsTheScaleAndThePointRadius) {
  auto* list = Find<QListWidget>("WrdList");
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Find("WordNumberLb"), &press);
  ASSERT_TRUE(list->isVisible());
  EXPECT_TRUE(form->rect().contains(list->geometry())) << "the list lies within the window";
  emit list->itemClicked(list->item(5));
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(Caption("WordNumberLb"), "4096");
  EXPECT_EQ(form->Params().WordNumber, 4096);
  const PlotScale& s = form->Scrn().Scale();
  EXPECT_DOUBLE_EQ(s.left, -409.6);
  EXPECT_DOUBLE_EQ(s.left + s.width, 4505.6);
  EXPECT_DOUBLE_EQ(s.top, 1.1);
  EXPECT_DOUBLE_EQ(s.height, -2.2);
  EXPECT_DOUBLE_EQ(form->PointRadius(), 8.192);
}

TEST_F(TransformWindow, TypedGammaIsEvaluatedAndOnlyAPositiveValueIsTaken) {
  auto* box = Find<QLineEdit>("GanmaText");
  const auto enter = [&](const QString& text) {
    box->setText(text);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(box, &key);
    Settle();
  };
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Find("Ganmalb"), &press);
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->text(), "5");
  EXPECT_FALSE(Find("ButtonsFrame")->isEnabled());
  for (const char* refused : {"0", "-1", "2*(", "nonsense+"}) {
    enter(QString::fromLatin1(refused));
    EXPECT_TRUE(box->isVisible()) << refused;
    EXPECT_EQ(Caption("Ganmalb"), "5") << refused;
    EXPECT_FALSE(Find("ButtonsFrame")->isEnabled());
  }
  enter(" 2*3 ");
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(Caption("Ganmalb"), "6");
  EXPECT_TRUE(Find("ButtonsFrame")->isEnabled());
  // An immediate statement also stores the global variable that programs read.
  QApplication::sendEvent(Find("Ganmalb"), &press);
  enter("g=2");
  EXPECT_EQ(Caption("Ganmalb"), "2");
  EXPECT_EQ(Session().Enter(U"g*10").label, U"20");
}

TEST_F(TransformWindow, ReadoutFollowsThePointerAndTheRightButtonCopiesIt) {
  MouseOnScrn(QEvent::MouseMove, 128, 0.5);
  EXPECT_EQ(Caption("PosX"), "t= 2.5");
  EXPECT_EQ(Caption("PosY"), "y= 0.5");
  auto* floating = Find<QLabel>("FloatLb");
  EXPECT_TRUE(floating->isVisible());
  EXPECT_TRUE(floating->text().contains("t= 2.5"));
  // Above the pointer, starting at it.
  const QPointF pointer = form->Scrn().ToPixel(128, 0.5);
  EXPECT_LT(floating->geometry().bottom(), pointer.y());
  EXPECT_NEAR(floating->x(), pointer.x(), 1.0);
  QGuiApplication::clipboard()->setText("old");
  MouseOnScrn(QEvent::MouseButtonRelease, 128, 0.5, Qt::LeftButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "old");
  MouseOnScrn(QEvent::MouseButtonRelease, 128, 0.5, Qt::RightButton);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "t= 2.5\r\ny= 0.5");
}

// The plot of a result is drawn at once, points and grid; while the key preview is on, Esc
// empties NowDispLb (which a plot asks before every point).
TEST_F(TransformWindow, TheResultPlotDrawsItsPointsAndGridAndEscEmptiesNowDispLb) {
  SetProgram(U"return 1/(p+1)\r\nend\r\n");
  ClickAndSettle("Command2");
  form->Scrn().ClearPicture();
  Find<QPushButton>("ButtonExeTolvek")->click();  // inverts the samples again and plots them
  EXPECT_EQ(Caption("NowDispLb"), "Res");
  long circles = 0, lines = 0;
  for (const auto& p : form->Scrn().Picture().Primitives()) {
    circles += p.kind == PrimitiveKind::Circle;
    lines += p.kind == PrimitiveKind::Line;
  }
  EXPECT_EQ(circles, 256);
  EXPECT_EQ(lines, 2 * 6 + 6);  // full scale 1, step 0.2: six lines each way, six for the time
  EXPECT_TRUE(Find("ButtonsFrame")->isVisible());
  EXPECT_TRUE(Find("ConditionsFrame")->isVisible());
  EXPECT_TRUE(Find<QMenu>("FileMenues")->menuAction()->isEnabled());
  EXPECT_EQ(Caption("ResultLb"), "OK");
  EXPECT_TRUE(ResultText().startsWith("Word Number,"));
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&form->Scrn(), &esc);
  EXPECT_EQ(Caption("NowDispLb"), "");
}

// Before any samples were generated or read, "逆変換" and "結果保存" (enabled, as designed)
// say so and do nothing.
TEST_F(TransformWindow, InvertingOrSavingBeforeAnySamplesSaysThereAreNone) {
  ASSERT_TRUE(Find("ButtonExeTolvek")->isEnabled());
  ASSERT_TRUE(Find("ButtonResultWrite")->isEnabled());
  Find<QPushButton>("ButtonExeTolvek")->click();
  EXPECT_EQ(Caption("StatusBar"), QStringLiteral("データがありません"));
  EXPECT_TRUE(form->Scrn().Picture().Primitives().empty());
  EXPECT_EQ(Caption("ResultLb"), "Non");
  Find<QLabel>("StatusBar")->clear();
  Find<QPushButton>("ButtonResultWrite")->click();  // no file dialog comes up
  EXPECT_EQ(Caption("StatusBar"), QStringLiteral("データがありません"));
  // Samples that lost their source to a new parameter are still samples.
  SetProgram(U"return 1/(p+1)\r\nend\r\n");
  ClickAndSettle("Command2");
  document.SetGanma(6);
  EXPECT_TRUE(document.HasSamples());
}

// A child window laid out by its layout and never shown has no size of its own yet: it is
// centred at the size it is shown with.
TEST_F(TransformWindow, AModalChildIsCentredOverTheWindowAtItsShownSize) {
  QDialog child(form.get());
  auto* content = new QWidget(&child);
  content->setMinimumSize(400, 200);
  (new QVBoxLayout(&child))->addWidget(content);
  QRect shown;
  QTimer::singleShot(0, &child, [&] {
    shown = child.geometry();
    child.hide();
  });
  form->ChiledFormOpen(child);
  EXPECT_GE(shown.width(), 400);
  EXPECT_NEAR(shown.center().x(), form->geometry().center().x(), 2);
  EXPECT_NEAR(shown.center().y(), form->geometry().center().y(), 2);
}

// The floating read-out goes when the pointer leaves the plot and whenever the plot is cleared.
TEST_F(TransformWindow, TheFloatingReadoutHidesWhenThePointerLeavesOrThePlotIsCleared) {
  auto* floating = Find<QLabel>("FloatLb");
  MouseOnScrn(QEvent::MouseMove, 128, 0.5);
  ASSERT_TRUE(floating->isVisible());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&form->Scrn(), &leave);
  EXPECT_FALSE(floating->isVisible());
  MouseOnScrn(QEvent::MouseMove, 128, 0.5);
  ASSERT_TRUE(floating->isVisible());
  Find<QPushButton>("ButtonClearScreen")->click();
  EXPECT_FALSE(floating->isVisible());
}

// A plot drawn for one N would stand at the wrong scale for another: a change of N clears it.
TEST_F(TransformWindow, ChangingNClearsThePlotDrawnForTheOldN) {
  SetProgram(U"return 1/(p+1)\r\nend\r\n");
  ClickAndSettle("Command2");
  ASSERT_FALSE(form->Scrn().Picture().Primitives().empty());
  document.SetWordNumber(512);
  EXPECT_TRUE(form->Scrn().Picture().Primitives().empty());
  EXPECT_EQ(Caption("ResultLb"), "Non");
}

// A T or γ0 that is refused says why; Esc closes the box with the old value and the buttons back.
TEST_F(TransformWindow, ARefusedParameterSaysWhyAndEscKeepsTheOldValue) {
  auto* box = Find<QLineEdit>("TendText");
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Find("TendLb"), &press);
  const auto key = [&](Qt::Key k) {
    QKeyEvent event(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(box, &event);
    Settle();
  };
  box->setText("abc+");
  key(Qt::Key_Return);
  EXPECT_TRUE(Caption("StatusBar").startsWith(QStringLiteral("値を計算できません")));
  EXPECT_EQ(box->toolTip(), Caption("StatusBar"));
  box->setText("-3");
  key(Qt::Key_Return);
  EXPECT_TRUE(Caption("StatusBar").startsWith(QStringLiteral("0 より大きい値")));
  EXPECT_TRUE(box->isVisible());
  EXPECT_FALSE(Find("ButtonsFrame")->isEnabled());
  key(Qt::Key_Escape);
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(Caption("TendLb"), "5");
  EXPECT_TRUE(Find("ButtonsFrame")->isEnabled());
  EXPECT_EQ(Caption("StatusBar"), "");
}

// Beside the pointer's read-out, the computed point nearest to it.
TEST_F(TransformWindow, TheNearestComputedPointIsShownBesideTheReadout) {
  MouseOnScrn(QEvent::MouseMove, 128, 0.5);
  EXPECT_EQ(Caption("NearestLb"), "");  // no result yet
  SetProgram(U"return 1/(p+1)\r\nend\r\n");
  ClickAndSettle("Command2");
  MouseOnScrn(QEvent::MouseMove, 128.3, 0.7);
  const QString expected =
      QStringLiteral("tₙ= 2.5  f= ") + QString::number(form->ChannelData()[2].Values[128], 'g', 7);
  EXPECT_EQ(Caption("NearestLb"), expected);
  EXPECT_EQ(Caption("PosX"), "t= 2.505859");  // the pointer's own read-out stays
  MouseOnScrn(QEvent::MouseMove, 9000, 0);
  EXPECT_TRUE(Caption("NearestLb").startsWith(QStringLiteral("tₙ= 4.98046875")));
}

// N, T and γ0 are reached with Tab, one after the other; Space opens each; N is chosen with the
// arrows and Space, and Esc closes its list without a change.
TEST_F(TransformWindow, TheKeyboardReachesNTAndGammaAndChoosesN) {
  const auto press = [](QWidget* widget, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  };
  std::vector<QString> chain;
  QWidget* w = Find("WordNumberLb");
  for (int i = 0; i < 3; ++i) {
    chain.push_back(w->objectName());
    do {
      w = w->nextInFocusChain();
    } while ((w->focusPolicy() & Qt::TabFocus) == 0 || !w->isVisibleTo(form.get()));
  }
  EXPECT_EQ(chain, (std::vector<QString>{"WordNumberLb", "TendLb", "Ganmalb"}));

  auto* list = Find<QListWidget>("WrdList");
  press(Find("WordNumberLb"), Qt::Key_Space);
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(list->currentItem()->text(), "256");
  press(list, Qt::Key_Down);
  press(list, Qt::Key_Space);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(Caption("WordNumberLb"), "512");
  press(Find("WordNumberLb"), Qt::Key_Return);
  press(list, Qt::Key_Down);
  press(list, Qt::Key_Escape);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(Caption("WordNumberLb"), "512");
  press(Find("TendLb"), Qt::Key_F2);
  EXPECT_TRUE(Find("TendText")->isVisible());
}

// The menus show their keys; F10 opens the menu bar.
TEST_F(TransformWindow, MenusCarryKeysAndF10OpensTheMenuBar) {
  EXPECT_EQ(Action("MenueReadLapData")->shortcut(), QKeySequence(QKeySequence::Open));
  EXPECT_EQ(Action("MenueWriteResult")->shortcut(), QKeySequence(QKeySequence::Save));
  EXPECT_EQ(Action("MenueEnd")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(Action("MenueMathematRun")->shortcut(), QKeySequence(Qt::Key_F5));
  auto* f10 = form->findChild<QShortcut*>(QStringLiteral("MenuBarKey"));
  ASSERT_NE(f10, nullptr);
  EXPECT_EQ(f10->key(), QKeySequence(Qt::Key_F10));
  emit f10->activated();
  ASSERT_NE(form->menuBar()->activeAction(), nullptr);
  EXPECT_EQ(form->menuBar()->activeAction()->text(), QStringLiteral("ファイル"));
}

// "ヘルプ" shows the pages of the language, the accuracy and the sweeps from the program itself.
TEST_F(TransformWindow, HelpShowsTheLanguagePage) {
  const struct {
    const char *action, *start, *caption;
  } pages[] = {{"Help_language", "The calculation language", "計算言語"},
               {"Help_accuracy", "How accurate is f(t)?", "精度について"},
               {"Help_sweeps", "Parameter sweeps", "パラメータ掃引"}};
  for (const auto& page : pages) {
    Action(page.action)->trigger();
    auto* browser = form->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().startsWith(QString::fromUtf8(page.start)));
    EXPECT_TRUE(browser->window()->windowTitle().endsWith(QString::fromUtf8(page.caption)));
    delete browser->window();
  }
}

// "時刻指定計算": the values at typed times by the automatic inversion, in a table to copy.
TEST_F(TransformWindow, ValuesAtChosenTimesComeInATable) {
  EXPECT_EQ(AtTimesDialog::ParseTimes(QStringLiteral("0.5, 1 2")),
            (std::vector<double>{0.5, 1, 2}));
  EXPECT_TRUE(AtTimesDialog::ParseTimes(QStringLiteral("1, -2")).empty());
  EXPECT_TRUE(AtTimesDialog::ParseTimes(QStringLiteral("1, x")).empty());
  SetProgram(U"return 1/(p+1)\r\nend\r\n");
  Action("MenueAtTimes")->trigger();
  AtTimesDialog& dialog = form->AtTimes();
  ASSERT_TRUE(dialog.isVisible());
  dialog.findChild<QLineEdit*>(QStringLiteral("TimesText"))->setText(QStringLiteral("1, 2"));
  dialog.Compute();
  Settle();
  auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("AtTable"));
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_NEAR(table->item(0, 1)->text().toDouble(), std::exp(-1.0), 1e-9);
  EXPECT_NEAR(table->item(1, 1)->text().toDouble(), std::exp(-2.0), 1e-9);
  EXPECT_EQ(table->item(1, 4)->text(), QStringLiteral("ok"));
  EXPECT_TRUE(dialog.TableText().startsWith(QStringLiteral("t\tf(t)\t推定誤差")));
  dialog.findChild<QLineEdit*>(QStringLiteral("TimesText"))->setText(QStringLiteral("abc"));
  dialog.Compute();
  EXPECT_FALSE(dialog.findChild<QLabel*>(QStringLiteral("AtNote"))->text().isEmpty());
}

}  // namespace
}  // namespace bromwich::test
