/*
 * Runs the calculator's program once for each value of a chosen variable and hands the curves to
 * the plot. Start checks the input and fixes it in job_, Launch starts a worker thread for
 * RunSweep, and the worker posts progress, points and the end back as queued calls, so widgets,
 * points_ and failures_ are touched only on the window's thread. Both threads read job_, so it
 * must not change during a sweep; Start returns early while Running() for that reason. A stop only
 * sets the atomic stopRequested_, and Finished joins the thread.
 */
#include "transform/sweep_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "calculator/core/reason_japanese.h"
#include "qt/qt_text.h"
#include "qt/service/run_service.h"
#include "sweep/sweep_candidates.h"
#include "sweep/swept_program.h"

namespace bromwich {

namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QString& tip) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(tip);
  return b;
}

// All cores but one for the window, at most one per point.
int SweepThreads(std::size_t points) {
  // hardware_concurrency may return 0; the floor of 2 keeps the upper bound below at 1 or more, as
  // std::clamp needs. With 8 cores, 5 points get 5 threads and 20 points get 7.
  const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
  return static_cast<int>(std::clamp<std::size_t>(points, 1, cores - 1));
}

QString LegendName(const SweepJob& job, const SweepPointResult& point) {
  QString name;
  for (std::size_t i = 0; i < job.parameters.size() && i < point.values.size(); ++i) {
    if (!name.isEmpty()) name += QStringLiteral(" ");
    name += ToQString(job.parameters[i].name) + QStringLiteral("=") +
            QString::fromStdString(SweepValueText(point.values[i]));
  }
  return name;
}

}  // namespace

