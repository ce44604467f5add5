// The transform window's files: data and result saved and read back through the import wizard,
// the overwrite question, failed saves and refused parameter lines, the program files, and the
// result frame.
#include <QCheckBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <filesystem>

#include "gui/scripted_file_dialogs.h"
#include "gui/transform_window_fixture.h"
#include "gui/wizard_answer.h"
#include "import/import_wizard.h"
#include "qt/qt_text.h"
#include "support/temp_dir.h"
#include "transform/core/csv_text.h"
#include "transform/core/data_text.h"
#include "transform/core/plot_picture.h"
#include "transform/result_frame.h"

namespace bromwich::test {
namespace {

constexpr char32_t kProgram[] = U"return 1/(p+1)\r\nend\r\n";

class TransformFiles : public TransformWindow {
 protected:
  TransformFiles() { form->Files().SetFileDialogs(&files); }

  QString PathOf(const char* name) const { return ToQString(FromUtf8(dir.File(name))); }
  // Generates and inverts the data of 1/(p+1) with N = 128, T = 2.5, γ0 = 4.
  void Generate() {
    SetProgram(kProgram);
    document.SetWordNumber(128);
    document.SetTend(2.5);
    document.SetGanma(4);
    ClickAndSettle("Command2");
    ASSERT_EQ(Caption("ResultLb"), "OK");
  }
  void Save(const char* name) {
    files.answers = {PathOf(name)};
    Action("MenueWriteResult")->trigger();
  }
  // Reads `name` through the wizard, which answers with Ok (or Cancel) once it is shown.
  void Read(const char* name, bool ok = true) {
    files.answers = {PathOf(name)};
    ReadFileWisard& wizard = form->Files().Wizard();
    AnswerWizardWhenShown(wizard, ok);
    Action("MenueReadLapData")->trigger();
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  ScriptedFileDialogs files;
  TempDir dir;
};

TEST_F(TransformFiles, SavedDataReadBackThroughTheWizardDefaultsGiveTheSameResult) {
  Generate();
  const Channels before = form->ChannelData();
  Save("r.Ldt");
  EXPECT_EQ(Caption("StatusBar"), "データ書込み成功");
  ASSERT_FALSE(files.shown.empty());
  EXPECT_EQ(files.shown[0].request.title, QStringLiteral("データファイルを保存"));
  EXPECT_EQ(files.shown[0].request.filterIndex, 2);
  const std::string written = dir.ReadBytes("r.Ldt");
  EXPECT_EQ(written.substr(0, 35), "Word Number,  Tend      ,  Ganma \r\n");
  EXPECT_NE(written.find("変換関数作成プログラムリスト\r\nreturn 1/(p+1)\r\nend\r\n"),
            std::string::npos);

  // Other parameters, then the file read back: the file's N, T, γ0, data and result again.
  document.SetWordNumber(256);
  document.SetTend(5);
  document.SetGanma(5);
  Read("r.Ldt");
  ReadFileWisard& wizard = form->Files().Wizard();
  EXPECT_EQ(wizard.SpecialLb().text(), "2");
  EXPECT_EQ(wizard.TopRowLb().text(), "4");
  EXPECT_EQ(wizard.TopColumnLb().text(), "1");
  EXPECT_EQ(wizard.DelmLb().text(), ",");
  EXPECT_EQ(Caption("WordNumberLb"), "128");
  EXPECT_EQ(Caption("TendLb"), "2.5");
  EXPECT_EQ(Caption("Ganmalb"), "4");
  EXPECT_EQ(Caption("DataSourceLb"), "File");
  EXPECT_EQ(Caption("ResultLb"), "OK");
  const Channels& after = form->ChannelData();
  for (int n = 0; n < 128; ++n) {
    const auto i = static_cast<std::size_t>(n);
    for (std::size_t c = 0; c < 3; ++c) {
      // The file keeps eight digits of the data; the result magnifies them by up to e^γ0.
      const double tolerance = c < 2 ? 1e-7 * (1 + std::abs(before[c].Values[i])) : 1e-5;
      EXPECT_NEAR(after[c].Values[i], before[c].Values[i], tolerance)
          << "channel " << c << " n " << n;
    }
  }
  EXPECT_EQ(form->Params().WordNumber, 128);
  EXPECT_DOUBLE_EQ(form->Params().Tend, 2.5);
  EXPECT_DOUBLE_EQ(form->Params().Ganma, 4.0);
  EXPECT_EQ(ResultText().left(33), QStringLiteral("Word Number,  Tend      ,  Ganma "));

  // Written after a read, the file has no program listing.
  Save("again.Ldt");
  EXPECT_EQ(Caption("StatusBar"), "データ書込み成功");
  EXPECT_EQ(dir.ReadBytes("again.Ldt").find("変換関数作成プログラムリスト"), std::string::npos);
}

TEST_F(TransformFiles, CancelOnTheOverwriteQuestionLeavesTheFileUntouched) {
  Generate();
  dir.WriteBytes("old.Ldt", "old\r\n");
  dialogs.answers = {DialogAnswer::Cancel};
  Save("old.Ldt");
  EXPECT_EQ(dir.ReadBytes("old.Ldt"), "old\r\n");
  EXPECT_EQ(Caption("StatusBar"), "データ書きみ失敗");
  ASSERT_FALSE(dialogs.requests.empty());
  EXPECT_EQ(dialogs.requests.back().text, QStringLiteral("同名のファイルが有ります上書きしますか"));
  files.answers = {};  // a cancelled dialog
  Action("MenueWriteResult")->trigger();
  EXPECT_EQ(Caption("StatusBar"), "データ書きみ失敗");
}

TEST_F(TransformFiles, AFailedSaveKeepsWhatWasThereLeavesNoTemporaryAndSaysWhy) {
  Generate();
  std::filesystem::create_directory(dir.Path() / "taken.Ldt");
  const std::size_t asked = dialogs.requests.size();
  Save("taken.Ldt");  // OK to the overwrite question, then the rename fails
  EXPECT_EQ(Caption("StatusBar"), "データ書きみ失敗");
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "taken.Ldt"));
  EXPECT_EQ(Entries(), std::vector<std::string>{"taken.Ldt"});
  ASSERT_EQ(dialogs.requests.size(), asked + 2);
  EXPECT_TRUE(dialogs.requests.back().text.startsWith(QStringLiteral("ファイルに書き込めません")));
}

// N above 4096 or not a power of two is refused before any parameter changes; a cancelled wizard
// is a failed read as well.
TEST_F(TransformFiles, UnusableParameterLinesAndCancelFailTheReadAndKeepTheParameters) {
  for (const char* parameters : {"8192,5,5", "100,5,5"}) {
    std::string text = std::string("header\r\n") + parameters + "\r\nheader\r\n";
    for (int n = 0; n < 8200; ++n) text += "1,0,0,0\r\n";
    dir.WriteBytes("big.Ldt", text);
    const std::size_t asked = dialogs.requests.size();
    Read("big.Ldt");
    EXPECT_EQ(Caption("StatusBar"), "データ読込み失敗") << parameters;
    EXPECT_EQ(Caption("WordNumberLb"), "256") << parameters;
    EXPECT_EQ(Caption("DataSourceLb"), "Non");
    ASSERT_EQ(dialogs.requests.size(), asked + 1) << parameters;
    EXPECT_TRUE(dialogs.requests.back().text.contains(QStringLiteral("N=")))
        << dialogs.requests.back().text.toStdString();
  }
  const std::size_t asked = dialogs.requests.size();
  Read("big.Ldt", false);
  EXPECT_EQ(Caption("StatusBar"), "データ読込み失敗");
  EXPECT_EQ(dialogs.requests.size(), asked);  // nothing to explain
}

TEST_F(TransformFiles, ProgramFilesSkipEmptyLinesAndTheCalculatorOpensEvenOnFailure) {
  dir.WriteBytes("p.Prg", "a=1\r\n\r\nreturn a\r\n");
  files.answers = {PathOf("p.Prg")};
  Action("MenueProgramRead")->trigger();
  EXPECT_EQ(service.ProgramText(), Text(U"a=1\r\nreturn a"));
  EXPECT_TRUE(calculator->isVisible());
  EXPECT_EQ(files.shown.back().request.title, QStringLiteral("プログラムファイルを開く"));
  EXPECT_EQ(files.shown.back().request.filterIndex, 1);

  calculator->hide();
  files.answers = {PathOf("missing.Prg")};
  Action("MenueProgramRead")->trigger();
  EXPECT_EQ(service.ProgramText(), Text(U"a=1\r\nreturn a"));
  EXPECT_TRUE(calculator->isVisible());
  ASSERT_FALSE(dialogs.requests.empty());
  EXPECT_TRUE(dialogs.requests.back().text.startsWith(QStringLiteral("ファイルを開けません")));

  files.answers = {PathOf("out.Prg")};
  Action("MenueProgramWrite")->trigger();
  EXPECT_EQ(dir.ReadBytes("out.Prg"), "a=1\r\nreturn a\r\n");
  EXPECT_EQ(files.shown.back().request.title, QStringLiteral("プログラムファイルを保存"));
}

TEST_F(TransformFiles, ResultFrameFileOutEditSwitchFontSizeAndDragging) {
  Generate();
  Action("MenueResultMemo")->trigger();
  auto* text1 = Find<QPlainTextEdit>("Text1");
  EXPECT_TRUE(text1->isReadOnly());
  auto* edit = Find<QCheckBox>("Check1");
  edit->click();
  EXPECT_FALSE(text1->isReadOnly());
  edit->click();
  EXPECT_TRUE(text1->isReadOnly());

  const int size = text1->font().pointSize();
  QWidget* viewport = text1->viewport();
  const auto send = [viewport](QEvent::Type type, Qt::KeyboardModifiers modifiers) {
    const QPointF at(10, 10);
    QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      modifiers);
    QApplication::sendEvent(viewport, &event);
  };
  send(QEvent::MouseButtonPress, Qt::NoModifier);
  send(QEvent::MouseButtonDblClick, Qt::NoModifier);
  EXPECT_EQ(text1->font().pointSize(), size + 1);
  send(QEvent::MouseButtonPress, Qt::ShiftModifier);
  send(QEvent::MouseButtonDblClick, Qt::ShiftModifier);
  EXPECT_EQ(text1->font().pointSize(), size);

