#pragma once

#include <string>

namespace dw {

// The open dialog's filter for input files, in the "caption(*.a,*.b)|*.a;*.b|..." form: the
// program's own kinds under `all`, their stills under `stills`, their videos under `videos`,
// then any file, which the engine's loader may read (other video containers, GIF, TIFF, ...).
std::string InputDialogFilter(const std::string& all, const std::string& stills,
                              const std::string& videos);

}  // namespace dw
