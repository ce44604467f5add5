/*
 * Builds and drives a memory panel on top of RunService: list 0 shows the selected page, list 1
 * the page kGlobalPage. PeekMemories delivers a snapshot to a callback, and ShowSnapshot stores it
 * and refills lists, page box and counts; SelectPage works from the stored snapshot alone. A
 * double-click takes two events, since the press records the position and modifiers that the
 * double-click then uses. The array panel disables calcuFrame_ and the floating box disables this
 * panel, and each has a hide method that enables the widget again.
 */
#include "calculator/memory_browser.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "calculator/control_layout.h"
#include "calculator/core/memory_rows.h"
#include "calculator/panel_drag.h"
#include "qt/qt_text.h"
#include "qt/service/run_service.h"

namespace bromwich {

namespace {

const QColor kLightYellow(255, 255, 192);
const QColor kLightCyan(192, 255, 255);
const QColor kLightOrange(255, 224, 192);
constexpr int kWidth = 6000;
constexpr int kHeight = 3850;
constexpr int kListFrameWidth = 2900;
constexpr int kVisibleLines = 12;
constexpr int kWatchIntervalMs = 250;

QStringList ToQStrings(const std::vector<Text>& lines) {
  QStringList out;
  out.reserve(static_cast<qsizetype>(lines.size()));
  for (const Text& line : lines) out.push_back(ToQString(line));
  return out;
}

}  // namespace

FrmMemory::FrmMemory(QWidget* form, RunService& service, QWidget* calcuFrame, QWidget* inputLine)
    : QGroupBox(QStringLiteral("メモリー変数とその値"), form),
      service_(service),
      calcuFrame_(calcuFrame),
      inputLine_(inputLine) {
  setObjectName(QStringLiteral("FrmMemory"));
  setToolTip(QStringLiteral("ドラッグで移動"));
  setAutoFillBackground(true);
  PlaceTwips(this, 1000, 2300, kWidth, kHeight);
  comboSelectPage_ = new QComboBox(this);
  comboSelectPage_->setObjectName(QStringLiteral("ComboSelectPage"));
  comboSelectPage_->setToolTip(QStringLiteral("頁選択"));
  PlaceTwips(comboSelectPage_, 120, 280, 2700, 330);
  connect(comboSelectPage_, &QComboBox::activated, this, [this](int index) { SelectPage(index); });
  BuildPageFrame(0, QStringLiteral("変数"), QString(), kLightYellow);
  BuildPageFrame(1, QStringLiteral("大域変数(Global 定義変数)"),
                 QStringLiteral("Global定義または計算式入力欄から定義された大域変数：全てのサブルー"
                                "チンが参照可能"),
                 kLightCyan);
  BuildButtons();
  BuildArrayPanel();
  BuildFloatingBox(form);
  auto* drag = new PanelDrag(this);
  // The array panel covers the whole browser while it is open, so it is made a drag handle as
  // well.
  drag->AddHandle(frmArryValues_);
  watch_.setInterval(kWatchIntervalMs);
  connect(&watch_, &QTimer::timeout, this, [this] { Watch(); });
  // The lists follow the memories while the service works, and show its last state after.
  connect(&service_, &RunService::busyChanged, this, [this](bool busy) {
    if (busy) {
      watch_.start();
    } else {
      watch_.stop();
      Watch();
    }
  });
  hide();
}

void FrmMemory::BuildPageFrame(int list, const QString& caption, const QString& toolTip,
                               QColor color) {
  const auto k = static_cast<std::size_t>(list);
  const QString index = QString::number(list);
  auto* frame = new QGroupBox(caption, this);
  frame->setObjectName(QStringLiteral("MFrame(%1)").arg(index));
  frame->setToolTip(toolTip);
  SetBackColor(frame, color, QPalette::Window);
  // List 0 starts at 60 and list 1 at 60 + (2900 + 60) = 3020; the second frame ends at 5920,
  // inside the panel's 6000.
  PlaceTwips(frame, 60 + list * (kListFrameWidth + 60), 660, kListFrameWidth, 2700);
  auto* memoList = new QListWidget(frame);
  memoList->setObjectName(QStringLiteral("MemoList(%1)").arg(index));
  memoList->setToolTip(
      list == 0 ? QStringLiteral("ダブルクリックで詳細表示：Ctrl+ダブルクリックで削除") : toolTip);
  SetBackColor(memoList, color, QPalette::Base);
  PlaceTwips(memoList, 60, 280, kListFrameWidth - 120, 1950);
  // An item view receives its mouse events on the viewport, so a filter on the list itself would
  // miss them.
  memoList->viewport()->installEventFilter(this);
  auto* heading = new QLabel(QStringLiteral("ﾒﾓﾘｰ総数"), frame);
  heading->setObjectName(QString::fromLatin1(list == 0 ? "Label4" : "Label3"));
  PlaceTwips(heading, 60, 2300, 900, 330);
  auto* count = new QLabel(QStringLiteral("0"), frame);
  count->setObjectName(QString::fromLatin1(list == 0 ? "MemorysLb" : "MemorysLbG"));
  PlaceTwips(count, 960, 2300, 600, 330);
  auto* clear = MakeButton(
      frame, list == 0 ? "ButtonClearPageMemory" : "ButtonClearGlobMemory",
      QStringLiteral("Clear All"),
      list == 0 ? QStringLiteral("この頁の変数をを消去") : QStringLiteral("大域変数を消去"));
  PlaceTwips(clear, kListFrameWidth - 1260, 2280, 1200, 360);
  connect(clear, &QPushButton::clicked, this,
          [this, list] { list == 0 ? ClearPage() : ClearGlobal(); });
  // Kept together with the button that clears everything, so that SetErasing can switch all three
  // at once.
  clearButtons_.push_back(clear);
  mFrame_[k] = frame;
  memoList_[k] = memoList;
  counts_[k] = count;
}

void FrmMemory::BuildButtons() {
  const int top = 3390;
  auto* all = MakeButton(this, "ButtonClearALLMemory", QStringLiteral("Clear All"),
                         QStringLiteral("全変数を消去"));
  PlaceTwips(all, 120, top, 1300, 390);
  auto* refresh = MakeButton(this, "CommandReShowMemorys", QStringLiteral("最新の状態"),
                             QStringLiteral("最新の情報を取得"));
  PlaceTwips(refresh, 1500, top, 1300, 390);
  auto* end = MakeButton(this, "ButtonEndMemory", QStringLiteral("Hide"),
                         QStringLiteral("このウインドウを閉じる"));
  PlaceTwips(end, kWidth - 1420, top, 1300, 390);
  connect(all, &QPushButton::clicked, this, [this] { ClearAll(); });
  clearButtons_.push_back(all);
  connect(refresh, &QPushButton::clicked, this, [this] { Refresh(); });
  connect(end, &QPushButton::clicked, this, [this] { Close(); });
}

void FrmMemory::BuildArrayPanel() {
  frmArryValues_ = new QGroupBox(this);
  frmArryValues_->setObjectName(QStringLiteral("FrmArryValues"));
  frmArryValues_->setAutoFillBackground(true);
  // The same size as the browser itself, so the open panel hides the lists and buttons beneath it.
  PlaceTwips(frmArryValues_, 0, 0, kWidth, kHeight);
  arryList_ = new QListWidget(frmArryValues_);
  arryList_->setObjectName(QStringLiteral("ArryList"));
  arryList_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));  // indices align
  PlaceTwips(arryList_, 120, 300, kWidth - 240, kHeight - 900);
  arryList_->viewport()->installEventFilter(this);
  auto* hideButton = MakeButton(frmArryValues_, "MCommand1", QStringLiteral("Hide"), QString());
  PlaceTwips(hideButton, kWidth - 1420, kHeight - 500, 1300, 390);
  connect(hideButton, &QPushButton::clicked, this, [this] { HideArrayPanel(); });
  frmArryValues_->hide();
}

