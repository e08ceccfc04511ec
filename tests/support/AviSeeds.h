#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/AviFixture.h"

namespace dw::test {

// The AVI reader's fuzz seeds: one file for each way of finding frames, by
// the file name it is kept under in fuzz/corpus/avi_file/.
std::vector<std::pair<std::string, AviLayout>> AviSeeds();

}  // namespace dw::test
