#include <QMessageBox>
#include <exception>

#include "app/ui/Application.h"
#include "app/ui/Picmunit1.h"
#include "app/ui/WindowFont.h"
#include "core/PictureMemory.h"
#include "shell/ui/QtPrompter.h"

int main(int argc, char* argv[]) {
  dw::KeepPictureMemory();
  dw::Application app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Dotwright"));
  QApplication::setApplicationDisplayName(QStringLiteral("Dotwright"));
  // Errors inside the event loop reach the window's unexpected-error box;
  // one escaping the making of the window is shown here.
  try {
    dw::UseJapaneseFont();
    dw::QtPrompter prompter;
    dw::TForm1 window(prompter);
    window.show();
    app.Run();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                          QString::fromLocal8Bit(error.what()));
  } catch (...) {
    QMessageBox::critical(nullptr, QApplication::applicationDisplayName(),
                          QStringLiteral("Unknown error"));
  }
  return 0;
}
