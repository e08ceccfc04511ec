#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace dw {

// libjpeg reports fatal errors through error_exit, which must not return:
// it jumps back to `jump`, set by the call that began the operation.
// Nothing goes to stderr. Data that ends before the picture does is only a
// warning to libjpeg (it makes up the rest); it is noted in `cutShort`.
struct JpegErrors {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  bool cutShort = false;

  // Makes `cinfo` report through this manager.
  void Install(jpeg_common_struct& cinfo);
  static JpegErrors& Of(j_common_ptr cinfo) { return *reinterpret_cast<JpegErrors*>(cinfo->err); }
};

}  // namespace dw
