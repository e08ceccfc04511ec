/*
 * Holds the method names and creation list choices as constant tables, handed out as spans that
 * stay valid throughout.
 */
#include "input/MakeMethods.h"

namespace dw {

namespace {

constexpr MakeMethodName kNames[] = {
    {MakeMethod::kMovement, "move"},
    {MakeMethod::kDissolve, "dissolve"},
    {MakeMethod::kWipeDown, "wipe-down"},
    {MakeMethod::kWipeRight, "wipe-right"},
};

// The position is the item number, so reordering changes what MakeChoiceForItem returns.
constexpr MakeChoice kChoices[] = {
    {MakeMethod::kMovement, false},  {MakeMethod::kMovement, true},  {MakeMethod::kDissolve, false},
    {MakeMethod::kDissolve, true},   {MakeMethod::kWipeDown, false}, {MakeMethod::kWipeDown, true},
    {MakeMethod::kWipeRight, false}, {MakeMethod::kWipeRight, true},
};

}  // namespace

std::span<const MakeMethodName> MakeMethodNames() { return kNames; }

std::span<const MakeChoice> MakeChoices() { return kChoices; }

MakeChoice MakeChoiceForItem(int m) {
  if (m < 0) return {MakeMethod::kNone, false};
  if (m < static_cast<int>(std::size(kChoices))) return kChoices[m];
  // With eight entries, item 8 gives kNone one way and item 9 there and back.
  return {MakeMethod::kNone, m % 2 != 0};
}

}  // namespace dw