void FrmMemory::BuildFloatingBox(QWidget* form) {
  // A child of the form and not of the browser: ShowFloatingBox disables the browser, which would
  // disable its children too, and the label in this box must still receive the click that closes
  // it.
  flbBox_ = new QFrame(form);
  flbBox_->setObjectName(QStringLiteral("FLbBox"));
  flbBox_->setFrameShape(QFrame::Box);
  SetBackColor(flbBox_, kLightOrange, QPalette::Window);
  floatValue_ = new QLabel(flbBox_);
  floatValue_->setObjectName(QStringLiteral("FloatValue"));
  floatValue_->setToolTip(QStringLiteral("変数の値：クリックで元に戻る"));
  floatValue_->move(TwipsToPixels(50), 0);
  floatValue_->installEventFilter(this);
  flbBox_->hide();
}

void FrmMemory::Toggle() {
  if (isVisible()) {
    Close();
    inputLine_->setFocus();
  } else {
    Refresh();
  }
}

void FrmMemory::Refresh() {
  // Shown before the request; the lists keep their earlier lines until the callback fills them.
  show();
  raise();
  service_.PeekMemories([this](const MemorySnapshot& snapshot) { ShowSnapshot(snapshot, true); });
}

void FrmMemory::RefreshIfOpen() {
  if (isVisible()) Refresh();
}

