#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/BackgroundColorCode.h"
#include "core/ColorLevels.h"
#include "core/CompressionPreview.h"
#include "core/PanelProfile.h"
#include "core/engine/Raster.h"

namespace dw {

// The main window as the panel page sees it.
class PanelPageHost {
 public:
  // The panel and its colours, which a registered definition replaces.
  virtual const PanelProfile& Panel() const = 0;
  virtual const ColorLevels& PanelLevels() const = 0;
  virtual void SetPanel(const PanelProfile& profile, const ColorLevels& levels) = 0;
  // The folder of the panel picture and of panel definition files.
  virtual const std::filesystem::path& PanelFolder() const = 0;
  virtual void SetPanelFolder(const std::filesystem::path& folder) = 0;
  // The open-file dialog for a panel definition file; nothing when cancelled.
  virtual std::optional<std::filesystem::path> ChoosePanelDefinition() = 0;
  // The panel picture decoded as an input picture's first frame is; empty
  // when it does not decode.
  virtual Raster DecodePanelPicture(const std::filesystem::path& file) = 0;
  // What the display area says when there is no panel picture to show.
  virtual std::string MissingPanelText() const = 0;
  // What it says in place of a panel picture of too many pixels.
  virtual std::string LargePanelText() const = 0;

  // The output frames: how many, their colour code, and device frame
  // `index` made the current one (the colour frames keep theirs).
  virtual int OutputFrameCount() const = 0;
  virtual BackgroundColorCode OutputColorCode() const = 0;
  virtual Raster SelectDeviceFrame(int index) = 0;
  virtual CompressionPreviewer& Previewer() = 0;

  // The panel page is the page shown.
  virtual bool PanelPageActive() const = 0;
  virtual void SetControlState(int code) = 0;
  virtual void ShowStatusError(int status) = 0;
  // Opens the web page of panel pictures that the settings name.
  virtual void OpenPanelWebPage() = 0;

 protected:
  ~PanelPageHost() = default;
};

}  // namespace dw
