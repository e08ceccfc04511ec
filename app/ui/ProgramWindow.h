#pragma once

#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>

#include "app/ui/Application.h"
#include "shell/ui/Prompter.h"

namespace dw {

// The exit status of a program that an error ended.
inline constexpr int kProgramFailed = 1;

// Makes the program's window with `open`, which also shows it, and runs the
// event loop while the window lives. Returns the loop's status, or
// kProgramFailed when an error ended the program: the message of one that
// escaped `open` goes to `errors` ("dotwright: " first) and into the
// prompter's start-up error box; after an error answered in the
// unexpected-error box, `errors` says that it ended the program.
int RunProgramWindow(Application& app, Prompter& prompter,
                     const std::function<std::unique_ptr<QWidget>()>& open, std::FILE* errors);

}  // namespace dw
