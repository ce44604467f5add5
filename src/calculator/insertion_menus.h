#pragma once
// The insertion menus "関数/定数", "行列計算" and "制御文", built once from the reserved-word
// tables, and "プログラムコードメニュー表示", which shows or hides them with "プログラム例".
// A pick inserts at the caret of the insertion target (calculator/core/insertion_items.h).

#include <QObject>
#include <functional>
#include <vector>

#include "calculator/core/insertion_items.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace bromwich {

class InsertionMenuBar : public QObject {
  Q_OBJECT

 public:
  // options: the menu "オプション", whose first item becomes "プログラムコードメニュー表示".
  // inputLine and editor: their focus enables and disables the statement items.
  InsertionMenuBar(QMenuBar* menuBar, QMenu* options, std::function<QWidget*()> insertTarget,
                   QWidget* inputLine, QWidget* editor);

  // MenueDispPCodes Click.
  void ToggleCodeMenus();
  // A pick of the item: inserted into the insertion target.
  void Insert(const InsertionItem& item);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildFunctionMenu();
  void BuildMatrixMenu();
  void BuildStatementMenu();
  QAction* AddItem(QMenu* menu, const QString& name, const InsertionItem& item);
  void SetStatementItemsEnabled(bool enabled);

  QMenuBar* menuBar_;
  InsertionMenus items_;
  std::function<QWidget*()> insertTarget_;
  QWidget* inputLine_;
  QWidget* editor_;
  QAction* menueNeedguide_ = nullptr;
  QAction* menueDispPCodes_ = nullptr;
  std::vector<QMenu*> codeMenus_;
  std::vector<QAction*> statementItems_;
};

}  // namespace bromwich
