#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/PngFixture.h"

namespace dw::test {

// The PNG reader's fuzz seeds: one file for each way of storing samples, by
// the file name it is kept under in fuzz/corpus/png_reader/.
std::vector<std::pair<std::string, PngLayout>> PngSeeds();

}  // namespace dw::test
