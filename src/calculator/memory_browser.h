#pragma once
// The memory browser FrmMemory: the variables of one program page and the Global variables,
// the array panel, the floating box for a long scalar line, erasing one memory or whole sets.
// It shows snapshots that the run service takes of the session (after each request and, while a
// program runs, a few times a second); every text comes from calculator/core/memory_rows.h.

#include <QGroupBox>
#include <QTimer>
#include <array>
#include <vector>

#include "calculator/core/memory_snapshot.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace bromwich {

class RunService;

class FrmMemory : public QGroupBox {
  Q_OBJECT

 public:
  // form: the window's client area (the browser and its floating box are placed on it);
  // calcuFrame is disabled while the array panel is open; inputLine gets the focus on close.
  FrmMemory(QWidget* form, RunService& service, QWidget* calcuFrame, QWidget* inputLine);

  // "Mem" and "変数一覧表示": close when open (the input line gets the focus), else refresh.
  void Toggle();
  // CommandReShowMemorys: shown, with a new snapshot (its first page selected) once it comes.
  void Refresh();
  void RefreshIfOpen();
  // ComboSelectPage Click.
  void SelectPage(int index);
  // ButtonEndMemory.
  void Close();
  // Double-click on MemoList(list); ctrlAlone: Ctrl alone was held at the mouse press.
  void MemoryListDoubleClicked(int list, bool ctrlAlone);
  // Whether the Clear All buttons and Ctrl+double-click erase: not while a program runs, whose
  // analysed tables and memories they would take away under it.
  void SetErasing(bool allowed);

  // MemoList(0) with MemorysLb, MemoList(1) with MemorysLbG: emptied, counts 0.
  void ClearPageList();
  void ClearGlobalList();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPageFrame(int list, const QString& caption, const QString& toolTip, QColor color);
  void BuildButtons();
  void BuildArrayPanel();
  void BuildFloatingBox(QWidget* form);
  // The snapshot's lines of the page into MemoList(list).
  void FillMemoryList(int page, int list);
  // A new snapshot: the page selected before stays selected unless selectFirst.
  void ShowSnapshot(const MemorySnapshot& snapshot, bool selectFirst);
  void Watch();
  void UpdateCounts();
  int SelectedPage() const;
  int PageOfList(int list) const;
  void ShowArray(int list, const QString& caption, const QStringList& elements);
  void ShowFloatingBox(int list, const QString& line);
  void HideArrayPanel();
  void HideFloatingBox();
  void ClearPage();
  void ClearGlobal();
  void ClearAll();

  RunService& service_;
  MemorySnapshot snapshot_;
  QTimer watch_;  // new snapshots while a program runs
  QWidget* calcuFrame_;
  QWidget* inputLine_;
  QComboBox* comboSelectPage_ = nullptr;
  std::array<QGroupBox*, 2> mFrame_{};
  std::array<QListWidget*, 2> memoList_{};
  std::array<QLabel*, 2> counts_{};  // MemorysLb, MemorysLbG
  std::vector<QPushButton*> clearButtons_;
  bool erasing_ = true;
  std::array<int, 2> pressY_{};      // the MouseDown Y on each list
  std::array<bool, 2> ctrlAlone_{};  // Ctrl alone at that MouseDown
  QGroupBox* frmArryValues_ = nullptr;
  QListWidget* arryList_ = nullptr;
  QFrame* flbBox_ = nullptr;
  QLabel* floatValue_ = nullptr;
};

}  // namespace bromwich
