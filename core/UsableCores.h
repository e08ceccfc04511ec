#pragma once

namespace dw {

// The cores this process may run on (its CPU affinity, which taskset and
// container limits narrow); at least one.
int UsableCores();

}  // namespace dw