  QWidget* frame = Find("Frame3");
  const QPoint start = frame->pos();
  const auto drag = [frame](QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    QMouseEvent event(type, at, frame->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(frame, &event);
  };
  drag(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton);
  drag(QEvent::MouseMove, QPointF(25, 15), Qt::LeftButton);
  EXPECT_EQ(frame->pos(), start + QPoint(20, 10));

  auto* fileOut = Find<QPushButton>("Command3");
  EXPECT_EQ(fileOut->text(), QStringLiteral("File Out"));
  EXPECT_TRUE(fileOut->isEnabled());
  files.answers = {PathOf("out.Ldt")};
  fileOut->click();
  EXPECT_EQ(Caption("StatusBar"), "データ書込み成功");
  EXPECT_EQ(QString::fromStdString(dir.ReadBytes("out.Ldt")).remove(QLatin1Char('\r')).left(400),
            ResultText().left(400));
}

// A file that fails half-way (it ends after a few rows) leaves the data and their plot as they
// were.
TEST_F(TransformFiles, AFailedReadKeepsTheDataAndTheirPlot) {
  Generate();
  Save("good.Ldt");
  const Channels before = form->ChannelData();
  const std::size_t drawn = form->Scrn().Picture().Primitives().size();
  std::string damaged = dir.ReadBytes("good.Ldt");
  damaged.resize(damaged.find("\r\n", 400) + 2);
  dir.WriteBytes("damaged.Ldt", damaged);
  Read("damaged.Ldt");
  EXPECT_EQ(Caption("StatusBar"), "データ読込み失敗");
  for (std::size_t c = 0; c < 3; ++c) {
    EXPECT_EQ(form->ChannelData()[c].Values, before[c].Values) << "channel " << c;
  }
  EXPECT_EQ(form->Scrn().Picture().Primitives().size(), drawn);
}

// The plot for a report: a PNG with the red points where the plot has them, an SVG of vector
// shapes, a PDF page.
TEST_F(TransformFiles, ThePlotIsSavedAsPngSvgAndPdf) {
  Generate();
  files.answers = {PathOf("plot.png")};
  Action("MenueSavePlotPng")->trigger();
  EXPECT_EQ(Caption("StatusBar"), QStringLiteral("図の保存成功"));
  const QImage png(PathOf("plot.png"));
  ASSERT_FALSE(png.isNull());
  PlotCanvas& scrn = form->Scrn();
  const double scale = 1 / form->ChannelData()[2].FullScale;
  const QPointF at =
      scrn.ToPixel(40, scale * form->ChannelData()[2].Values[40]) * scrn.devicePixelRatioF();
  int red = 0;
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      const QColor c = png.pixelColor(static_cast<int>(at.x()) + dx, static_cast<int>(at.y()) + dy);
      red += c.red() > 180 && c.green() < 120 && c.blue() < 120;
    }
  }
  EXPECT_GT(red, 0);

  files.answers = {PathOf("plot.svg")};
  Action("MenueSavePlotSvg")->trigger();
  const std::string svg = dir.ReadBytes("plot.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  std::size_t circles = 0;
  for (std::size_t at2 = svg.find("<circle"); at2 != std::string::npos;
       at2 = svg.find("<circle", at2 + 1)) {
    ++circles;
  }
  EXPECT_EQ(circles, 128u);  // every point of N = 128 a vector circle, not a bitmap

  files.answers = {PathOf("plot.pdf")};
  Action("MenueSavePlotPdf")->trigger();
  EXPECT_EQ(dir.ReadBytes("plot.pdf").substr(0, 4), "%PDF");
  EXPECT_NE(dir.ReadBytes("plot.pdf").find("/Type /Page"), std::string::npos);
}

