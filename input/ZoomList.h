#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dw {

// The item of the zoom list for `zoom`: the items read as numbers (an item
// that is not a number counts as 100); a descending list (first >= last)
// stops at the first item <= zoom, an ascending one at the first >= zoom;
// none found: the last item. -1 for an empty list.
int SelectZoomItem(const std::vector<std::string>& items, int zoom);

// The window's zoom list is a fit item followed by the catalog's steps.
inline constexpr int kFitItem = 0;

// The largest step of the list, read as SelectZoomItem reads them; 100 for
// no steps.
int LargestZoom(const std::vector<std::string>& steps);

// The largest whole zoom in percent, from 1 to `largest`, at which a
// width x height picture shows whole in a view of viewWidth x viewHeight
// pixels; 100 (at most `largest`) for a picture or view without pixels.
int FitZoom(int width, int height, int viewWidth, int viewHeight, int largest);

// How a source is shown: at `zoom`, or at the fit zoom of its frame, which
// `zoom` then holds as last worked out.
struct SourceZoom {
  int zoom = 100;
  bool fit = false;
};

// What decides the zoom of a file as it is added: the zoom list's zoom and
// whether it shows the fit item, the view's inner size and the list's
// largest step. A view of 0 x 0 pixels always gives the list's zoom.
struct AddedZoom {
  int listZoom = 100;
  bool listFit = false;
  int viewWidth = 0;
  int viewHeight = 0;
  int largest = 100;
};

// A file whose first frame, width x height, does not show whole at 100 %
// is fitted; others take the list's zoom, 100 while the list shows fit.
SourceZoom ZoomOfAddedFile(const AddedZoom& rule, int width, int height);

// The item of the whole list (fit item first, then `steps`) for `zoom`:
// the fit item when `zoom` is `fitZoom`, the zoom at which the picture in
// question fits, else the step SelectZoomItem picks. The fit item for no
// steps.
int ZoomListItem(const std::vector<std::string>& steps, int zoom, int fitZoom);

// One wheel step from `zoom`: the item of the whole list of the next larger
// zoom (`in`) or the next smaller one among the steps and `fitZoom`, a step
// before the fit item where both are equal; none past either end.
std::optional<int> WheelZoomItem(const std::vector<std::string>& steps, int zoom, int fitZoom,
                                 bool in);

}  // namespace dw
