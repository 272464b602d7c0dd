// Menu items that a screen reader describes as well as names. The toolkit's own menu items give
// a name (the caption) and no description, so an item given one here is read through an
// interface of its own, which behaves as the toolkit's in every other way: its place in the menu,
// its state, its rectangle and its one action (choose it, or open its menu).
#pragma once

#include <QAction>
#include <QString>

namespace olvin {

// The description that a screen reader gives after the item's caption.
void DescribeMenuItem(QAction* item, const QString& description);

}  // namespace olvin