// "検算": after the inversion the check is computed on the worker and drawn as a second curve;
// the status says how far the two lie apart. Data read from a file have no F(p) to check.
TEST_F(TransformFiles, TheCheckDrawsASecondCurveAndIsOffForDataFromAFile) {
  Find<QCheckBox>("VerifyCheck")->setChecked(true);
  Generate();  // 1/(p+1), N = 128, T = 2.5, γ0 = 4
  EXPECT_TRUE(Caption("StatusBar").startsWith(QStringLiteral("検算：一致")))
      << Caption("StatusBar").toStdString();
  EXPECT_TRUE(Caption("StatusBar").contains(QStringLiteral("，FFT推定誤差 ")))
      << Caption("StatusBar").toStdString();
  int orange = 0;
  for (const auto& p : form->Scrn().Picture().Primitives()) {
    orange += p.kind == PrimitiveKind::Line && p.color == PlotColor{255, 128, 0};
  }
  EXPECT_GT(orange, 100);
  MouseOnScrn(QEvent::MouseMove, 40, 0.5);
  const QString label = Caption("CheckLb");
  ASSERT_TRUE(label.startsWith(QStringLiteral("検算 f= ")));
  EXPECT_NEAR(label.mid(6).toDouble(), std::exp(-40 * 2.5 / 128), 1e-6);

  Save("r.Ldt");
  Read("r.Ldt");
  EXPECT_FALSE(Find<QCheckBox>("VerifyCheck")->isEnabled());
  EXPECT_TRUE(Find<QCheckBox>("VerifyCheck")->toolTip().contains(QStringLiteral("F(p)")));
  EXPECT_EQ(Caption("CheckLb"), "");
}

