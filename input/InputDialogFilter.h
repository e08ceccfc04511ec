#pragma once

#include <string>

namespace dw {

// The open dialog's filter for input files, in the "caption(*.a,*.b)|*.a;*.b|..." form: every
// kind the program reads under `every` alone (its own and the files FFmpeg's loader usually
// reads, too many to list in the caption), its own kinds under `own`, their stills under `stills`,
// their videos under `videos`, then any file, which FFmpeg's loader may read too.
std::string InputDialogFilter(const std::string& every, const std::string& own,
                              const std::string& stills, const std::string& videos);

}  // namespace dw
