#include <QApplication>

#include "app/ui/Picmunit1.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Dotwright"));
  dw::TForm1 window;
  window.show();
  return QApplication::exec();
}
