/*
 * Keeps the plot's view, its overlay and the comparison curves in step with each other. A plot
 * runs BeginPlot, the caller's drawing with DrawCurves for a result, then EndPlot, which fits the
 * range or rebuilds the overlay. Changes to the curves go through Redraw, which either has the
 * window draw the result again or refreshes the overlay alone. The canvas calls back on a change
 * of view, so the titles, legend and zoomed grid are laid out anew from the current scale.
 */
#include "transform/plot_tools.h"

#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <limits>
#include <vector>

#include "transform/core/plot_view.h"
#include "transform/core/reference_function.h"
#include "transform/core/transform_document.h"
#include "transform/plot_canvas.h"

namespace bromwich {

namespace {

QAction* Item(QMenu* menu, const char* name, const QString& caption, const QString& toolTip) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  a->setToolTip(toolTip);
  return a;
}

QPushButton* PanelButton(QWidget* parent, const char* name, const QString& caption,
                         const QString& toolTip) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(toolTip);
  return b;
}

// The plot-unit heights of the points and line ends drawn (not the grid) up to x = last.
std::vector<double> DrawnHeights(const PlotPicture& picture, double last) {
  std::vector<double> ys;
  for (const PlotPrimitive& p : picture.Primitives()) {
    // A line that starts beyond last is skipped whole. With last = 80, a line from x = 79 to x =
    // 81 gives the height of its start alone.
    if (p.grid || p.kind == PrimitiveKind::Label || p.x > last) continue;
    ys.push_back(p.y);
    if (p.kind == PrimitiveKind::Line && p.x2 <= last) ys.push_back(p.y2);
  }
  return ys;
}

}  // namespace

PlotTools::PlotTools(QMainWindow& window, PlotCanvas& canvas, TransformDocument& document,
                     Hooks hooks)
    : QObject(&window),
      window_(window),
      canvas_(canvas),
      document_(document),
      hooks_(std::move(hooks)) {
  menu_ = new QMenu(QStringLiteral("表示"), &window);
  menu_->setObjectName(QStringLiteral("ViewMenues"));
  menu_->setToolTipsVisible(true);
  QMenu* help = window.menuBar()->findChild<QMenu*>(QStringLiteral("HelpMenu"));
  // Without a help menu the null action makes insertMenu append this menu at the end of the bar.
  window.menuBar()->insertMenu(help != nullptr ? help->menuAction() : nullptr, menu_);
  restore_ = Item(menu_, "MenueRestoreScale", QStringLiteral("元の縮尺に戻す"),
                  QStringLiteral("拡大・移動をやめて設計どおりの目盛に戻す（図の上でダブル"
                                 "クリックでも同じ）"));
  menu_->addSeparator();
  // A QActionGroup is exclusive by default: checking one of the two range items unchecks the
  // other, so FitsData needs to ask just one of them.
  auto* range = new QActionGroup(this);
  symmetric_ = Item(menu_, "MenueRangeSymmetric", QStringLiteral("縦軸：対称な範囲"),
                    QStringLiteral("縦軸を ±フルスケールの対称な範囲で表示"));
  fit_ = Item(menu_, "MenueRangeFit", QStringLiteral("縦軸：データに合わせる"),
              QStringLiteral("縦軸の範囲を描いた値の最小から最大に合わせる"));
  for (QAction* a : {symmetric_, fit_}) {
    a->setCheckable(true);
    range->addAction(a);
  }
  symmetric_->setChecked(true);
  line_ = Item(menu_, "MenueLineMode", QStringLiteral("結果を線で表示"),
               QStringLiteral("逆変換結果を点ではなく折れ線で描く"));
  line_->setCheckable(true);
  menu_->addSeparator();
  keep_ = Item(menu_, "MenueKeepResult", QStringLiteral("結果を保持"),
               QStringLiteral("現在の逆変換結果を比較曲線として残す（N，T，γ0 とプログラム名"
                              "を凡例に表示）"));
  panelAction_ = Item(menu_, "MenueCurves", QStringLiteral("比較曲線…"),
                      QStringLiteral("保持した曲線の一覧と削除，参照関数 f(t) の入力"));

  connect(restore_, &QAction::triggered, this, [this] { canvas_.RestoreDesignScale(); });
  connect(symmetric_, &QAction::triggered, this, [this] { SetFitToData(false); });
  connect(fit_, &QAction::triggered, this, [this] { SetFitToData(true); });
  connect(line_, &QAction::triggered, this, [this] { Redraw(); });
  connect(keep_, &QAction::triggered, this, [this] { KeepResult(); });
  connect(panelAction_, &QAction::triggered, this, [this] {
    Panel().show();
    Panel().raise();
  });
  // Whether there is a result is looked up when the menu opens; between openings the item may be
  // out of date, so KeepResult checks again itself.
  connect(menu_, &QMenu::aboutToShow, this, [this] { keep_->setEnabled(document_.HasResult()); });
  canvas_.onViewChanged = [this] { RebuildOverlay(); };
}

