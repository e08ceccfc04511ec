#include <QTimer>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ui/Application.h"
#include "app/ui/Picmunit1.h"
#include "app/ui/ProgramWindow.h"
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
  dw::QtPrompter prompter;
  return dw::RunProgramWindow(
      app, prompter,
      [&prompter, &arguments]() -> std::unique_ptr<QWidget> {
        dw::UseJapaneseFont();
        auto window = std::make_unique<dw::TForm1>(prompter);
        window->show();
        // Opened from inside the loop, where an error reaches the
        // unexpected-error box too.
        if (!arguments.files.empty()) {
          dw::TForm1* opened = window.get();
          QTimer::singleShot(0, opened, [opened, &arguments] { opened->OpenFiles(arguments.files); });
        }
        return window;
      },
      stderr);
}
