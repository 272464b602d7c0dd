// Where the main window first opens: in the middle of the desktop spanned by all screens.
#pragma once

#include <QPoint>
#include <QRect>

namespace olvin {

// The top-left corner of the window's 794 x 586 outer frame centred on desktop; a frame larger
// than the desktop starts at the desktop's edge.
QPoint DesktopCentreTopLeft(const QRect& desktop);

}  // namespace olvin