// The canvas, a child of the window made before this object, is gone by now.
PlotTools::~PlotTools() = default;

bool PlotTools::LineMode() const { return line_->isChecked(); }
bool PlotTools::FitsData() const { return fit_->isChecked(); }

// Safe to call from code as well as from the menu: setChecked does not emit triggered, so the
// connected handlers do not call this again. Fitting works on the primitives already in the
// picture and needs no new drawing.
void PlotTools::SetFitToData(bool on) {
  (on ? fit_ : symmetric_)->setChecked(true);
  if (on) {
    EndPlot();
  } else {
    canvas_.RestoreDesignScale();
  }
}

void PlotTools::BeginPlot(PlotKind kind) {
  // Set before the overlay is rebuilt, because RebuildOverlay chooses titles and legend by it.
  shown_ = kind;
  RebuildOverlay();
}

void PlotTools::EndPlot() {
  if (FitsData() && shown_ != PlotKind::None) {
    // The result as far as its full scale counts it (the first 80 %, where the inversion holds).
    const double last = shown_ == PlotKind::Result ? 0.8 * document_.Params().WordNumber
                                                   : std::numeric_limits<double>::infinity();
    const std::vector<double> ys = DrawnHeights(canvas_.Picture(), last);
    const PlotScale& design = canvas_.DesignScale();
    PlotScale view = FitVertically(design, ys);
    // The horizontal range comes from the design, so fitting also ends a horizontal zoom or pan.
    view.left = design.left;
    view.width = design.width;
    canvas_.SetView(view);  // rebuilds the overlay
    return;
  }
  RebuildOverlay();
}

void PlotTools::DrawCurves(PlotPicture& picture, int n, double resultScale) {
  // These three values are kept for RebuildOverlay, which may run much later, on a zoom, and must
  // still label the grid in the units of this plot.
  plotN_ = n;
  plotTend_ = document_.Params().Tend;
  resultScale_ = resultScale;
  // Comes before the drawing so that the reference curve matches the current times.
  UpdateReference();
  DrawComparisonCurves(picture, curves_, n, plotTend_, resultScale);
}

void PlotTools::UpdateReference() {
  // Cleared first, so that each early return below leaves no difference from an earlier result or
  // expression.
  differenceText_.clear();
  if (referenceText_.empty()) return;
  std::vector<double> t, f;
  ResultPoints(document_.Params(), document_.ChannelValues(), t, f);
  const ReferenceValues values = EvaluateReference(referenceText_, t);
  // The reference is evaluated at the result's own times, which lets the two be compared point by
  // point. The index returned finds the stored curve again for the comparison.
  const std::size_t k = curves_.SetReference(referenceText_, t, values.f);
  if (!document_.HasResult()) return;
  if (const auto d =
          LargestDifferenceTo(document_.Params(), document_.ChannelValues(), curves_[k])) {
    differenceText_ =
        QStringLiteral("最大差 %1 (t=%2)")
            .arg(QString::number(d->difference, 'g', 4), QString::number(d->t, 'g', 6));
  }
  // The list does not exist until Panel() is first called.
  if (list_ != nullptr) ShowCurveList();
}

bool PlotTools::KeepResult() {
  if (!document_.HasResult()) return false;
  std::vector<double> t, f;
  ResultPoints(document_.Params(), document_.ChannelValues(), t, f);
  // The points are handed over together with a name made from the parameters of this moment; the
  // hook may be unset, and the program name is then empty.
  curves_.Add(KeptCurveName(document_.Params(), hooks_.programName ? hooks_.programName() : ""), t,
              f);
  Redraw();
  return true;
}

std::size_t PlotTools::AddCurve(std::string name, std::span<const double> t,
                                std::span<const double> f) {
  const std::size_t k = curves_.Add(std::move(name), t, f);
  Redraw();
  return k;
}