SweepDialog::SweepDialog(RunService& service, Hooks hooks, QWidget* parent)
    : QDialog(parent),
      service_(service),
      hooks_(std::move(hooks)),
      names_(new QComboBox(this)),
      values_(new QLineEdit(this)),
      start_(Button(this, "ButtonSweepStart", QStringLiteral("実行"),
                    QStringLiteral("変数を各値に置いて逆変換し，結果を比較曲線として描く"))),
      stop_(Button(this, "ButtonSweepStop", QStringLiteral("中止"),
                   QStringLiteral("掃引を止める（求まった曲線は残る）"))),
      export_(Button(this, "ButtonSweepCsv", QStringLiteral("CSV出力"),
                     QStringLiteral("掃引の全結果を一つの CSV に書き出す（変数の値が先頭の列）"))),
      progress_(new QProgressBar(this)),
      note_(new QLabel(this)) {
  setObjectName(QStringLiteral("SweepDialog"));
  setWindowTitle(QStringLiteral("パラメータ掃引"));
  names_->setObjectName(QStringLiteral("SweepName"));
  names_->setToolTip(
      QStringLiteral("掃引する変数（Main の先頭で数値を代入する変数と Global 変数）"));
  values_->setObjectName(QStringLiteral("SweepValues"));
  values_->setPlaceholderText(QStringLiteral("例: 0.1,0.3,0.5 または 0:1:0.25"));
  values_->setToolTip(
      QStringLiteral("値の並び: コンマ区切り，または 始め:終わり:刻み（終わりを含む）"));
  progress_->setObjectName(QStringLiteral("SweepProgress"));
  progress_->setToolTip(QStringLiteral("求まった点の数"));
  note_->setObjectName(QStringLiteral("SweepNote"));
  note_->setWordWrap(true);
  note_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("変数"), this), 0, 0);
  grid->addWidget(names_, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("値"), this), 1, 0);
  grid->addWidget(values_, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(start_);
  buttons->addWidget(stop_);
  buttons->addStretch(1);
  buttons->addWidget(export_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(progress_);
  layout->addWidget(note_, 1);
  layout->addLayout(buttons);
  connect(start_, &QPushButton::clicked, this, [this] { Start(); });
  connect(values_, &QLineEdit::returnPressed, this, [this] { Start(); });
  connect(stop_, &QPushButton::clicked, this, [this] { Stop(); });
  connect(export_, &QPushButton::clicked, this, [this] {
    if (hooks_.exportCsv && !points_.empty()) hooks_.exportCsv(CsvText());
  });
  ShowRunning(false);
  resize(460, 240);
}

SweepDialog::~SweepDialog() {
  // The flag is set before the wait, so that the sweep is cut short instead of run to its end.
  // Calls still queued for this object are dropped by Qt when it is destroyed.
  stopRequested_ = true;
  Join();
}

void SweepDialog::RefreshNames() {
  // Refilling the box loses the choice, so it is put back by its text; if the program no longer
  // has that name, setCurrentText changes nothing and the first name stays selected.
  const QString current = names_->currentText();
  names_->clear();
  for (const Text& name : SweepCandidates(service_.ProgramText(), service_.Options())) {
    names_->addItem(ToQString(name));
  }
  if (!current.isEmpty()) names_->setCurrentText(current);
  if (names_->count() == 0) {
    note_->setText(
        QStringLiteral("掃引できる変数がありません（Main の先頭で数値を代入する変数か "
                       "Global 変数が要ります）"));
  } else {
    values_->setFocus();
  }
  ShowRunning(false);
}

void SweepDialog::Start() {
  // The thread counts as running until Finished has joined it, so job_ still belongs to the points
  // that wait in the event queue.
  if (Running()) return;
  std::string error;
  const std::optional<std::vector<double>> values =
      ParseSweepList(values_->text().trimmed().toStdString(), error);
  if (!values) {
    note_->setText(QStringLiteral("値の並びが読めません（例 0.1,0.3,0.5 または 0:1:0.25）"));
    return;
  }
  const Text name = ToText(names_->currentText().trimmed());
  const std::vector<Text> names{name};
  const SweptProgram swept = PrepareSweptProgram(service_.ProgramText(), names, service_.Options());
  if (!swept.refusal.empty()) {
    note_->setText(
        QStringLiteral("%1 は掃引できません: %2").arg(ToQString(name), ToQString(swept.refusal)));
    return;
  }
  // Program, options and parameters are gathered here for the whole sweep. hooks_.params is called
  // without a test and must be set; the other hooks may be empty.
  job_ = SweepJob{};
  job_.program = swept.program;
  job_.parameters = {SweepParameter{name, *values}};
  job_.language = service_.Options();
  job_.transform = hooks_.params();
  QString note;
  for (const ReplacedAssignment& r : swept.replaced) {
    note += QStringLiteral("%1行目の「%2」を掃引の値に置き換えます。")
                .arg(r.line)
                .arg(ToQString(r.statement));
  }
  if (swept.randomize)
    note += QStringLiteral("Randomize は時計から種を取るため，結果は毎回変わります。");
  note_->setText(note);
  // CsvText combines points_ with job_, so the old points must go together with the old job.
  points_.clear();
  failures_.clear();
  if (hooks_.showsResult && !hooks_.showsResult() && hooks_.invertFirst) {
    ShowRunning(true);
    hooks_.invertFirst([this](bool inverted) {
      if (inverted && !stopRequested_) {
        Launch();
      } else {
        ShowRunning(false);
      }
    });
    return;
  }
  Launch();
}

void SweepDialog::Launch() {
  // Assigning to a std::thread that is still joinable ends the program, so an old one is joined
  // first.
  Join();
  // Cleared before the thread starts; cleared later, it could wipe out a stop already asked for.
  stopRequested_ = false;
  const std::size_t count = SweepPointCount(job_.parameters);
  progress_->setRange(0, static_cast<int>(count));
  progress_->setValue(0);
  ShowRunning(true);
  SweepRun run;
  run.threads = SweepThreads(count);
  run.stop = [this] { return stopRequested_.load(); };
  run.progress = [this](std::size_t done, std::size_t) {
    QMetaObject::invokeMethod(
        this, [this, done] { progress_->setValue(static_cast<int>(done)); }, Qt::QueuedConnection);
  };
  worker_ = std::thread([this, run] {
    const SweepSummary summary = RunSweep(job_, run, [this](SweepPointResult& point) {
      // The result is moved into shared storage, which keeps it alive until the queued call has
      // run and spares a copy of the samples on the way.
      auto delivered = std::make_shared<SweepPointResult>(std::move(point));
      QMetaObject::invokeMethod(
          this, [this, delivered] { Delivered(*delivered); }, Qt::QueuedConnection);
      return !stopRequested_.load();
    });
    // Posted after RunSweep has returned, so points queued earlier are handled first and the join
    // in Finished is short.
    QMetaObject::invokeMethod(
        this, [this, summary] { Finished(summary); }, Qt::QueuedConnection);
  });
}

void SweepDialog::Delivered(const SweepPointResult& point) {
  // Failed points are kept too: they are passed on to the CSV and count for the export button.
  points_.push_back(point);
  const QString legend = LegendName(job_, point);
  if (!point.ok) {
    // The status, and why in the window's words where the failure was diagnosed.
    const Text why = JapaneseReason(point.cause);
    QString line = point.sample >= 0
                       ? QStringLiteral("%1: k=%2 で失敗").arg(legend).arg(point.sample)
                       : QStringLiteral("%1: 失敗").arg(legend);
    const Text& status = point.status.empty() ? point.reason : point.status;
    line += QStringLiteral(" ") + ToQString(status);
    if (!why.empty()) line += QStringLiteral("（%1）").arg(ToQString(why));
    failures_.push_back(line);
    return;
  }
  const TransformParams& params = job_.transform;
  std::vector<double> t(point.y.size());
  for (std::size_t n = 0; n < t.size(); ++n) {
    // y[n] belongs to t = n·T/N: with T = 10 and N = 1024, y[512] is drawn at t = 5.
    t[n] = static_cast<double>(n) * params.Tend / params.WordNumber;
  }
  if (hooks_.addCurve) hooks_.addCurve(legend.toStdString(), t, point.y);
}

void SweepDialog::Finished(const SweepSummary& summary) {
  Join();
  ShowRunning(false);
  // The note from Start, with the replaced statements and the Randomize warning, stays; the
  // outcome and then one line for each failure go below it.
  QString text = note_->text();
  if (!text.isEmpty()) text += QStringLiteral("\n");
  text +=
      summary.stopped
          ? QStringLiteral("中止しました（%1 / %2 点）").arg(summary.delivered).arg(summary.points)
          : QStringLiteral("%1 点を求めました").arg(summary.delivered);
  for (const QString& failure : failures_) text += QStringLiteral("\n") + failure;
  note_->setText(text);
}

void SweepDialog::Stop() { stopRequested_ = true; }

void SweepDialog::Join() {
  if (worker_.joinable()) worker_.join();
}

void SweepDialog::ShowRunning(bool running) {
  // Starting needs a name to sweep. The export waits for the end of the sweep, although points_
  // grows during it, and needs at least one point.
  start_->setEnabled(!running && names_->count() > 0);
  names_->setEnabled(!running);
  values_->setEnabled(!running);
  stop_->setEnabled(running);
  export_->setEnabled(!running && !points_.empty());
}

std::string SweepDialog::CsvText() const {
  if (points_.empty()) return {};
  std::string csv = SweepCsvHeader(job_);
  for (const SweepPointResult& point : points_) AppendSweepCsvRows(csv, job_, point);
  return csv;
}

QString SweepDialog::Note() const { return note_->text(); }

void SweepDialog::closeEvent(QCloseEvent* event) {
  // Closing does not wait for the worker: it ends on its own, and its queued Finished joins it if
  // the dialog still exists.
  Stop();
  QDialog::closeEvent(event);
}

}  // namespace bromwich
