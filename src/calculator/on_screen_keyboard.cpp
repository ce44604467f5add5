/*
 * Builds a ten-key pad with a full keyboard beside it and turns key clicks into edits of the
 * widget that links_ names as the insertion target. A click reads the target's edit state, passes
 * it with state_ to the key functions, and Apply puts the outcome back into the widget, state_,
 * the clipboard and the two position labels. Both panels must be built before the constructor
 * sizes the frame, sets captions and clears, because those steps use the children. Keys take no
 * focus, so the methods decide where it goes after a click.
 */
#include "calculator/on_screen_keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <vector>

#include "calculator/control_layout.h"
#include "calculator/panel_drag.h"
#include "calculator/text_box_access.h"
#include "qt/qt_text.h"

namespace bromwich {

namespace {

constexpr int kPadWidth = 1450;  // twips: the pad alone
// A key of 330 at a pitch of 350 leaves a gap of 20 twips. Four pad keys end at 30 + 3 * 350 + 330
// = 1410, inside the pad's 1450.
constexpr int kKeySize = 330;
constexpr int kPitch = 350;
constexpr int kMargin = 30;
constexpr int kHeight = 2520;

}  // namespace

// One key of a row: Key(index), TenKey(index) or Ctlkey(index), with its width in twips.
struct FrameKeyBoard::KeySpec {
  enum Kind { Key, TenKey, Ctl } kind;
  int index;
  int width = kKeySize;
};

// The links must be filled in before construction: SetFullKeyboard and Clear below already call
// windowWidth and setInsertTarget and use inputLine.
FrameKeyBoard::FrameKeyBoard(QWidget* parent, KeyboardLinks links)
    : QFrame(parent), links_(std::move(links)) {
  setObjectName(QStringLiteral("FrameKeyBoard"));
  setToolTip(QStringLiteral("ドラッグで移動可，ダブルクリックで隠す"));
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  QFont small = font();
  small.setPixelSize(10);
  setFont(small);
  BuildPad();
  BuildFullKeyboard();
  auto* drag = new PanelDrag(this);
  drag->AddHandle(picture2_);
  // The frame filters its own events too, so a double-click on it and one on Picture2 reach the
  // same handler.
  installEventFilter(this);
  picture2_->installEventFilter(this);
  // The height has to be set before SetFullKeyboard, because FitWidth changes the width only and
  // gives Picture2 the height it finds here.
  PlaceTwips(this, 30, 2800, kPadWidth, kHeight);
  SetFullKeyboard(true);
  // Key tables at load: normal captions, then the keyboard's CLR (the input line starts empty).
  state_.keyCaps = false;
  ShowCaptions();
  Clear();
  // An explicit hide keeps the panel down when the parent window is shown; Qt would otherwise show
  // this child with it.
  hide();
}

QPushButton* FrameKeyBoard::MakeKey(QWidget* panel, const QString& name, const QString& caption) {
  auto* key = new QPushButton(caption, panel);
  key->setObjectName(name);
  key->setFocusPolicy(Qt::NoFocus);  // the insertion target keeps the focus and its selection
  return key;
}

// Lays a row from left to right, each key starting 20 twips after the one before: after a 330 key
// at 30 the next starts at 380, after a 600 key at 650. Key and Ctl buttons are also stored under
// their index for later changes of caption or visibility, so an index must lie within its array.
// TenKey buttons are not stored, as their captions stay fixed.
void FrameKeyBoard::PlaceRow(QWidget* panel, int top, const std::vector<KeySpec>& row) {
  int left = kMargin;
  for (const KeySpec& spec : row) {
    const auto k = static_cast<std::size_t>(spec.index);
    QPushButton* key = nullptr;
    if (spec.kind == KeySpec::Key) {
      key = MakeKey(panel, QStringLiteral("Key(%1)").arg(spec.index),
                    ToQString(DesignKeyCaptions()[k]));
      keys_[k] = key;
      // The button is captured, not its caption, so a click inserts what the key shows at that
      // moment, after a change of caps too.
      connect(key, &QPushButton::clicked, this, [this, key] { CharacterKey(key); });
    } else if (spec.kind == KeySpec::TenKey) {
      key = MakeKey(panel, QStringLiteral("TenKey(%1)").arg(spec.index),
                    ToQString(TenKeyCaption(spec.index)));
      connect(key, &QPushButton::clicked, this, [this, key] { CharacterKey(key); });
    } else {
      key = MakeKey(panel, QStringLiteral("Ctlkey(%1)").arg(spec.index),
                    ToQString(CtlkeyCaption(spec.index)));
      ctlkeys_[k] = key;
      // A copy is captured because spec refers to an element of the row, which is gone when the
      // click comes.
      const int index = spec.index;
      connect(key, &QPushButton::clicked, this, [this, index] { ControlKey(index); });
    }
    PlaceTwips(key, left, top, spec.width, kKeySize);
    left += spec.width + (kPitch - kKeySize);
  }
}

void FrameKeyBoard::BuildPad() {
  picture1_ = new QFrame(this);
  picture1_->setObjectName(QStringLiteral("Picture1"));
  PlaceTwips(picture1_, 0, 0, kPadWidth, kHeight);
  using K = KeySpec;
  // Two keys and the gap between them, 2 * 330 + 20 = 680 twips, so a wide key in the third column
  // ends at 730 + 680 = 1410, flush with the fourth.
  const int wide = 2 * kKeySize + (kPitch - kKeySize);
  const std::vector<std::vector<KeySpec>> rows = {
      {{K::Ctl, 8}, {K::TenKey, 6}, {K::TenKey, 10}, {K::TenKey, 14}},
      {{K::TenKey, 11}, {K::TenKey, 12}, {K::TenKey, 13}, {K::TenKey, 17}},
      {{K::TenKey, 7}, {K::TenKey, 8}, {K::TenKey, 9}, {K::TenKey, 16}},
      {{K::TenKey, 3}, {K::TenKey, 4}, {K::TenKey, 5}, {K::Ctl, 15}},
      {{K::TenKey, 0}, {K::TenKey, 1}, {K::Ctl, 14, wide}},
  };
  int top = kMargin;
  for (const auto& row : rows) {
    PlaceRow(picture1_, top, row);
    top += kPitch;
  }
  // After five rows top is 30 + 5 * 350 = 1780; the check box and the labels take the next two
  // pitches and end at 2460, within kHeight.
  check1_ = new QCheckBox(QStringLiteral("Full KeyBoard"), picture1_);
  check1_->setObjectName(QStringLiteral("Check1"));
  check1_->setToolTip(QStringLiteral("テンキー，フルキー切換"));
  check1_->setChecked(true);
  check1_->setFocusPolicy(Qt::NoFocus);
  PlaceTwips(check1_, kMargin, top, kPadWidth - 2 * kMargin, kKeySize);
  // clicked comes from the user alone, so the setChecked inside SetFullKeyboard does not call back
  // into it.
  connect(check1_, &QCheckBox::clicked, this, [this](bool full) { SetFullKeyboard(full); });
  top += kPitch;
  mCp1L_ = new QLabel(QStringLiteral("100"), picture1_);
  mCp1L_->setObjectName(QStringLiteral("mCp1L"));
  PlaceTwips(mCp1L_, kMargin, top, 600, kKeySize);
  mCP2L_ = new QLabel(QStringLiteral("100"), picture1_);
  mCP2L_->setObjectName(QStringLiteral("mCP2L"));
  PlaceTwips(mCP2L_, kMargin + 700, top, 600, kKeySize);
}

void FrameKeyBoard::BuildFullKeyboard() {
  picture2_ = new QFrame(this);
  picture2_->setObjectName(QStringLiteral("Picture2"));
  picture2_->setToolTip(toolTip());
  picture2_->setFrameShape(QFrame::StyledPanel);
  using K = KeySpec;
  const int control = 600;
  // Letter keys are numbered from 12 in alphabetical order, whatever their place in the row: 'A'
  // is Key(12), 'Q' is 12 + 16 = Key(28), 'Z' is Key(37).
  auto letters = [](const char* row) {
    std::vector<KeySpec> keys;
    for (const char* c = row; *c != '\0'; ++c) keys.push_back({K::Key, 12 + (*c - 'A')});
    return keys;
  };
  // The rows together place Key(0) to Key(50) once each. ShowCaptions uses each stored pointer
  // unchecked, so an index dropped here would leave a null one.
  std::vector<KeySpec> row0;
  for (int i = 0; i <= 9; ++i) row0.push_back({K::Key, i});
  row0.insert(row0.end(), {{K::Key, 45}, {K::Key, 48}, {K::Key, 39}, {K::Ctl, 6, control}});
  std::vector<KeySpec> row1 = {{K::Key, 11, control}};
  for (const KeySpec& key : letters("QWERTYUIOP")) row1.push_back(key);
  row1.insert(row1.end(), {{K::Key, 49}, {K::Key, 40}, {K::Key, 41}, {K::Ctl, 7, control}});
  std::vector<KeySpec> row2 = {{K::Ctl, 3, control}};
  for (const KeySpec& key : letters("ASDFGHJKL")) row2.push_back(key);
  row2.insert(row2.end(), {{K::Key, 44}, {K::Key, 46}, {K::Key, 50}, {K::Ctl, 13, control}});
  std::vector<KeySpec> row3 = {{K::Ctl, 0, control}};
  for (const KeySpec& key : letters("ZXCVBNM")) row3.push_back(key);
  row3.insert(row3.end(),
              {{K::Key, 42}, {K::Key, 43}, {K::Key, 38}, {K::Key, 47}, {K::Ctl, 4}, {K::Ctl, 5}});
  // Key(10) spans five pitches less the last gap, 5 * 350 - 20 = 1730 twips.
  const std::vector<KeySpec> row4 = {{K::Ctl, 12, control},         {K::Ctl, 9, control},
                                     {K::Ctl, 10, control},         {K::Ctl, 11, control},
                                     {K::Key, 10, 5 * kPitch - 20}, {K::Ctl, 2, control}};
  int top = kMargin;
  for (const auto& row : {row0, row1, row2, row3, row4}) {
    PlaceRow(picture2_, top, row);
    top += kPitch;
  }
  // The picture key of selection mode lies over "Shift".
  QPushButton* picture = MakeKey(picture2_, QStringLiteral("Ctlkey(1)"), QString());
  picture->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  picture->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 128);"));
  picture->setGeometry(ctlkeys_[0]->geometry());
  picture->hide();
  ctlkeys_[1] = picture;
  connect(picture, &QPushButton::clicked, this, [this] { ControlKey(1); });
}

