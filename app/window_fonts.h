// The windows' fonts: MS Sans Serif where it is installed, else the desktop's sans-serif face at
// the same point size.
#pragma once

#include <QFont>

namespace olvin {

// The form's own font, 8 points regular.
QFont FormFont();
// The text boxes' font, 10 points bold.
QFont BoxFont();

}  // namespace olvin