void PlotTools::RemoveCurve(std::size_t index) {
  if (index >= curves_.Size()) return;
  // The expression must go with its curve: while referenceText_ is set, the next UpdateReference
  // would put the reference back. The flag is read before Remove, while the index still means this
  // curve.
  if (curves_[index].reference) {
    referenceText_.clear();
    differenceText_.clear();
  }
  curves_.Remove(index);
  Redraw();
}

bool PlotTools::SetReference(const QString& expression, QString& error) {
  const std::string text = expression.trimmed().toStdString();
  if (text.empty()) {
    error = QStringLiteral("t の式を入力してください（例 exp(-t)）");
    return false;
  }
  const std::vector<double> probe = {0.0, 0.5, 1.0};
  // Refused only if all three probes fail. An expression that fails at t = 0 alone has 1 failure
  // out of 3 and is accepted. On refusal the previous reference stays in use.
  if (EvaluateReference(text, probe).failures == probe.size()) {
    error = QStringLiteral("式を t = 0, 0.5, 1 のどこでも計算できません");
    return false;
  }
  referenceText_ = text;
  Redraw();
  return true;
}

// The result plot drawn again with the curves as they are now; any other plot only gets its
// legend anew.
void PlotTools::Redraw() {
  // The hook draws the whole result plot again, since a removed curve cannot be taken out of the
  // picture singly here.
  if (shown_ == PlotKind::Result && document_.HasResult() && hooks_.redrawResult) {
    hooks_.redrawResult();
  } else {
    // DrawCurves does not run on this branch, so the reference and its difference are brought up
    // to date here.
    if (!referenceText_.empty()) UpdateReference();
    RebuildOverlay();
  }
  if (list_ != nullptr) ShowCurveList();
}

// Builds the overlay from nothing on each call, using shown_, the current view and the values
// DrawCurves kept. Text positions are fractions of the view, so titles and legend hold their place
// in the widget under zoom and pan.
void PlotTools::RebuildOverlay() {
  PlotPicture& o = canvas_.Overlay();
  o.Clear();
  const PlotScale& view = canvas_.Scale();
  const bool result = shown_ == PlotKind::Result;
  if (canvas_.Zoomed() && shown_ != PlotKind::None) {
    ViewAxes axes;
    // Before the first DrawCurves plotN_ is 0 and the division must not happen; the axes then keep
    // their defaults, as they do for a data plot.
    if (result && plotN_ > 0) {
      // With plotTend_ = 10 and plotN_ = 256 one plot unit is 0.0390625 in time; a resultScale_ of
      // 100 makes one vertical unit 0.01.
      axes.xPerUnit = plotTend_ / plotN_;
      axes.yPerUnit = 1 / resultScale_;
    }
    DrawViewGrid(o, view, axes);
  }
  if (shown_ != PlotKind::None) {
    o.SetForeColor(kPlotBlack);
    o.SetPoint(view.left + 0.01 * view.width, view.top);
    o.Print(result ? "f(t)" : "データ");
    if (result) {
      // The height of a scale may be negative, so the two edges are sorted before std::clamp,
      // which needs its lower bound first. The "t" sits at y = 0 if that is in view, otherwise
      // near the closer edge: for a view from 50 to 100 it is placed at 50 + 0.06 * 50 = 53.
      const double bottom = std::min(view.top, view.top + view.height);
      const double top = std::max(view.top, view.top + view.height);
      o.SetPoint(view.left + 0.97 * view.width,
                 std::clamp(0.0, bottom + 0.06 * (top - bottom), top));
      o.Print("t");
    }
    const std::string program = hooks_.programName ? hooks_.programName() : "";
    o.SetPoint(view.left + 0.3 * view.width, view.top);
    o.Print((result ? "逆変換結果" : "逆変換用データ") + (program.empty() ? "" : "　" + program));
  }
  if (result && !curves_.Empty()) {
    o.SetPoint(view.left + 0.62 * view.width, view.top);
    o.Print("");
    o.SetForeColor(kPlotRed);
    o.Print("● 結果");
    for (const ComparisonCurve& c : curves_.Curves()) {
      o.SetForeColor(c.color);
      std::string text = "— " + c.name;
      // The difference is kept apart from the curve's name, so it is joined to the reference's
      // entry here and can change without renaming the curve.
      if (c.reference && !differenceText_.isEmpty()) text += "  " + differenceText_.toStdString();
      o.Print(text);
    }
  }
  canvas_.ShowOverlay();
}

