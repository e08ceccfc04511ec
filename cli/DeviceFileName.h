#pragma once

#include <filesystem>

namespace dw::cli {

// Takes `out` as the name of the device file a command writes and sets
// `kind` to CustumFileControl's kind of it. Returns 0, or the status of the
// refusal once reported: a name that is no .qml or .qma name, or one the
// device files would take only cut (a name before its extension longer than
// they take), since the file written would be another than the one named.
int CheckOutputName(const std::filesystem::path& out, int& kind);

}  // namespace dw::cli
