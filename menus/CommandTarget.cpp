/*
 * Keeps menu handlers by item name and runs them on request. Plain handlers are wrapped to ignore
 * the index, so Invoke deals with a single handler type; binding an empty handler removes the
 * name.
 */
#include "menus/CommandTarget.h"

namespace menus {

void MenuHandlers::Bind(const QString& itemName, Handler handler)
{
    if (!handler) {
        Unbind(itemName);
        return;
    }
    mHandlers.insert(itemName, [h = std::move(handler)](int) { return h(); });
}

void MenuHandlers::BindIndexed(const QString& itemName, IndexedHandler handler)
{
    if (!handler) {
        Unbind(itemName);
        return;
    }
    mHandlers.insert(itemName, std::move(handler));
}

void MenuHandlers::Unbind(const QString& itemName)
{
    mHandlers.remove(itemName);
}

std::optional<bool> MenuHandlers::Invoke(const QString& itemName, int index) const
{
    const auto it = mHandlers.constFind(itemName);
    // An empty result means no handler is bound, which differs from a handler that ran and
    // returned false.
    if (it == mHandlers.constEnd())
        return std::nullopt;
    const IndexedHandler handler = it.value(); // a copy: the handler may rebind its own name
    return handler(index);
}

} // namespace menus
