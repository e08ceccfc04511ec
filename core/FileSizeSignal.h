#pragma once

namespace dw {

// Makes a write past the file-size limit fail (EFBIG) instead of ending the
// program with the signal: the writers then report it and remove their
// temporary files. Called once at the start of a program.
void IgnoreFileSizeSignal();

}  // namespace dw