// The CSV export holds what `bromwich-cli invert --csv --output FILE` writes for the same data
// (CR LF, as every file), with the check's columns once a check is shown.
TEST_F(TransformFiles, TheCsvExportHasTheColumnsOfTheCommandLine) {
  Generate();
  files.answers = {PathOf("r.csv")};
  Action("MenueExportCsv")->trigger();
  EXPECT_EQ(Caption("StatusBar"), "データ書込み成功");
  std::string expected = CsvText(form->Params(), form->ChannelData());
  for (std::size_t at = expected.find('\n'); at != std::string::npos;
       at = expected.find('\n', at + 2)) {
    expected.insert(at, 1, '\r');
  }
  EXPECT_EQ(dir.ReadBytes("r.csv"), expected);
  EXPECT_EQ(dir.ReadBytes("r.csv").substr(0, 17), "n,t,real,imag,y\r\n");
  Find<QCheckBox>("VerifyCheck")->setChecked(true);
  Generate();
  files.answers = {PathOf("c.csv")};
  Action("MenueExportCsv")->trigger();
  EXPECT_EQ(dir.ReadBytes("c.csv").substr(0, 30), "n,t,real,imag,y,f_check,diff\r\n");
}

// The CSV of `invert --csv` (the window's export is that CSV) is read without the wizard's
// layout: N and T from its rows, γ0 asked for; the result is that of the data file.
TEST_F(TransformFiles, TheCsvOfTheCommandLineReadsAsTheDataFileDoes) {
  Generate();
  Save("r.Ldt");
  files.answers = {PathOf("r.csv")};
  Action("MenueExportCsv")->trigger();
  Read("r.Ldt");
  const Channels fromData = form->ChannelData();

  document.SetWordNumber(256);
  document.SetTend(5);
  std::vector<double> asked;
  form->Files().SetGanmaQuestion([&](QWidget*, double current) {
    asked.push_back(current);
    return std::optional<QString>(QStringLiteral("4"));
  });
  files.answers = {PathOf("r.csv")};
  Action("MenueReadLapData")->trigger();
  EXPECT_EQ(asked, std::vector<double>{4});
  EXPECT_EQ(form->ProgramName(), "r.csv");  // the title line and a kept curve name the file
  EXPECT_EQ(Caption("WordNumberLb"), "128");
  EXPECT_EQ(Caption("TendLb"), "2.5");
  EXPECT_EQ(Caption("Ganmalb"), "4");
  EXPECT_EQ(Caption("ResultLb"), "OK");
  const Channels& fromCsv = form->ChannelData();
  for (std::size_t i = 0; i < 128; ++i) {
    // The CSV keeps 17 digits, the data file eight.
    EXPECT_NEAR(fromCsv[2].Values[i], fromData[2].Values[i], 1e-5) << i;
  }

  // A γ0 that is no number above 0 fails the read and says why; cancel fails it quietly.
  form->Files().SetGanmaQuestion(
      [](QWidget*, double) { return std::optional<QString>(QStringLiteral("-1")); });
  files.answers = {PathOf("r.csv")};
  dialogs.requests.clear();
  Action("MenueReadLapData")->trigger();
  EXPECT_EQ(Caption("StatusBar"), "データ読込み失敗");
  ASSERT_EQ(dialogs.requests.size(), 1u);
  EXPECT_TRUE(dialogs.requests[0].text.contains(QStringLiteral("γ0=-1")));
  form->Files().SetGanmaQuestion([](QWidget*, double) { return std::optional<QString>(); });
  files.answers = {PathOf("r.csv")};
  Action("MenueReadLapData")->trigger();
  EXPECT_EQ(dialogs.requests.size(), 1u);
}

}  // namespace
}  // namespace bromwich::test