// While a program runs and the browser is open, its lists follow the memories.
void FrmMemory::Watch() {
  if (!isVisible()) return;
  service_.PeekMemories([this](const MemorySnapshot& snapshot) {
    // Tested again in the callback, because the browser may have been closed since the request.
    if (isVisible()) ShowSnapshot(snapshot, false);
  });
}

void FrmMemory::ShowSnapshot(const MemorySnapshot& snapshot, bool selectFirst) {
  // Read before clear() below resets the page box. With no page selected SelectedPage() is -1,
  // which max turns into 0.
  const int selected = selectFirst ? 0 : std::max(SelectedPage(), 0);
  snapshot_ = snapshot;
  FillMemoryList(kGlobalPage, 1);
  comboSelectPage_->clear();
  for (const Text& name : snapshot_.pageNames) comboSelectPage_->addItem(ToQString(name));
  if (comboSelectPage_->count() > 0) {
    // When fewer pages remain, the selection falls back to the last: page 4 with three pages left
    // gives min(4, 2) = 2.
    comboSelectPage_->setCurrentIndex(std::min(selected, comboSelectPage_->count() - 1));
    // setCurrentIndex does not emit activated, the signal connected to SelectPage, so the page
    // list has to be filled by a direct call.
    SelectPage(comboSelectPage_->currentIndex());
  } else {
    // Without pages SelectPage is not called, and the lines of the previous snapshot would
    // otherwise stay.
    memoList_[0]->clear();
  }
  UpdateCounts();
  if (selectFirst) memoList_[0]->setFocus();
}

void FrmMemory::SelectPage(int index) {
  FillMemoryList(index, 0);
  UpdateCounts();
}

void FrmMemory::FillMemoryList(int page, int list) {
  QListWidget* memoList = memoList_[static_cast<std::size_t>(list)];
  // The row is remembered by its position, not by the text on it, so after a refill the selection
  // may stand on another variable.
  const int row = memoList->currentRow();
  memoList->clear();
  const MemoryListing& listing = snapshot_.Listing(page);
  // These texts belong to the page frame. A negative page, or a listing without frame texts,
  // leaves the present title and tooltip in place.
  if (page >= 0 && listing.hasFrameTexts) {
    mFrame_[0]->setTitle(ToQString(listing.frameCaption));
    mFrame_[0]->setToolTip(ToQString(listing.frameToolTip));
  }
  memoList->addItems(ToQStrings(listing.lines));
  // Row 5 in a list that shrank to 3 lines becomes 2, and -1 (nothing selected) becomes 0; an
  // empty list is left without a current row, as clamp needs an upper bound not below the lower.
  if (memoList->count() > 0) memoList->setCurrentRow(std::clamp(row, 0, memoList->count() - 1));
}

void FrmMemory::UpdateCounts() {
  for (std::size_t k = 0; k < 2; ++k) counts_[k]->setText(QString::number(memoList_[k]->count()));
}

void FrmMemory::SetErasing(bool allowed) {
  // The flag is needed besides the disabled buttons, since Ctrl+double-click erases without any
  // button.
  erasing_ = allowed;
  for (QPushButton* button : clearButtons_) button->setEnabled(allowed);
}

int FrmMemory::SelectedPage() const { return comboSelectPage_->currentIndex(); }

int FrmMemory::PageOfList(int list) const { return list == 0 ? SelectedPage() : kGlobalPage; }

void FrmMemory::MemoryListDoubleClicked(int list, bool ctrlAlone) {
  QListWidget* memoList = memoList_[static_cast<std::size_t>(list)];
  const int row = memoList->currentRow();
  const int page = PageOfList(list);
  // The page box gives -1 when no page is selected. Only list 0 is tested for this, because list 1
  // takes its page from kGlobalPage.
  if (memoList->count() == 0 || row < 0 || (list == 0 && page < 0)) return;
  if (ctrlAlone) {
    if (!erasing_) return;
    // The memory is named by its page and its position in the list, so the rows shown must keep
    // the order of the snapshot's lines. Refresh then asks for a new snapshot and selects the
    // first page.
    service_.EraseMemory(page, row);
    Refresh();
    return;
  }
  // Copied before the request, because the list may be refilled by the time the detail comes. A
  // detail that is neither Array nor Scalar shows nothing.
  const QString line = memoList->item(row)->text();
  service_.PeekMemoryDetail(page, row, ToText(comboSelectPage_->currentText()),
                            [this, list, line](const MemoryDetail& detail) {
                              if (detail.kind == MemoryDetail::Kind::Array) {
                                ShowArray(list, ToQString(detail.caption),
                                          ToQStrings(detail.elements));
                              } else if (detail.kind == MemoryDetail::Kind::Scalar) {
                                ShowFloatingBox(list, line);
                              }
                            });
}

