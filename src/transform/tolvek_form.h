#pragma once
// The transform window: the main window of the program.

#include <QMainWindow>

namespace bromwich {

class TolvekForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TolvekForm(QWidget* parent = nullptr);
};

}  // namespace bromwich
