/*
 * Builds both window fonts through one helper, whose style hint steers Qt to a sans-serif face
 * when the family is missing.
 */
#include "app/window_fonts.h"

namespace olvin {

namespace {

QFont SansSerif(int points, QFont::Weight weight) {
  QFont font(QStringLiteral("MS Sans Serif"), points, weight);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace

QFont FormFont() {
  return SansSerif(8, QFont::Normal);
}

QFont BoxFont() {
  return SansSerif(10, QFont::Bold);
}

}  // namespace olvin
