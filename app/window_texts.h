// The fixed texts of the two windows.
#pragma once

#include <QString>

namespace olvin {

// The output pane's text when the main window opens.
QString WelcomeText();
// The help window's text.
QString HelpText();

}  // namespace olvin
