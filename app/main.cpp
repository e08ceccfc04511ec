#include "app/ui/Application.h"
#include "app/ui/Picmunit1.h"
#include "app/ui/WindowFont.h"

int main(int argc, char* argv[]) {
  dw::Application app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Dotwright"));
  dw::UseJapaneseFont();
  dw::TForm1 window;
  window.show();
  return app.Run();
}
