/*
 * Maps an orientation number onto the transpose, mirror and flip switches of one PictureTurn,
 * which Turned then applies; a number that needs no turn skips that call and hands the picture
 * back.
 */
#include "core/engine/Orient.h"

#include "core/engine/Turn.h"

namespace dw {

namespace {

PictureTurn TurnFor(int orientation) {
  switch (orientation) {
    case kOrientationMirror:
      return {.mirror = true};
    case kOrientationHalfTurn:
      return {.mirror = true, .flip = true};
    case kOrientationFlip:
      return {.flip = true};
    case kOrientationTranspose:
      return {.transpose = true};
    case kOrientationQuarterTurn:
      // Clockwise only with the transpose before the mirror; in the other order the same two steps
      // turn anticlockwise.
      return {.transpose = true, .mirror = true};
    case kOrientationTransverse:
      return {.transpose = true, .mirror = true, .flip = true};
    case kOrientationQuarterTurnBack:
      return {.transpose = true, .flip = true};
    default:
      return {};
  }
}

}  // namespace

Raster Orient(Raster picture, int orientation) {
  const PictureTurn turn = TurnFor(orientation);
  if (turn.None()) return picture;
  return Turned(picture, turn);
}

}  // namespace dw
