#pragma once

// Runs a command as a child process, as a user runs it from the shell, and
// measures it from its start to its exit: the wall time and the high-water
// mark of its resident memory (VmHWM, which the kernel reports as ru_maxrss).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

namespace dw::bench {

struct ChildRun {
  bool ok = false;
  double seconds = 0;
  double peakMB = 0;
};

// `argv[0]` is looked up in PATH; the child's standard input and output are
// /dev/null. ok is false when it cannot start or does not exit with 0.
inline ChildRun RunChild(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const auto begin = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return {};
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    execvp(args[0], args.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return {};
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, elapsed.count(),
          static_cast<double>(usage.ru_maxrss) / 1024.0};
}

}  // namespace dw::bench
