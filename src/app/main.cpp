#include <QApplication>

#include "transform/tolvek_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Bromwich"));
  bromwich::TolvekForm window;
  window.show();
  return QApplication::exec();
}
