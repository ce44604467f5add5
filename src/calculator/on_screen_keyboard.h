#pragma once
// The on-screen keyboard FrameKeyBoard: the ten-key pad (Picture1) and the full keyboard
// (Picture2) with the character keys TenKey and Key(0..50) and the control keys Ctlkey(0..15).
// Its editing is calculator/core/keyboard_edit.h applied to the insertion target.

#include <QFrame>
#include <array>
#include <functional>

#include "calculator/core/key_tables.h"
#include "calculator/core/keyboard_edit.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace bromwich {

struct KeyboardLinks {
  QWidget* inputLine = nullptr;                   // ImidateTextBox
  std::function<QWidget*()> insertTarget;         // InsertTarget
  std::function<void(QWidget*)> setInsertTarget;  // when "CLR" moves it to the input line
  std::function<void()> enter;                    // the window's Enter
  std::function<int()> windowWidth;               // in pixels
};

class FrameKeyBoard : public QFrame {
  Q_OBJECT

 public:
  FrameKeyBoard(QWidget* parent, KeyboardLinks links);

  // "Key Board": shows or hides the panel; the insertion target gets the focus.
  void Toggle();
  // Key(i) / TenKey(i) Click.
  void CharacterKey(QPushButton* key);
  // Ctlkey(i) Click.
  void ControlKey(int index);
  // Check1 Click: pad and full keyboard, or the pad alone (1450 twips).
  void SetFullKeyboard(bool full);
  // InsertKeyText into the target.
  void InsertKeyText(QWidget* target, TextView text);

  const KeyboardState& State() const { return state_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct KeySpec;
  void BuildPad();
  void BuildFullKeyboard();
  void PlaceRow(QWidget* panel, int top, const std::vector<KeySpec>& row);
  QPushButton* MakeKey(QWidget* panel, const QString& name, const QString& caption);
  void Apply(QWidget* target, const KeyOutcome& outcome);
  void FitWidth();
  void ShowPositions();
  void ShowCaptions();
  void Clear();

  KeyboardLinks links_;
  KeyboardState state_;
  QFrame* picture1_ = nullptr;
  QFrame* picture2_ = nullptr;
  std::array<QPushButton*, kKeyCount> keys_{};
  std::array<QPushButton*, kCtlkeyCount> ctlkeys_{};
  QCheckBox* check1_ = nullptr;
  QLabel* mCp1L_ = nullptr;
  QLabel* mCP2L_ = nullptr;
};

}  // namespace bromwich
