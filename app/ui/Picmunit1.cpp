#include "app/ui/Picmunit1.h"

namespace dw {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Dotwright"));
  setFixedSize(720, 571);
}

}  // namespace dw
