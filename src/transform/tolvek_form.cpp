#include "transform/tolvek_form.h"

namespace bromwich {

TolvekForm::TolvekForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("逆ラプラス変換"));
  resize(800, 600);
}

}  // namespace bromwich
