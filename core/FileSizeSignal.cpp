/*
 * Sets SIGXFSZ to be ignored throughout the process.
 */
#include "core/FileSizeSignal.h"

#include <csignal>

namespace dw {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace dw
