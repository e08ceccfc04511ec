#pragma once

#include <string_view>

namespace dw {

// Statuses of the still picture readers (BMP, JPEG, PNG); 0 is success.
enum PictureStatus : int {
  kPictureOk = 0,
  kPictureUnreadable = 1,    // the file cannot be opened or read
  kPictureNotThisKind = 2,   // the data does not start with the reader's signature
  kPictureTooLarge = 3,      // a file or picture size refused before memory is taken for it
  kPictureDamaged = 4,       // data that is damaged, does not fit together or ends early
  kPictureUnsupported = 5,   // a BMP header, depth or compression, or samples, not decoded here
  kPictureTooManyScans = 6,  // a JPEG of more than kMaxJpegScans scans
  kPictureNoDecoder = 7,     // the decoding library could not be set up
  kPictureUnknownKind = 8,   // a file name whose extension no still reader takes
};

// The cause behind a still picture reader status, in plain English words.
std::string_view PictureStatusText(int status);

}  // namespace dw
