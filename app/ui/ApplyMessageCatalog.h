#pragma once

#include <QWidget>

#include "shell/CatalogTexts.h"
#include "shell/Getmes.h"

namespace dw {

// Puts the catalog's texts on the main window's controls, found by their
// object names, and returns the texts the window keeps. Every key is applied
// even when it is missing or empty, so such a control ends without text; the
// lists are appended to, never cleared.
CatalogTexts ApplyMessageCatalog(QWidget& window, const MessageCatalog& catalog);

}  // namespace dw
