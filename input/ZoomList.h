#pragma once

#include <string>
#include <vector>

namespace dw {

// The item of the zoom list for `zoom`: the items read as numbers (an item
// that is not a number counts as 100); a descending list (first >= last)
// stops at the first item <= zoom, an ascending one at the first >= zoom;
// none found: the last item. -1 for an empty list.
int SelectZoomItem(const std::vector<std::string>& items, int zoom);

}  // namespace dw
