#include "app/ui/ProgramWindow.h"

#include <exception>
#include <string>

namespace dw {
namespace {

int StartUpFailed(Prompter& prompter, const std::string& message, std::FILE* errors) {
  std::fprintf(errors, "dotwright: %s\n", message.c_str());
  std::fflush(errors);
  prompter.ShowStartUpError(message);
  return kProgramFailed;
}

}  // namespace

int RunProgramWindow(Application& app, Prompter& prompter,
                     const std::function<std::unique_ptr<QWidget>()>& open, std::FILE* errors) {
  int status = 0;
  // Errors inside the event loop reach the unexpected-error box; one
  // escaping the making of the window is reported here.
  try {
    const std::unique_ptr<QWidget> window = open();
    status = app.Run();
  } catch (const std::exception& error) {
    return StartUpFailed(prompter, error.what(), errors);
  } catch (...) {
    return StartUpFailed(prompter, "Unknown error", errors);
  }
  if (app.EndedByError()) {
    std::fputs("dotwright: an unexpected error ended the program\n", errors);
    return kProgramFailed;
  }
  return status;
}

}  // namespace dw
