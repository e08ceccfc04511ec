/*
 * Gathers the frame-range dialog's texts with one ReadCatalogText call per field, and each call
 * opens and decodes the catalog again, so the nine fields cost nine reads.
 */
#include "shell/FrameRangeTexts.h"

#include "shell/Getmes.h"

namespace dw {

FrameRangeTexts ReadFrameRangeTexts(const std::filesystem::path& catalog) {
  const auto caption = [&](const char* key) {
    return ReadCatalogText(catalog, "Caption", key, "");
  };
  const auto hint = [&](const char* key) { return ReadCatalogText(catalog, "Hint", key, ""); };
  // Designated initializers have to keep the order in which FrameRangeTexts declares its members.
  return FrameRangeTexts{
      .title = caption("FormFTitle"),
      .allCaption = caption("FormFBtn1"),
      .rangeCaption = caption("FormFBtn2"),
      .cancelCaption = caption("FormFBtn3"),
      .startLabel = caption("StFrame"),
      .endLabel = caption("EdFrame"),
      .allHint = hint("abbInsFontALL"),
      .rangeHint = hint("abbInsFontS"),
      .cancelHint = hint("abbInsFontC"),
  };
}

}  // namespace dw
