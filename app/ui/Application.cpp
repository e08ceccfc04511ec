#include "app/ui/Application.h"

#include <new>
#include <utility>

namespace dw {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // Only the name: Qt adds a display name set apart from it to every window
  // title, and the title bar is to show the Caption setting alone.
  setApplicationName(QStringLiteral("Dotwright"));
}

Application* Application::Instance() {
  return qobject_cast<Application*>(QCoreApplication::instance());
}

void Application::SetExceptionHandler(ExceptionHandler handler) {
  handler_ = std::move(handler);
  endedByError_ = false;
}

int Application::Run() {
  if (endedByError_) return 0;
  running_ = true;
  const int result = exec();
  running_ = false;
  return result;
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    if (memoryHandler_) {
      memoryHandler_();
      return false;
    }
    if (!handler_ || handler_() == Answer::Ok) EndByError();
    return false;
  } catch (...) {
    // The error's own message is never shown; the handler shows the
    // catalog's texts.
    if (!handler_ || handler_() == Answer::Ok) EndByError();
    return false;
  }
}

void Application::EndByError() {
  endedByError_ = true;
  // Ending a loop that Run did not start would leave Qt refusing every later
  // event loop of the process, so outside Run only the flag is set.
  if (running_) exit(0);
}

}  // namespace dw
