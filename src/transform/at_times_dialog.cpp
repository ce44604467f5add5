/*
 * Turns typed times into a table of checked inversion values. Compute parses the box and hands the
 * times to the run service, then returns; ShowResult fills the table and the note when the answer
 * comes back. The note line carries the input errors, the progress message and the doubts in turn,
 * each replacing the last. Copying reads the table's cells, not the result, so the clipboard gets
 * the digits as displayed.
 */
#include "transform/at_times_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "qt/qt_text.h"
#include "qt/service/run_service.h"
#include "qt/while_alive.h"
#include "transform/core/form_helpers.h"

namespace bromwich {

namespace {

// The order must match the cells built in ShowResult, and the size sets the table's column count,
// so a new column needs a change in both places.
const QStringList kColumns = {QStringLiteral("t"), QStringLiteral("f(t)"),
                              QStringLiteral("推定誤差"), QStringLiteral("方法"),
                              QStringLiteral("状態")};

// Without a default label, a compiler can warn when a new status is not handled here.
QString StatusText(const CheckedValue& v) {
  switch (v.status) {
    case AutomaticStatus::Ok:
      return QStringLiteral("ok");
    case AutomaticStatus::Uncertain:
      return QStringLiteral("uncertain");
    case AutomaticStatus::NoValue:
      break;
  }
  return QStringLiteral("値なし");
}

}  // namespace

AtTimesDialog::AtTimesDialog(RunService& service, std::function<double()> sigma, QWidget* parent)
    : QDialog(parent),
      service_(service),
      sigma_(std::move(sigma)),
      times_(new QLineEdit(this)),
      compute_(new QPushButton(QStringLiteral("計算"), this)),
      table_(new QTableWidget(0, static_cast<int>(kColumns.size()), this)),
      note_(new QLabel(this)) {
  setObjectName(QStringLiteral("AtTimesDialog"));
  setWindowTitle(QStringLiteral("時刻指定計算"));
  times_->setObjectName(QStringLiteral("TimesText"));
  times_->setPlaceholderText(QStringLiteral("例: 0.5, 1, 2"));
  times_->setToolTip(QStringLiteral("値を求める時刻 t（正の数をコンマか空白で区切る）"));
  compute_->setObjectName(QStringLiteral("ButtonAtTimes"));
  compute_->setToolTip(QStringLiteral("二つの方法で各時刻の f(t) を求め，一致を確かめる"));
  table_->setObjectName(QStringLiteral("AtTable"));
  table_->setHorizontalHeaderLabels(kColumns);
  table_->horizontalHeader()->setStretchLastSection(true);
  // The cells are read-only, so the text that TableText copies is what was computed.
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  note_->setObjectName(QStringLiteral("AtNote"));
  note_->setWordWrap(true);
  auto* copy = new QPushButton(QStringLiteral("コピー"), this);
  copy->setObjectName(QStringLiteral("ButtonAtCopy"));
  copy->setToolTip(QStringLiteral("表をタブ区切りの文字としてクリップボードへ"));
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("t ="), this));
  row->addWidget(times_, 1);
  row->addWidget(compute_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(table_, 1);
  layout->addWidget(note_);
  layout->addWidget(copy, 0, Qt::AlignRight);
  connect(compute_, &QPushButton::clicked, this, [this] { Compute(); });
  connect(times_, &QLineEdit::returnPressed, this, [this] { Compute(); });
  connect(copy, &QPushButton::clicked, this, [this] { CopyTable(); });
  resize(620, 360);
}

std::vector<double> AtTimesDialog::ParseTimes(const QString& text) {
  std::vector<double> times;
  const QStringList parts =
      text.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
  for (const QString& part : parts) {
    const std::optional<double> t = CaptionNumber(ToText(part));
    // One bad part discards the whole list: "1, 2, x" and "0, 1" both give an empty result, which
    // Compute reports as an input error. Order and repeats are kept as typed.
    if (!t || !std::isfinite(*t) || !(*t > 0)) return {};
    times.push_back(*t);
  }
  return times;
}

void AtTimesDialog::Compute() {
  const std::vector<double> times = ParseTimes(times_->text());
  if (times.empty()) {
    note_->setText(QStringLiteral("時刻は正の数をコンマか空白で区切って入力してください"));
    return;
  }
  if (!service_.Idle()) {
    note_->setText(QStringLiteral("プログラム実行中は計算できません"));
    return;
  }
  note_->setText(QStringLiteral("計算中"));
  AutomaticOptions options;
  // Asked for at each computation, not stored when the dialog opens, so a σ changed in between is
  // used.
  options.sigma = sigma_();
  // The answer comes later and writes to this dialog's widgets, so the callback must not run once
  // the dialog is gone; that is why it goes through WhileAlive with `this`.
  service_.CheckInversion(times, options, WhileAlive(this, [this](const AutomaticResult& result) {
                            ShowResult(result);
                          }));
}

void AtTimesDialog::ShowResult(const AutomaticResult& result) {
  // The rows follow the result, not the times asked for, since a stopped run can bring fewer: with
  // three times, a stop during the second pass over the third leaves two rows, and one during the
  // first pass leaves none.
  table_->setRowCount(static_cast<int>(result.values.size()));
  QStringList doubts;
  int row = 0;
  for (const CheckedValue& v : result.values) {
    // Fifteen digits for f show 0.1 as 0.1, where seventeen would bring out the binary rounding.
    const QString cells[] = {QString::number(v.t, 'g', 10), QString::number(v.f, 'g', 15),
                             QString::number(v.error, 'g', 3), QString::fromUtf8(v.method),
                             StatusText(v)};
    for (int column = 0; column < static_cast<int>(std::size(cells)); ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      if (!v.causeText.empty()) item->setToolTip(QString::fromStdString(v.causeText));
      // The table takes ownership of the item and deletes the one it replaces from an earlier run.
      table_->setItem(row, column, item);
    }
    if (v.status != AutomaticStatus::Ok && !v.causeText.empty()) {
      doubts.push_back(
          QStringLiteral("t=%1: %2").arg(cells[0], QString::fromStdString(v.causeText)));
    }
    ++row;
  }
  // With no doubts the joined text is empty, which also clears the progress message. After a stop,
  // the doubts are left to the tooltips.
  note_->setText(result.stopped ? QStringLiteral("中断されました")
                                : doubts.join(QLatin1Char('\n')));
}

QString AtTimesDialog::TableText() const {
  QStringList lines{kColumns.join(QLatin1Char('\t'))};
  for (int row = 0; row < table_->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table_->columnCount(); ++column) {
      const QTableWidgetItem* item = table_->item(row, column);
      // An unset cell becomes an empty field, so the columns after it keep their places.
      cells.push_back(item != nullptr ? item->text() : QString());
    }
    lines.push_back(cells.join(QLatin1Char('\t')));
  }
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// Before the first result this copies the header line alone.
void AtTimesDialog::CopyTable() { QApplication::clipboard()->setText(TableText()); }

}  // namespace bromwich
