#pragma once
// "時刻指定計算": f at times the user types, by the automatic inversion (two methods that must
// agree) on the run service's worker, in a table of t, f, the estimated error, the method and
// the status, which can be copied.

#include <QDialog>
#include <functional>
#include <vector>

#include "transform/core/automatic_inversion.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace bromwich {

class RunService;

class AtTimesDialog : public QDialog {
  Q_OBJECT

 public:
  // sigma: the abscissa the methods keep right of (γ0/T of the window).
  AtTimesDialog(RunService& service, std::function<double()> sigma, QWidget* parent = nullptr);

  // The times of the box: positive numbers separated by commas or blanks; empty when one is not.
  static std::vector<double> ParseTimes(const QString& text);
  // Computes the values of the times typed (the table fills once they come).
  void Compute();
  // The table as tab-separated lines with its header, onto the clipboard.
  void CopyTable();
  QString TableText() const;

 private:
  void ShowResult(const AutomaticResult& result);

  RunService& service_;
  std::function<double()> sigma_;
  QLineEdit* times_;
  QPushButton* compute_;
  QTableWidget* table_;
  QLabel* note_;
};

}  // namespace bromwich
