#pragma once
// "パラメータ掃引": the program inverted at each value of one of its variables, on worker threads
// of its own (each with its own session, so the calculator's variables stay as they are); each
// result becomes a comparison curve of the result plot with the value in the legend, and the
// family can be written as one CSV.

#include <QDialog>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sweep/parameter_sweep.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace bromwich {

class RunService;

class SweepDialog : public QDialog {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<TransformParams()> params;  // N, T, γ0 and the window of the sweep
    // Whether the window shows a result the curves can be drawn onto; if not, invertFirst
    // inverts the program as it stands and calls back whether it did.
    std::function<bool()> showsResult;
    std::function<void(std::function<void(bool inverted)>)> invertFirst;
    std::function<void(const std::string& name, const std::vector<double>& t,
                       const std::vector<double>& f)>
        addCurve;
    std::function<void(const std::string& csv)> exportCsv;
  };

  SweepDialog(RunService& service, Hooks hooks, QWidget* parent = nullptr);
  ~SweepDialog() override;

  // The names of the program now in the calculator that can be swept.
  void RefreshNames();
  // "実行": checks the name and values, then sweeps (after inverting the program itself when no
  // result is shown).
  void Start();
  // "中止": the points under way end; what was delivered stays.
  void Stop();
  bool Running() const { return worker_.joinable(); }
  // The family as the CSV of the command line's sweep (header and rows); empty before any point.
  std::string CsvText() const;
  QString Note() const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Launch();
  void Delivered(const SweepPointResult& point);
  void Finished(const SweepSummary& summary);
  void Join();
  void ShowRunning(bool running);

  RunService& service_;
  Hooks hooks_;
  QComboBox* names_;
  QLineEdit* values_;
  QPushButton* start_;
  QPushButton* stop_;
  QPushButton* export_;
  QProgressBar* progress_;
  QLabel* note_;

  SweepJob job_;
  std::vector<SweepPointResult> points_;
  std::vector<QString> failures_;
  std::atomic<bool> stopRequested_{false};
  std::thread worker_;
};

}  // namespace bromwich