void FrameKeyBoard::Toggle() {
  // isHidden tells the panel's own state, even while the window is not visible. The width is
  // fitted again before showing because the window may have changed size meanwhile.
  if (isHidden()) {
    FitWidth();
    show();
    raise();
  } else {
    hide();
  }
  if (QWidget* target = links_.insertTarget()) target->setFocus();
}

void FrameKeyBoard::SetFullKeyboard(bool full) {
  check1_->setChecked(full);
  FitWidth();
  links_.inputLine->setFocus();
}

// The window's width with the full keyboard, the pad's alone without.
void FrameKeyBoard::FitWidth() {
  // With the pad alone the frame is exactly as wide as the pad, so Picture2 gets width 0. The max
  // gives it 0 as well when the window is narrower than the pad.
  const int width = check1_->isChecked() ? links_.windowWidth() : TwipsToPixels(kPadWidth);
  resize(width, height());
  picture2_->setGeometry(TwipsToPixels(kPadWidth), 0, std::max(0, width - TwipsToPixels(kPadWidth)),
                         height());
}

void FrameKeyBoard::CharacterKey(QPushButton* key) {
  QWidget* target = links_.insertTarget();
  if (target == nullptr) return;
  // KeyInsertText turns the caption into the text to insert, which need not be the same.
  InsertKeyText(target, KeyInsertText(ToText(key->text())));
}

