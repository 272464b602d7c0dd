/*
 * Registers a factory with Qt's accessibility layer that takes over menu actions carrying a
 * description property. For such an action the factory finds the menu or menu bar that shows it
 * and wraps both in an interface object. That object answers a screen reader's questions by
 * reading the live action and its owner at each call, so a changed caption or state shows at the
 * next question. Actions without the property are left to the other factories.
 */
#include "app/described_menu_item.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QWindow>

namespace olvin {

namespace {

constexpr const char* DescriptionProperty = "olvinAccessibleDescription";

class DescribedMenuItem final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  DescribedMenuItem(QWidget* owner, QAction* action) : owner_(owner), action_(action) {}

  // Either object may be destroyed while a screen reader still holds this interface. The guarded
  // pointers then turn null, and this is the check to make before the calls that use them
  // unconditionally.
  bool isValid() const override { return action_ && owner_; }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }

  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(owner_.data());
  }
  // An item that opens a menu has that menu as its one child.
  int childCount() const override { return action_->menu() != nullptr ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && action_->menu() != nullptr
               ? QAccessible::queryAccessibleInterface(action_->menu())
               : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child->object() == action_->menu() ? 0 : -1;
  }
  // x and y are screen coordinates, as in rect(); only the item's own menu can be hit.
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* menu = child(0);
    return menu != nullptr && menu->rect().contains(x, y) ? menu : nullptr;
  }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        // The ampersand marks the mnemonic letter and is not part of the spoken name: "&Help"
        // reads as "Help".
        return QString(action_->text()).remove('&');
      case QAccessible::Description:
        return action_->property(DescriptionProperty).toString();
      default:
        return QString();
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::Role role() const override {
    return action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  QAccessible::State state() const override;
  QRect rect() const override;

  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override {
    if (action_->isSeparator()) return {};
    return {action_->menu() != nullptr ? showMenuAction() : pressAction()};
  }
  void doAction(const QString& name) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // The highlighted action stands for the keyboard focus in state(), since an action is no widget
  // and cannot hold the focus itself.
  QAction* ActiveActionOfOwner() const {
    if (const auto* menu = qobject_cast<QMenu*>(owner_)) return menu->activeAction();
    if (const auto* bar = qobject_cast<QMenuBar*>(owner_)) return bar->activeAction();
    return nullptr;
  }

  QPointer<QWidget> owner_;
  QPointer<QAction> action_;
};

QAccessible::State DescribedMenuItem::state() const {
  QAccessible::State state;
  state.invisible = !owner_->isVisible() || !action_->isVisible();
  state.focused = ActiveActionOfOwner() == action_;
  state.hotTracked = owner_->style()->styleHint(QStyle::SH_Menu_MouseTracking, nullptr, owner_);
  // A separator counts as disabled even when its action is enabled.
  state.disabled = action_->isSeparator() || !action_->isEnabled();
  state.checkable = action_->isCheckable();
  state.checked = action_->isChecked();
  return state;
}

QRect DescribedMenuItem::rect() const {
  QRect local;
  if (const auto* menu = qobject_cast<QMenu*>(owner_)) local = menu->actionGeometry(action_);
  if (const auto* bar = qobject_cast<QMenuBar*>(owner_)) local = bar->actionGeometry(action_);
  // Action geometry is relative to the owner: an item at (4, 22) in a menu at screen position
  // (100, 50) is reported at (104, 72).
  return local.translated(owner_->mapToGlobal(QPoint(0, 0)));
}

void DescribedMenuItem::doAction(const QString& name) {
  if (!action_->isEnabled()) return;
  if (name == pressAction()) {
    action_->trigger();
    return;
  }
  if (name != showMenuAction()) return;
  // Opening an item's menu that is open already closes it.
  if (action_->menu() != nullptr && action_->menu()->isVisible()) {
    action_->menu()->hide();
  } else if (auto* menu = qobject_cast<QMenu*>(owner_)) {
    // The menu is opened by making its item the owner's active one, so the highlight and the open
    // menu stay in step.
    menu->setActiveAction(action_);
  } else if (auto* bar = qobject_cast<QMenuBar*>(owner_)) {
    bar->setActiveAction(action_);
  }
}

// The menu or menu bar that shows the item: its first.
QWidget* OwnerOf(QAction* action) {
  for (QObject* object : action->associatedObjects()) {
    if (qobject_cast<QMenu*>(object) != nullptr || qobject_cast<QMenuBar*>(object) != nullptr) {
      return static_cast<QWidget*>(object);
    }
  }
  return nullptr;
}

QAccessibleInterface* DescribedMenuItemFactory(const QString& className, QObject* object) {
  auto* action = qobject_cast<QAction*>(object);
  // Qt asks with each class name up the inheritance chain, so an object of a QAction subclass also
  // arrives here as "QAction".
  if (className != QLatin1String("QAction") || action == nullptr ||
      !action->property(DescriptionProperty).isValid()) {
    return nullptr;
  }
  QWidget* owner = OwnerOf(action);
  return owner != nullptr ? new DescribedMenuItem(owner, action) : nullptr;
}

}  // namespace

void DescribeMenuItem(QAction* item, const QString& description) {
  // The initializer of a local static runs on the first call only, so the factory is installed
  // once however many items are described.
  static const bool installed = [] {
    QAccessible::installFactory(DescribedMenuItemFactory);
    return true;
  }();
  static_cast<void>(installed);
  // text() reads the property afresh, so describing an item again replaces what is read out.
  item->setProperty(DescriptionProperty, description);
}

}  // namespace olvin
