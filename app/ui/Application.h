#pragma once

#include <QApplication>
#include <functional>
#include <utility>

#include "shell/ui/Prompter.h"

namespace dw {

// The application object. Whatever an event handler throws ends here instead
// of in the event loop: the installed handler (the main window's
// AppException) asks the user, and its OK ends the program at once. An
// allocation that failed only becomes a status for the user.
class Application : public QApplication {
  Q_OBJECT

 public:
  // Asked once for each exception; Ok ends the program.
  using ExceptionHandler = std::function<Answer()>;
  // Told of each allocation failure, which does not end the program.
  using MemoryHandler = std::function<void()>;

  // Names the application "Dotwright".
  Application(int& argc, char** argv);

  // The running application, or null when it is of another class.
  static Application* Instance();

  // Installs the handler; a new handler also starts a new run, in which the
  // program has not ended. An empty handler leaves nobody to ask, and an
  // exception then ends the program.
  void SetExceptionHandler(ExceptionHandler handler);
  // Installs the handler of std::bad_alloc; without one, the exception
  // handler is asked as for any other exception.
  void SetMemoryHandler(MemoryHandler handler) { memoryHandler_ = std::move(handler); }

  // True once an unexpected error ended the program: the settings must not
  // be written then.
  bool EndedByError() const { return endedByError_; }

  // Runs the event loop until the program ends; returns at once when an
  // unexpected error ended it before the loop started.
  int Run();

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  void EndByError();

  ExceptionHandler handler_;
  MemoryHandler memoryHandler_;
  bool endedByError_ = false;
  bool running_ = false;
};

}  // namespace dw
