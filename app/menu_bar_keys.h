// F10 reaches the menu bar as Alt does: pressed once it highlights the first item of the menu bar
// without opening it, so that the arrows move, Enter chooses and Escape goes back to where the
// keyboard was; pressed again it leaves the menu bar. Alt alone does this in the toolkit already,
// so F10 is passed to the menu bar as that Alt.
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace olvin {

class MenuBarKeys : public QObject {
  Q_OBJECT

 public:
  // Watches the key presses that reach window, the one that holds the menu bar, from any of its
  // widgets.
  explicit MenuBarKeys(QWidget* window);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
};

}  // namespace olvin
