#pragma once

namespace dw {

// The main window as the panel page sees it.
class PanelPageHost {
 public:
  // Opens the web page of panel pictures that the settings name.
  virtual void OpenPanelWebPage() = 0;

 protected:
  ~PanelPageHost() = default;
};

}  // namespace dw
