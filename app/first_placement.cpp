#include "app/first_placement.h"

#include <algorithm>

namespace olvin {

namespace {

constexpr QSize OuterSize(794, 586);

// The start of a span of length within [low, low + room), as close to start as that allows.
int Inside(int start, int length, int low, int room) {
  return std::max(low, std::min(start, low + room - length));
}

}  // namespace

QRect FirstFrame(const QRect& desktop, const QRect& available) {
  const QSize size = OuterSize.boundedTo(available.size());
  const int left = desktop.left() + std::max(0, (desktop.width() - size.width()) / 2);
  const int top = desktop.top() + std::max(0, (desktop.height() - size.height()) / 2);
  return {QPoint(Inside(left, size.width(), available.left(), available.width()),
                 Inside(top, size.height(), available.top(), available.height())),
          size};
}

void PlaceFirst(QWidget& window, const QScreen& screen) {
  const QRect frame = FirstFrame(screen.virtualGeometry(), screen.availableVirtualGeometry());
  window.resize(window.size() - (OuterSize - frame.size()));
  window.move(frame.topLeft());
}

}  // namespace olvin
