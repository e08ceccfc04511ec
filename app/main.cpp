#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ui/Application.h"
#include "app/ui/Picmunit1.h"
#include "app/ui/WindowFont.h"
#include "core/FileSizeSignal.h"
#include "core/PictureMemory.h"
#include "shell/ui/QtPrompter.h"

namespace {

std::vector<std::string> Arguments(int argc, char* argv[]) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace

int main(int argc, char* argv[]) {
  // Help and version are answered before the application opens a display.
  const dw::ProgramArguments early = dw::ParseProgramArguments(Arguments(argc, argv));
  if (early.action == dw::kProgramPrintHelp) {
    std::fputs(dw::ProgramHelpText().c_str(), stdout);
    return 0;
  }
  if (early.action == dw::kProgramPrintVersion) {
    std::fputs(dw::ProgramVersionText().c_str(), stdout);
    return 0;
  }

  dw::KeepPictureMemory();
  dw::IgnoreFileSizeSignal();
  dw::Application app(argc, argv);
  // Lets the desktop match the window to the menu entry and its icon.
  QApplication::setDesktopFileName(QStringLiteral("dotwright"));
  // The application has taken Qt's own options out of argv by now.
  const dw::ProgramArguments arguments = dw::ParseProgramArguments(Arguments(argc, argv));
  if (arguments.action == dw::kProgramWrongArgument) {
    std::fprintf(stderr, "dotwright: unknown option '%s'\n%s", arguments.wrong.c_str(),
                 dw::ProgramHelpText().c_str());
    return 2;
  }
  // Errors inside the event loop reach the window's unexpected-error box;
  // one escaping the making of the window is shown here.
  try {
    dw::UseJapaneseFont();
    dw::QtPrompter prompter;
    dw::TForm1 window(prompter);
    window.show();
    // Opened from inside the loop, where an error reaches that box too.
    if (!arguments.files.empty()) {
      QTimer::singleShot(0, &window, [&window, &arguments] { window.OpenFiles(arguments.files); });
    }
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
