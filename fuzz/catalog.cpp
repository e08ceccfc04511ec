#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/CatalogKeys.h"
#include "shell/CatalogTexts.h"
#include "shell/ErrorText.h"
#include "shell/Getmes.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Decoding must always give valid UTF-8, which decodes to itself again.
void CheckDecodedText(std::string_view bytes) {
  const std::string text = dw::DecodeCatalogText(bytes);
  if (dw::DecodeCatalogText(std::string(kByteOrderMark) + text) != text) __builtin_trap();
}

void CheckList(const std::vector<std::string>& items) {
  if (items.size() > static_cast<std::size_t>(dw::MessageCatalog::kMaxItems)) __builtin_trap();
}

}  // namespace

// The bytes are read as a catalog file, and everything the window takes
// from a catalog is read from it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckDecodedText(bytes);

  const dw::MessageCatalog catalog(bytes);
  const dw::CatalogTexts texts = dw::ReadCatalogTexts(catalog);
  for (int status : {-1, 0, 5, 13, 14}) dw::StatusErrorText(texts.ErrorTexts, status);
  dw::UnexpectedErrorText(texts.ErrorTexts);

  const dw::CatalogLists lists = dw::ReadCatalogLists(catalog);
  for (const auto* list : {&lists.Effect, &lists.Dithering, &lists.Animation, &lists.FontColor,
                           &lists.FontEffect, &lists.FontBGColor, &lists.Scale}) {
    CheckList(*list);
  }
  for (std::string_view key : dw::kMainWindowCaptionKeys) catalog.Caption(key);
  for (std::string_view key : dw::kMainWindowHintKeys) catalog.Hint(key);
  for (const dw::ButtonCaptionKey& button : dw::kButtonCaptionKeys) {
    catalog.Text("Buttons", button.key);
  }
  return 0;
}
