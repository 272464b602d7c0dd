// Work that waits until a window is on the screen: run once it has been exposed and drawn the
// first time, so that it does not compete with the window's own start.
#pragma once

#include <functional>

class QWidget;

namespace olvin {

// Calls done once, from the event loop, after window (shown already) is first exposed; at once
// when it is exposed already. Nothing is called when window is destroyed first.
void AfterFirstExposure(QWidget& window, std::function<void()> done);

}  // namespace olvin
