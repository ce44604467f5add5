/*
 * Fills a menu bar with menus of insertable items and writes a picked item into the widget that
 * insertTarget_ returns at that moment. The constructor builds the three code menus first, then
 * the checkable action that governs their visibility, and ends with one toggle that brings both
 * into step. An event filter on the input line and the editor switches the statement items as the
 * focus moves between them.
 */
#include "calculator/insertion_menus.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "calculator/text_box_access.h"
#include "qt/qt_text.h"

namespace bromwich {

namespace {

// A heading is a plain action with nothing connected to it, so picking it inserts nothing.
QAction* AddHeading(QMenu* menu, const QString& caption) { return menu->addAction(caption); }

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& title) {
  QMenu* menu = bar->addMenu(title);
  menu->setObjectName(QString::fromLatin1(name));
  return menu;
}

}  // namespace

InsertionMenuBar::InsertionMenuBar(QMenuBar* menuBar, QMenu* options,
                                   std::function<QWidget*()> insertTarget, QWidget* inputLine,
                                   QWidget* editor)
    : QObject(menuBar),
      menuBar_(menuBar),
      items_(BuildInsertionMenus()),
      insertTarget_(std::move(insertTarget)),
      inputLine_(inputLine),
      editor_(editor) {
  // Each of the three calls appends its menu to codeMenus_, so they must run before the loop below
  // and before ToggleCodeMenus. BuildMatrixMenu also creates menueNeedguide_, which Insert reads.
  BuildFunctionMenu();
  BuildMatrixMenu();
  BuildStatementMenu();
  menueDispPCodes_ = new QAction(QStringLiteral("プログラムコードメニュー表示"), options);
  menueDispPCodes_->setObjectName(QStringLiteral("MenueDispPCodes"));
  menueDispPCodes_->setCheckable(true);
  const QList<QAction*> existing = options->actions();
  // With a null first argument insertAction appends, which covers an options menu that is still
  // empty.
  options->insertAction(existing.isEmpty() ? nullptr : existing.first(), menueDispPCodes_);
  // toggle() emits toggled but not triggered, so the two toggles made in this handler do not call
  // it again.
  connect(menueDispPCodes_, &QAction::triggered, this, [this] {
    menueDispPCodes_->toggle();  // the click toggled it already; ToggleCodeMenus toggles it
    ToggleCodeMenus();
  });
  for (QMenu* menu : codeMenus_) menu->menuAction()->setVisible(false);
  inputLine_->installEventFilter(this);
  editor_->installEventFilter(this);
  // Load: toggled once, so the menus are shown.
  ToggleCodeMenus();
}

QAction* InsertionMenuBar::AddItem(QMenu* menu, const QString& name, const InsertionItem& item) {
  QAction* action = menu->addAction(ToQString(item.caption));
  action->setObjectName(name);
  if (!item.explanation.empty()) action->setToolTip(ToQString(item.explanation));
  // The lambda holds its own copy of the item, so a pick does not depend on the reference passed
  // in here.
  connect(action, &QAction::triggered, this, [this, item] { Insert(item); });
  return action;
}

void InsertionMenuBar::BuildFunctionMenu() {
  QMenu* menu = AddMenu(menuBar_, "MenueFuncConst", QStringLiteral("関数/定数"));
  AddHeading(menu, QStringLiteral("［関数］"));
  for (std::size_t i = 0; i < items_.functions.size(); ++i) {
    AddItem(menu, QStringLiteral("MenueFunction(%1)").arg(i), items_.functions[i]);
  }
  AddHeading(menu, QStringLiteral("［定数］"));
  for (std::size_t i = 0; i < items_.constants.size(); ++i) {
    AddItem(menu, QStringLiteral("MenueConst(%1)").arg(i), items_.constants[i]);
  }
  codeMenus_.push_back(menu);
}

void InsertionMenuBar::BuildMatrixMenu() {
  QMenu* menu = AddMenu(menuBar_, "MenueMatrix", QStringLiteral("行列計算"));
  for (std::size_t i = 0; i < items_.matrix.size(); ++i) {
    AddItem(menu, QStringLiteral("MenueProCess(%1)").arg(i), items_.matrix[i]);
  }
  menu->addSeparator();
  menueNeedguide_ = menu->addAction(QStringLiteral(" 説明文挿入"));
  menueNeedguide_->setObjectName(QStringLiteral("MenueNeedguide"));
  menueNeedguide_->setCheckable(true);
  menueNeedguide_->setChecked(true);
  codeMenus_.push_back(menu);
}

void InsertionMenuBar::BuildStatementMenu() {
  QMenu* menu = AddMenu(menuBar_, "MenueControl", QStringLiteral("制御文"));
  QMenu* operators = menu->addMenu(QStringLiteral("論理演算子"));
  operators->setObjectName(QStringLiteral("MenueBoolOp"));
  for (std::size_t i = 0; i < items_.operators.size(); ++i) {
    AddItem(operators, QStringLiteral("BoolOp(%1)").arg(i), items_.operators[i]);
  }
  operators->addSeparator();
  AddItem(operators, QStringLiteral("MenueBoolFunc"), items_.booleanFunction);
  for (std::size_t i = 0; i < items_.statements.size(); ++i) {
    // Only these items go into statementItems_; the logical operators above stay enabled whichever
    // box has the focus.
    statementItems_.push_back(
        AddItem(menu, QStringLiteral("MenueCtWord(%1)").arg(i), items_.statements[i]));
  }
  codeMenus_.push_back(menu);
}

void InsertionMenuBar::ToggleCodeMenus() {
  menueDispPCodes_->toggle();
  const bool show = menueDispPCodes_->isChecked();
  for (QMenu* menu : codeMenus_) menu->menuAction()->setVisible(show);
  // "プログラム例" belongs to the program files; it is shown and hidden with these.
  for (QAction* action : menuBar_->actions()) {
    // Found by its text, as this class keeps no pointer to that menu. One added to the bar later
    // is reached by the next toggle.
    if (action->text() == QStringLiteral("プログラム例")) action->setVisible(show);
  }
}

void InsertionMenuBar::Insert(const InsertionItem& item) {
  QWidget* target = insertTarget_();
  // Without a target the pick is dropped.
  if (target == nullptr) return;
  // The explanation goes in only when the option is checked and the target takes several lines; a
  // single-line box gets the item without it.
  const bool explanation = menueNeedguide_->isChecked() && IsMultiLine(target);
  WriteEdit(target, InsertAtCaret(ReadEdit(target), InsertionFor(item, explanation, U"\n")));
  target->setFocus();
}

void InsertionMenuBar::SetStatementItemsEnabled(bool enabled) {
  // Starts at 1, so the first statement item stays enabled in the input line too.
  for (std::size_t i = 1; i < statementItems_.size(); ++i) statementItems_[i]->setEnabled(enabled);
}

bool InsertionMenuBar::eventFilter(QObject* watched, QEvent* event) {
  // Focus going to any other widget changes nothing: the items keep the state set by whichever of
  // the two boxes had it last.
  if (event->type() == QEvent::FocusIn) {
    if (watched == inputLine_) SetStatementItemsEnabled(false);
    if (watched == editor_) SetStatementItemsEnabled(true);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace bromwich
