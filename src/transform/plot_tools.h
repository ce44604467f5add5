#pragma once
// The transform window's view of its plot beyond the design: the menu "表示" (the design's scale
// back, the vertical range symmetric or fitted to the data, the result as a line), axis titles,
// a title line and a legend over the plot, and the comparison curves (kept results and a
// reference f(t)) with their window "比較曲線".

#include <QObject>
#include <functional>
#include <span>
#include <string>

#include "transform/core/comparison_curves.h"
#include "transform/core/plot_picture.h"

class QAction;
class QDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMenu;

namespace bromwich {

class PlotCanvas;
class TransformDocument;

enum class PlotKind { None, Data, Result };

class PlotTools : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<std::string()> programName;  // for the legend and the title line
    std::function<void()> redrawResult;        // the result plot drawn again from the start
  };
  // The menu goes on the window's menu bar before "ヘルプ". Lives as long as the window, as the
  // canvas does (which calls it back on every change of its view).
  PlotTools(QMainWindow& window, PlotCanvas& canvas, TransformDocument& document, Hooks hooks);
  ~PlotTools() override;

  // Around every plot of the window: what it shows, then (at its end) the fitted range and the
  // titles.
  void BeginPlot(PlotKind kind);
  void EndPlot();
  // The comparison curves on the result plot (after its points); the reference is evaluated
  // anew at the result's times.
  void DrawCurves(PlotPicture& picture, int n, double resultScale);
  bool LineMode() const;
  bool FitsData() const;
  void SetFitToData(bool on);

  // "結果を保持": the current f(t) as a comparison curve; false without a result.
  bool KeepResult();
  // A curve of points in time units (a sweep's result, say) added and drawn.
  std::size_t AddCurve(std::string name, std::span<const double> t, std::span<const double> f);
  void RemoveCurve(std::size_t index);
  // The reference f(t) from an expression of t; false with the reason in `error`.
  bool SetReference(const QString& expression, QString& error);
  const ComparisonCurves& Curves() const { return curves_; }
  // The largest difference of the result to the reference, as the legend shows it; empty
  // without a reference or result.
  QString ReferenceDifferenceText() const { return differenceText_; }

  QMenu& Menu() const { return *menu_; }
  QDialog& Panel();
  PlotKind Shown() const { return shown_; }

 private:
  void RebuildOverlay();
  void UpdateReference();
  void Redraw();
  void ShowCurveList();

  QMainWindow& window_;
  PlotCanvas& canvas_;
  TransformDocument& document_;
  Hooks hooks_;
  ComparisonCurves curves_;
  std::string referenceText_;
  QString differenceText_;
  PlotKind shown_ = PlotKind::None;
  double resultScale_ = 1.0;
  int plotN_ = 0;
  double plotTend_ = 0.0;

  QMenu* menu_ = nullptr;
  QAction* restore_ = nullptr;
  QAction* symmetric_ = nullptr;
  QAction* fit_ = nullptr;
  QAction* line_ = nullptr;
  QAction* keep_ = nullptr;
  QAction* panelAction_ = nullptr;
  QDialog* panel_ = nullptr;
  QListWidget* list_ = nullptr;
  QLineEdit* referenceBox_ = nullptr;
  QLabel* differenceLb_ = nullptr;
};

}  // namespace bromwich
