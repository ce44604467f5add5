#include <QApplication>
#include <cstdio>
#include <new>

#include "transform/tolvek_form.h"

int main(int argc, char** argv) {
  try {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bromwich"));
    bromwich::TolvekForm window;
    window.show();
    return QApplication::exec();
  } catch (const std::bad_alloc&) {
    std::fputs("bromwich: out of memory\n", stderr);
    return 1;
  }
}
