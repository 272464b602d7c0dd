// Where the main window first opens and how large: its 794 x 586 outer frame in the middle of the
// desktop spanned by all screens, as long as the screens' available area (the desktop less its
// panels) can hold it. Where it cannot, at a large scale or on a small screen, the frame shrinks
// to that area; and a frame that would reach under a panel or past the desktop's edge moves
// inside the area, so that the whole window, the input box at its bottom included, is on screen.
#pragma once

#include <QRect>
#include <QScreen>
#include <QSize>
#include <QWidget>

namespace olvin {

// The outer frame the window opens with. Centred as left = (desktop width - frame width) / 2 and
// top likewise, each raised to the desktop's edge when negative.
QRect FirstFrame(const QRect& desktop, const QRect& available);

// Sizes and moves the main window, not yet shown, to its first frame on screen's desktop: the
// window's own size shrinks by as much as the frame did.
void PlaceFirst(QWidget& window, const QScreen& screen);

}  // namespace olvin