QDialog& PlotTools::Panel() {
  // Built once, at the first call, and kept by its parent window; later calls return the same
  // dialog with its contents.
  if (panel_ != nullptr) return *panel_;
  panel_ = new QDialog(&window_, Qt::Tool);
  panel_->setObjectName(QStringLiteral("CurvesPanel"));
  panel_->setWindowTitle(QStringLiteral("比較曲線"));
  auto* grid = new QGridLayout(panel_);
  list_ = new QListWidget(panel_);
  list_->setObjectName(QStringLiteral("CurveList"));
  list_->setToolTip(QStringLiteral("保持した結果と参照関数（色は図の凡例と同じ）"));
  auto* keep = PanelButton(panel_, "KeepButton", QStringLiteral("結果を保持"), keep_->toolTip());
  auto* remove = PanelButton(panel_, "RemoveCurveButton", QStringLiteral("削除"),
                             QStringLiteral("選んだ曲線を図から除く"));
  auto* removeAll = PanelButton(panel_, "RemoveAllButton", QStringLiteral("全て削除"),
                                QStringLiteral("比較曲線を全て除く"));
  auto* label = new QLabel(QStringLiteral("参照関数 f(t)="), panel_);
  referenceBox_ = new QLineEdit(panel_);
  referenceBox_->setObjectName(QStringLiteral("ReferenceText"));
  referenceBox_->setToolTip(
      QStringLiteral("t の式（例 exp(-t)）．計算言語で別の電卓として計算し"
                     "，プログラムの変数には触れません"));
  referenceBox_->setPlaceholderText(QStringLiteral("exp(-t)"));
  label->setBuddy(referenceBox_);
  auto* show = PanelButton(panel_, "ShowReferenceButton", QStringLiteral("表示"),
                           QStringLiteral("参照関数を線で描き，結果との最大差を示す"));
  differenceLb_ = new QLabel(panel_);
  differenceLb_->setObjectName(QStringLiteral("DifferenceLb"));
  grid->addWidget(list_, 0, 0, 1, 3);
  grid->addWidget(keep, 1, 0);
  grid->addWidget(remove, 1, 1);
  grid->addWidget(removeAll, 1, 2);
  grid->addWidget(label, 2, 0);
  grid->addWidget(referenceBox_, 2, 1);
  grid->addWidget(show, 2, 2);
  grid->addWidget(differenceLb_, 3, 0, 1, 3);
  // On success KeepResult has already refreshed the list through Redraw; the message stands until
  // the next ShowCurveList.
  connect(keep, &QPushButton::clicked, this, [this] {
    if (!KeepResult()) differenceLb_->setText(QStringLiteral("保持する逆変換結果がありません"));
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    // With no row chosen currentRow is -1, which the cast would turn into a huge index. Rows
    // follow the order of the curves, so the row serves as the index.
    if (list_->currentRow() >= 0) RemoveCurve(static_cast<std::size_t>(list_->currentRow()));
  });
  connect(removeAll, &QPushButton::clicked, this, [this] {
    curves_.Clear();
    // The expression is cleared along with the curves, or the redraw would bring the reference
    // back.
    referenceText_.clear();
    differenceText_.clear();
    Redraw();
  });
  // Shared by the button and the Enter key. An accepted expression shows its difference through
  // Redraw, a refused one its reason in the same label.
  const auto take = [this] {
    QString error;
    if (!SetReference(referenceBox_->text(), error)) differenceLb_->setText(error);
  };
  connect(show, &QPushButton::clicked, this, take);
  connect(referenceBox_, &QLineEdit::returnPressed, this, take);
  ShowCurveList();
  panel_->resize(460, 300);
  return *panel_;
}

// Needs the panel's widgets, so callers outside Panel() test list_ first. Refilling drops the
// selected row, and the label's text, an error included, gives way to the current difference.
void PlotTools::ShowCurveList() {
  list_->clear();
  for (const ComparisonCurve& c : curves_.Curves()) {
    QPixmap swatch(16, 4);
    swatch.fill(QColor(c.color.red, c.color.green, c.color.blue));
    list_->addItem(new QListWidgetItem(QIcon(swatch), QString::fromStdString(c.name)));
  }
  differenceLb_->setText(differenceText_);
}

}  // namespace bromwich