void FrameKeyBoard::InsertKeyText(QWidget* target, TextView text) {
  // The qualifier picks the free function; without it the member of the same name would hide it.
  Apply(target, bromwich::InsertKeyText(ReadEdit(target), state_, text));
  if (target->isEnabled()) target->setFocus();
}

void FrameKeyBoard::Apply(QWidget* target, const KeyOutcome& outcome) {
  // An outcome equal to what the widget holds is not written, so a key that only changes the mode
  // leaves the widget alone.
  if (!(outcome.edit == ReadEdit(target))) WriteEdit(target, outcome.edit);
  state_ = outcome.keys;
  // Without a clipboard value in the outcome the system clipboard keeps its content.
  if (outcome.clipboard) {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(ToQString(*outcome.clipboard));
  }
  // Must follow the assignment to state_, from which the labels are filled.
  ShowPositions();
}

void FrameKeyBoard::ShowPositions() {
  mCp1L_->setText(QString::number(state_.keyCaretPos));
  mCP2L_->setText(QString::number(state_.keySelEnd));
}

void FrameKeyBoard::ShowCaptions() {
  for (int i = 0; i < kKeyCount; ++i) {
    keys_[static_cast<std::size_t>(i)]->setText(ToQString(KeyCaption(i, state_.keyCaps)));
  }
}

