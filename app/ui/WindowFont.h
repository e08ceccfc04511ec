#pragma once

namespace dw {

// Gives the application a font that shows the window's Japanese texts:
// Noto Sans CJK JP when it is installed, else the first family with
// Japanese glyphs; the platform's font when there is none.
void UseJapaneseFont();

}  // namespace dw