void FrmMemory::ShowArray(int list, const QString& caption, const QStringList& elements) {
  frmArryValues_->setTitle(caption);
  arryList_->clear();
  arryList_->addItems(elements);
  // The elements take the colour of the list they came from, which tells page variables from
  // global ones.
  SetBackColor(arryList_,
               memoList_[static_cast<std::size_t>(list)]->palette().color(QPalette::Base),
               QPalette::Base);
  // The frame stays disabled until HideArrayPanel or Close enables it again.
  calcuFrame_->setEnabled(false);
  frmArryValues_->show();
  frmArryValues_->raise();
  arryList_->setFocus();
}

// The full line over the clicked row, when the list is too narrow for it.
void FrmMemory::ShowFloatingBox(int list, const QString& line) {
  const auto k = static_cast<std::size_t>(list);
  QListWidget* memoList = memoList_[k];
  floatValue_->setText(line);
  floatValue_->adjustSize();
  // In a list 200 pixels wide the limit is 170: a text of 160 gets no box, one of 180 does.
  if (0.85 * memoList->width() > floatValue_->width()) return;
  const int lineHeight = static_cast<int>(std::lround(memoList->height() / double(kVisibleLines)));
  // Integer division snaps the press to the top of its line: in a list 240 high a line is 240 / 12
  // = 20, and a press at 50 gives 20 * 2 = 40. A height that rounds to 0 would divide by zero,
  // hence the test.
  const int rowTop = lineHeight > 0 ? lineHeight * (pressY_[k] / lineHeight) : 0;
  const QWidget* frame = mFrame_[k];
  // The box is placed in the form's coordinates, so the offsets of browser, frame and list are
  // added up; each is relative to its own parent.
  const int top = y() + frame->y() + memoList->y() + rowTop;
  int left = x() + frame->x() + memoList->x();
  const int width = floatValue_->width() + TwipsToPixels(100);
  const int right = x() + this->width();
  // Keeps the box inside the browser's right edge: with that edge at 500, a box 300 wide starting
  // at 260 would end at 560 and is moved to 200.
  if (left + width > right) left = right - width;
  flbBox_->setGeometry(left, top, width, std::max(TwipsToPixels(225), floatValue_->height()));
  flbBox_->show();
  flbBox_->raise();
  setEnabled(false);
}

void FrmMemory::HideArrayPanel() {
  frmArryValues_->hide();
  calcuFrame_->setEnabled(true);
}

void FrmMemory::HideFloatingBox() {
  flbBox_->hide();
  setEnabled(true);
}

// Closing also takes down the array panel and the floating box, so the browser opens again
// with its lists and the input area usable.
void FrmMemory::Close() {
  HideFloatingBox();
  frmArryValues_->hide();
  hide();
  calcuFrame_->setEnabled(true);
}

void FrmMemory::ClearPageList() {
  // Only the list and its label are emptied; snapshot_ keeps its lines until the next
  // ShowSnapshot.
  memoList_[0]->clear();
  counts_[0]->setText(QStringLiteral("0"));
}

void FrmMemory::ClearGlobalList() {
  memoList_[1]->clear();
  counts_[1]->setText(QStringLiteral("0"));
}

void FrmMemory::ClearPage() {
  if (!erasing_) return;
  service_.ClearPageMemories(SelectedPage());
  ClearPageList();
}

void FrmMemory::ClearGlobal() {
  if (!erasing_) return;
  service_.ClearGlobalMemories();
  ClearGlobalList();
}

// ClearAllMemories empties both lists through what the run shows.
void FrmMemory::ClearAll() {
  if (erasing_) service_.ClearAllMemories();
}

bool FrmMemory::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  for (std::size_t k = 0; k < 2; ++k) {
    if (watched != memoList_[k]->viewport()) continue;
    if (type == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      pressY_[k] = static_cast<int>(std::lround(mouse->position().y()));
      // An exact comparison, so Ctrl+Shift does not count as Ctrl alone and cannot erase.
      ctrlAlone_[k] = mouse->modifiers() == Qt::ControlModifier;
    } else if (type == QEvent::MouseButtonDblClick) {
      // Qt sends a press before the double-click, so the modifiers stored above belong to this
      // gesture.
      MemoryListDoubleClicked(static_cast<int>(k), ctrlAlone_[k]);
      // Consumed here, so the list does not process the double-click as well.
      return true;
    }
  }
  if (watched == arryList_->viewport() && type == QEvent::MouseButtonDblClick) {
    HideArrayPanel();
    return true;
  }
  if (watched == floatValue_ && type == QEvent::MouseButtonPress) HideFloatingBox();
  return QGroupBox::eventFilter(watched, event);
}

}  // namespace bromwich
