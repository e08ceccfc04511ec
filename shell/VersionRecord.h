#pragma once

#include <string_view>

namespace dw {

// The program's version record, compiled in.
struct VersionRecord {
  std::string_view ProductName;
  std::string_view FileVersion;
};

inline constexpr VersionRecord kVersionRecord{"Dotwright", DOTWRIGHT_VERSION};

}  // namespace dw
