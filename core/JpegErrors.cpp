/*
 * Routes libjpeg's messages into the JpegErrors that Of recovers from the err pointer set by
 * Install.
 */
#include "core/JpegErrors.h"

#include <jerror.h>

namespace dw {

namespace {

[[noreturn]] void ErrorExit(j_common_ptr cinfo) { std::longjmp(JpegErrors::Of(cinfo).jump, 1); }

void EmitMessage(j_common_ptr cinfo, int level) {
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) JpegErrors::Of(cinfo).cutShort = true;
}

}  // namespace

void JpegErrors::Install(jpeg_common_struct& cinfo) {
  // Fills in every handler, so the overrides must come after it.
  jpeg_std_error(&pub);
  pub.error_exit = ErrorExit;
  pub.emit_message = EmitMessage;
  cinfo.err = &pub;
}

}  // namespace dw
