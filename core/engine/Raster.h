#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/engine/HugePages.h"
#include "core/engine/KeptBlocks.h"

namespace dw {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Leaves bytes a vector grows by unset, for pixels written right after; a
// large picture's block is backed by huge pages and kept for the next one
// when freed (KeptBlocks).
template <typename T>
struct UninitialisedAllocator : std::allocator<T> {
  template <typename U>
  struct rebind {
    using other = UninitialisedAllocator<U>;
  };
  using std::allocator<T>::allocator;
  T* allocate(std::size_t n) {
    if (n > kHugePagesFrom / sizeof(T)) return static_cast<T*>(TakeLargeBlock(n * sizeof(T)));
    return std::allocator<T>::allocate(n);
  }
  void deallocate(T* block, std::size_t n) {
    if (n > kHugePagesFrom / sizeof(T)) {
      FreeLargeBlock(block, n * sizeof(T));
      return;
    }
    std::allocator<T>::deallocate(block, n);
  }
  template <typename U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// One picture: 24-bit RGB (three bytes a pixel, R G B, rows without padding)
// or indexed with 1, 2, 4 or 8 bits (one byte a pixel holding the palette
// index, a palette of 2^bits entries). `bits` is what the engine reports.
class Raster {
 public:
  // Largest picture any operation creates; outside files are checked
  // against these before memory is allocated.
  static constexpr int kMaxSide = 16384;
  static constexpr std::int64_t kMaxPixels = 100'000'000;

  Raster() = default;

  // A blank picture: black for 24 bits, index 0 for indexed ones (whose
  // palette starts as evenly spaced greys). Sizes outside 1..kMaxSide or
  // above kMaxPixels give an empty picture.
  Raster(int width, int height, int bits);

  // As above, but the pixels are left unset: for a decoder that writes
  // every one of them next, so a large picture is not written twice.
  static Raster Unset(int width, int height, int bits);

  static bool SizeAllowed(std::int64_t width, std::int64_t height);

  bool Empty() const { return width_ == 0 || height_ == 0; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Bits() const { return bits_; }
  bool Indexed() const { return bits_ != 24; }
  int BytesPerPixel() const { return Indexed() ? 1 : 3; }

  const std::vector<Rgb>& Palette() const { return palette_; }
  std::vector<Rgb>& Palette() { return palette_; }

  std::uint8_t* Row(int y) { return pixels_.data() + Offset(0, y); }
  const std::uint8_t* Row(int y) const { return pixels_.data() + Offset(0, y); }
  std::uint8_t* Data() { return pixels_.data(); }
  const std::uint8_t* Data() const { return pixels_.data(); }
  std::size_t DataSize() const { return pixels_.size(); }

  // Colour of a pixel, through the palette for indexed pictures.
  Rgb At(int x, int y) const;
  // Sets a pixel of a 24-bit picture.
  void Set(int x, int y, Rgb c);
  void SetIndex(int x, int y, std::uint8_t index) { pixels_[Offset(x, y)] = index; }
  std::uint8_t IndexAt(int x, int y) const { return pixels_[Offset(x, y)]; }

  // Fills a 24-bit picture with the colour; an indexed one with index 0.
  void Fill(Rgb c);

  friend bool operator==(const Raster&, const Raster&) = default;

 private:
  std::size_t Offset(int x, int y) const {
    return (static_cast<std::size_t>(y) * width_ + x) * BytesPerPixel();
  }

  int width_ = 0;
  int height_ = 0;
  int bits_ = 24;
  std::vector<Rgb> palette_;
  std::vector<std::uint8_t, UninitialisedAllocator<std::uint8_t>> pixels_;
};

// The evenly spaced greys i * 255 / (2^bits - 1) of an indexed picture.
std::vector<Rgb> GreyPalette(int bits);

}  // namespace dw
