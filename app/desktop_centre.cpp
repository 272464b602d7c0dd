/*
 * Halves the space left around the frame: a 1920 x 1080 desktop gives the offset (563, 247).
 */
#include "app/desktop_centre.h"

#include <algorithm>

namespace olvin {

namespace {

constexpr int OuterWidth = 794;
constexpr int OuterHeight = 586;

}  // namespace

QPoint DesktopCentreTopLeft(const QRect& desktop) {
  const int left = std::max(0, (desktop.width() - OuterWidth) / 2);
  const int top = std::max(0, (desktop.height() - OuterHeight) / 2);
  // A desktop's corner can have negative coordinates.
  return desktop.topLeft() + QPoint(left, top);
}

}  // namespace olvin
