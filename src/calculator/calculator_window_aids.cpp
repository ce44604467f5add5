// The calculator window's input aids: the memory browser, the on-screen keyboard and the
// insertion menus, created on the window's client area and wired to its controls.

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "calculator/calculator_window.h"
#include "calculator/insertion_menus.h"
#include "calculator/memory_browser.h"
#include "calculator/on_screen_keyboard.h"
#include "calculator/program_editor.h"

namespace bromwich {

namespace {

// Gives nullptr when no top-level entry has exactly this text; an entry that is a plain action
// without a submenu gives nullptr too.
QMenu* MenuTitled(QMenuBar* bar, const QString& title) {
  for (QAction* action : bar->actions()) {
    if (action->text() == title) return action->menu();
  }
  return nullptr;
}

}  // namespace

// The window's frames, text boxes, menu actions and menu bar must exist before this call, because
// their pointers are handed over as they are now and the two buttons are looked up by object name
// and used at once.
void FrmCplCal::AttachInputAids(QWidget* form) {
  memoryBrowser_ = new FrmMemory(form, service_, calcuFrame_, imidateTextBox_);
  connect(findChild<QPushButton*>(QStringLiteral("ButtonMemory")), &QPushButton::clicked, this,
          [this] { memoryBrowser_->Toggle(); });
  connect(menueChecMemory_, &QAction::triggered, this, [this] { memoryBrowser_->Toggle(); });

  KeyboardLinks links;
  links.inputLine = imidateTextBox_;
  // Reads the member at each call, so a key press goes to the box that is current then, not the
  // one current when the keyboard was made.
  links.insertTarget = [this] { return insertTarget_; };
  links.setInsertTarget = [this](QWidget* target) { insertTarget_ = target; };
  links.enter = [this] { Enter(); };
  links.windowWidth = [this] { return width(); };
  keyBoard_ = new FrameKeyBoard(form, std::move(links));
  auto* keyBoardButton = findChild<QPushButton*>(QStringLiteral("CommandKeyBoard"));
  keyBoardButton->setToolTip(QStringLiteral("入力支援キーボード表示"));
  connect(keyBoardButton, &QPushButton::clicked, this, [this] { keyBoard_->Toggle(); });

  // The options menu is found by its shown caption, so a change of that caption where the menu is
  // built must be repeated here.
  insertionMenus_ = new InsertionMenuBar(
      menuBar(), MenuTitled(menuBar(), QStringLiteral("オプション")),
      [this] { return insertTarget_; }, imidateTextBox_, programText_);
}

}  // namespace bromwich
