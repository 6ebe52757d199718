#pragma once
#include <QHash>
#include <QString>
#include <functional>
#include <optional>

namespace menus {

// The menu handlers of one object (the application, a window, a control), bound by item name
// as the framework did it. A handler returns true when it handled the command: nothing further
// runs. False passes the command on to the next object of the chain.
class MenuHandlers {
public:
    using Handler = std::function<bool()>;
    using IndexedHandler = std::function<bool(int index)>;

    // Binds a handler to an item name; a second binding of the name replaces the first.
    void Bind(const QString& itemName, Handler handler);
    // Binds a handler that receives the chosen item's index (for an indexed family of items).
    void BindIndexed(const QString& itemName, IndexedHandler handler);
    void Unbind(const QString& itemName);

    bool Has(const QString& itemName) const { return mHandlers.contains(itemName); }
    // Runs the handler bound to the name; no value when none is bound.
    std::optional<bool> Invoke(const QString& itemName, int index) const;

private:
    QHash<QString, IndexedHandler> mHandlers;
};

// An object that takes part in the menu refresh and in the command chain: the focused control,
// then the front window, then the application.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;

    // The menu refresh, before a menu shows and before a shortcut is handled: enable, retitle or
    // hide items of MenuBar1 here.
    virtual void Event_EnableMenuItems() {}

    MenuHandlers& Handlers() { return mHandlers; }
    const MenuHandlers& Handlers() const { return mHandlers; }

private:
    MenuHandlers mHandlers;
};

} // namespace menus