// "CLR" and "C": the input line emptied and made the insertion target, both positions 0.
void FrameKeyBoard::Clear() {
  links_.setInsertTarget(links_.inputLine);
  if (window()->isVisible()) links_.inputLine->setFocus();
  // An empty edit and an empty clipboard text are passed in, so the outcome does not depend on
  // what the line held.
  Apply(links_.inputLine, ApplyControlKey(ControlAction::Clear, {}, state_, U""));
}

void FrameKeyBoard::ControlKey(int index) {
  QWidget* target = links_.insertTarget();
  if (target == nullptr) return;
  const bool enabled = target->isEnabled();
  // The action depends on the key's present caption as well as its index.
  const ControlAction action =
      ControlActionOf(index, ToText(ctlkeys_[static_cast<std::size_t>(index)]->text()));
  switch (action) {
    case ControlAction::Enter:
      // Enter has three cases: a multi-line target takes a line break, the input line starts the
      // window's Enter, and another single-line target gets nothing.
      if (IsMultiLine(target)) {
        InsertKeyText(target, U"\n");
      } else if (target == links_.inputLine) {
        links_.enter();
      }
      break;
    case ControlAction::Clear:
      Clear();
      target = links_.inputLine;
      break;
    default: {
      // The clipboard text goes in as a plain value, and a changed one comes back in the outcome
      // for Apply to store.
      const Text clipboard = ToText(QApplication::clipboard()->text());
      Apply(target, ApplyControlKey(action, ReadEdit(target), state_, clipboard));
      break;
    }
  }
  // Apply has stored the new keyCaps by now, so the captions follow it.
  if (action == ControlAction::Caps) ShowCaptions();
  // Ctlkey(0) and Ctlkey(1) share one place; exactly one is shown, according to the selection mode
  // after the key.
  ctlkeys_[0]->setVisible(!state_.keySelectMode);
  ctlkeys_[1]->setVisible(state_.keySelectMode);
  target->setEnabled(enabled);
  if (enabled) target->setFocus();
}

bool FrameKeyBoard::eventFilter(QObject* watched, QEvent* event) {
  // Hiding this way moves no focus itself, unlike Toggle. Returning true ends the handling of the
  // double-click here.
  if ((watched == this || watched == picture2_) && event->type() == QEvent::MouseButtonDblClick) {
    hide();
    return true;
  }
  return QFrame::eventFilter(watched, event);
}

}  // namespace bromwich
