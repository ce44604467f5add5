#include <QApplication>
#include <cstdio>
#include <new>

#include "transform/tolvek_form.h"

namespace {

// Running out of memory in any window action ends the program with a message and exit 1,
// instead of an exception through the event loop.
class Application : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
      std::fputs("bromwich: out of memory\n", stderr);
      QCoreApplication::exit(1);
      return false;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  try {
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Bromwich"));
    bromwich::TolvekForm window;
    window.show();
    return QApplication::exec();
  } catch (const std::bad_alloc&) {
    std::fputs("bromwich: out of memory\n", stderr);
    return 1;
  }
}
