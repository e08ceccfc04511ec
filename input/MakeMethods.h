#pragma once

#include <span>
#include <string_view>

namespace dw {

// The ways a generation goes from the start area to the end area; kNone makes
// no intermediate frames.
enum class MakeMethod { kMovement, kDissolve, kWipeDown, kWipeRight, kNone };

struct MakeChoice {
  MakeMethod method = MakeMethod::kMovement;
  bool thereAndBack = false;

  friend bool operator==(const MakeChoice&, const MakeChoice&) = default;
};

// A method with intermediate frames as the command line names it.
struct MakeMethodName {
  MakeMethod method;
  std::string_view name;
};

// The methods with intermediate frames; the first is the default.
std::span<const MakeMethodName> MakeMethodNames();

// Every item of the creation list, in its order: each method one way, then
// there and back.
std::span<const MakeChoice> MakeChoices();

// Item m of the creation list. An item past the list's makes no intermediate
// frames (kNone), an odd one there and back, as the list's own alternate.
// Below 0 no item is chosen: kNone, one way.
MakeChoice MakeChoiceForItem(int m);

}  // namespace dw
