/*
 * Mirrors the menu model as a Qt menu bar for one window and sends chosen entries back to the
 * router. Model changes arrive through ItemChanged and ChildrenChanged, which update or rebuild
 * the actions; a refresh, run when a title opens or a shortcut key is pressed, changes the model
 * and reaches the actions by that same path. Model items serve as keys of the maps, so entries
 * must be forgotten before their menu is rebuilt. The Qt bar owns the adapter, which stops using
 * the model once BarDestroyed is called.
 */
#include "menus/QtMenuBar.h"

#include "menus/MenuMnemonics.h"
#include "menus/MenuRouter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace menus {

namespace {

QHash<const QWidget*, QtMenuBar*>& Adapters()
{
    static QHash<const QWidget*, QtMenuBar*> adapters;
    return adapters;
}

// Runs the menu refresh of the window in front before Qt looks for the shortcut of a key, so
// that the enabled state it finds is the one the EnableMenuItems handlers decide right now.
class ShortcutRefresh : public QObject {
public:
    // Never consumes the event: it only brings the enabled states up to date, after which Qt
    // matches the shortcut as usual.
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto* widget = qobject_cast<QWidget*>(receiver);
        QWidget* window = widget ? widget->window() : QApplication::activeWindow();
        QtMenuBar* adapter = QtMenuBar::ForWindow(window);
        if (!adapter)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Drops flags such as the keypad modifier, which the stored shortcuts do not carry.
        const Qt::KeyboardModifiers mods =
            key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const QKeySequence keys(QKeyCombination(mods, static_cast<Qt::Key>(key->key())));
        // Without this test every key typed would run the whole refresh.
        if (adapter->HasShortcut(keys))
            adapter->Refresh();
        return false;
    }
};

void InstallShortcutRefresh()
{
    // One filter serves the whole application. The QPointer turns null when the application object
    // deletes it, so a later application object gets a new one.
    static QPointer<ShortcutRefresh> filter;
    if (filter || !qApp)
        return;
    filter = new ShortcutRefresh;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}

// Captions are plain text: an ampersand is not a mnemonic marker.
QString Escaped(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    return escaped;
}

} // namespace

QtMenuBar::QtMenuBar(MenuBar& model, QWidget* window) : mModel(&model), mWindow(window)
{
    mBar = new QMenuBar(window);
    mBar->setObjectName(QStringLiteral("MenuBar1"));
    // From here the bar deletes the adapter; the pointer Install returns is not the caller's to
    // free.
    setParent(mBar);
    mModel->AddObserver(this);
    if (window)
        Adapters().insert(window, this);
    InstallShortcutRefresh();
    BuildAll();
}

QtMenuBar::~QtMenuBar()
{
    if (mModel)
        mModel->RemoveObserver(this);
    // Searched by value, because the window may itself be in destruction when the bar deletes this
    // adapter.
    for (auto it = Adapters().begin(); it != Adapters().end();) {
        if (it.value() == this)
            it = Adapters().erase(it);
        else
            ++it;
    }
}

QtMenuBar* QtMenuBar::Install(MenuBar& model, QWidget* window)
{
    auto* adapter = new QtMenuBar(model, window);
    if (auto* main = qobject_cast<QMainWindow*>(window))
        main->setMenuBar(adapter->Bar());
    else if (window && window->layout())
        window->layout()->setMenuBar(adapter->Bar());
    return adapter;
}

QtMenuBar* QtMenuBar::ForWindow(const QWidget* window)
{
    return window ? Adapters().value(window, nullptr) : nullptr;
}

QAction* QtMenuBar::ActionFor(const MenuItem& item) const
{
    return mActions.value(&item, nullptr);
}

QMenu* QtMenuBar::MenuFor(const MenuItem& item) const
{
    return mMenus.value(&item, nullptr);
}

void QtMenuBar::Refresh()
{
    MenuRouter::Refresh(mWindow);
}

bool QtMenuBar::HasShortcut(const QKeySequence& keys) const
{
    // One key press can match only a one-step shortcut. The set is built on demand and kept until
    // a shortcut or the entries change, as this runs for each key pressed.
    if (keys.count() != 1)
        return false;
    if (mShortcutKeysStale) {
        mShortcutKeys.clear();
        for (const QAction* action : mActions) {
            const QKeySequence shortcut = action->shortcut();
            if (shortcut.count() == 1)
                mShortcutKeys.insert(shortcut[0].toCombined());
        }
        mShortcutKeysStale = false;
    }
    return mShortcutKeys.contains(keys[0].toCombined());
}

QKeySequence QtMenuBar::ToKeySequence(const QString& shortcut)
{
    if (shortcut.isEmpty())
        return QKeySequence();
    QStringList parts = shortcut.split(QLatin1Char('+'));
    // "Cmd+," and "Cmd++" keep their last part as the key itself.
    if (shortcut.endsWith(QLatin1String("++"))) {
        // Cmd++ splits into Cmd and two empty parts; one is dropped and the other becomes the plus
        // key, giving Ctrl++.
        parts.removeLast();
        parts.last() = QStringLiteral("+");
    }
    // Qt swaps Ctrl and Command on macOS, so Ctrl means the Command key there and Control
    // elsewhere.
    for (QString& part : parts)
        if (part.compare(QLatin1String("Cmd"), Qt::CaseInsensitive) == 0)
            part = QStringLiteral("Ctrl");
    return QKeySequence::fromString(parts.join(QLatin1Char('+')), QKeySequence::PortableText);
}

void QtMenuBar::BuildAll()
{
    if (!mModel || !mBar)
        return;
    QList<const MenuItem*> titles;
    for (int i = 0; i < mModel->Count(); ++i) {
        const MenuItem* title = mModel->Item(i);
        titles.append(title);
        auto* menu = new QMenu(CaptionFor(*title), mBar);
        menu->setObjectName(title->Name());
        mBar->addMenu(menu);
        mActions.insert(title, menu->menuAction());
        mMenus.insert(title, menu);
        // Among the menus only titles run the refresh; a submenu opens from a title that has
        // already brought the states up to date.
        connect(menu, &QMenu::aboutToShow, this, &QtMenuBar::Refresh);
        BuildChildren(*title, menu);
        Apply(*title);
    }
    mShownChildren.insert(mModel, titles);
}

void QtMenuBar::BuildChildren(const MenuItem& parent, QWidget* container)
{
    auto* menu = qobject_cast<QMenu*>(container);
    if (!menu)
        return;
    QList<const MenuItem*> shown;
    for (int i = 0; i < parent.Count(); ++i) {
        const MenuItem* child = parent.Item(i);
        shown.append(child);
        if (child->IsSeparator()) {
            QAction* separator = menu->addSeparator();
            separator->setObjectName(child->Name());
            mActions.insert(child, separator);
        } else if (child->IsMenu()) {
            auto* submenu = new QMenu(CaptionFor(*child), menu);
            submenu->setObjectName(child->Name());
            menu->addMenu(submenu);
            mActions.insert(child, submenu->menuAction());
            mMenus.insert(child, submenu);
            BuildChildren(*child, submenu);
        } else {
            QAction* action = menu->addAction(CaptionFor(*child));
            action->setObjectName(child->Name());
            // Keeps Qt on macOS from moving the entry into the application menu because of its
            // caption.
            action->setMenuRole(QAction::NoRole);
            connect(action, &QAction::triggered, this, [this, child] { Trigger(child); });
            mActions.insert(child, action);
        }
        Apply(*child);
    }
    mShownChildren.insert(&parent, shown);
    if (parent.Parent() && parent.Parent() != mModel)
        UpdateSubmenuState(parent);
}

void QtMenuBar::Forget(const MenuItem& parent)
{
    mShortcutKeysStale = true;
    // Uses the remembered child list and only the addresses in it, as the model may have dropped
    // these items already. Recursion clears the lower levels before the entry itself.
    const QList<const MenuItem*> children = mShownChildren.take(&parent);
    for (const MenuItem* child : children) {
        Forget(*child);
        mActions.remove(child);
        mMenus.remove(child);
        mCaptions.remove(child);
    }
}

void QtMenuBar::Apply(const MenuItem& item)
{
    QAction* action = mActions.value(&item, nullptr);
    if (!action)
        return;
    action->setVisible(item.Visible());
    if (item.IsSeparator())
        return;
    const bool title = item.Parent() == mModel;
    if (QMenu* menu = mMenus.value(&item, nullptr)) {
        menu->setTitle(CaptionFor(item));
        if (title)
            action->setEnabled(true); // a title always opens, so its refresh can run
        else
            UpdateSubmenuState(item);
        return;
    }
    action->setText(CaptionFor(item));
    const QKeySequence shortcut = ToKeySequence(item.KeyboardShortcut());
    if (action->shortcut() != shortcut) {
        action->setShortcut(shortcut);
        mShortcutKeysStale = true;
    }
    action->setEnabled(item.Enabled());
}

QString QtMenuBar::CaptionFor(const MenuItem& item)
{
    const auto it = mCaptions.constFind(&item);
    // A cached caption holds only while the item's text is the same; otherwise the whole level is
    // assigned again, since one new letter can move others.
    if (it != mCaptions.constEnd() && it->source == item.Text())
        return it->shown;
    if (!item.Parent())
        return Escaped(item.Text());
    AssignLevel(*item.Parent());
    return mCaptions.value(&item).shown;
}

void QtMenuBar::AssignLevel(const MenuItem& parent)
{
    QStringList captions;
    // Separators stay in the list as empty strings, so they take no letter and positions in the
    // result match positions in the menu.
    for (int i = 0; i < parent.Count(); ++i)
        captions.append(parent.Item(i)->IsSeparator() ? QString() : parent.Item(i)->Text());
    const QStringList shown = AssignMnemonics(captions);
    for (int i = 0; i < parent.Count(); ++i) {
        const MenuItem* child = parent.Item(i);
        if (child->IsSeparator())
            continue;
        Caption& caption = mCaptions[child];
        // Save and Select are shown as &Save and S&elect. Once Save becomes Open, Select turns
        // into &Select, and its action must be updated here because its own text did not change.
        const bool moved = !caption.shown.isEmpty() && caption.shown != shown[i];
        caption.source = child->Text();
        caption.shown = shown[i];
        if (!moved)
            continue;
        // A letter that moved to another entry of this level (an entry came or went before it).
        if (QMenu* menu = mMenus.value(child, nullptr))
            menu->setTitle(shown[i]);
        else if (QAction* action = mActions.value(child, nullptr))
            action->setText(shown[i]);
    }
}

void QtMenuBar::UpdateSubmenuState(const MenuItem& submenu)
{
    QAction* action = mActions.value(&submenu, nullptr);
    if (!action || submenu.Parent() == mModel)
        return;
    // A submenu is available when it is enabled and has entries, or when any entry is enabled.
    bool enabled = submenu.Enabled() && submenu.Count() > 0;
    // A disabled submenu with one enabled, visible entry still opens; one with only separators or
    // hidden entries depends on its own flag.
    for (int i = 0; !enabled && i < submenu.Count(); ++i) {
        const MenuItem* child = submenu.Item(i);
        enabled = child->Visible() && !child->IsSeparator() && child->Enabled();
    }
    action->setEnabled(enabled);
}

void QtMenuBar::ItemChanged(const MenuItem& item)
{
    Apply(item);
    const MenuItem* parent = item.Parent();
    if (parent && parent != mModel)
        UpdateSubmenuState(*parent); // titles are left alone there
}

void QtMenuBar::ChildrenChanged(const MenuItem& parent)
{
    if (!mBar)
        return;
    // A change among the titles rebuilds the whole bar; a change below rebuilds just that menu's
    // entries and keeps the menu object itself.
    if (&parent == mModel) {
        Forget(parent);
        for (QAction* action : mBar->actions()) {
            mBar->removeAction(action);
            if (QMenu* menu = action->menu())
                menu->deleteLater();
        }
        mActions.clear();
        mMenus.clear();
        mCaptions.clear();
        BuildAll();
        return;
    }
    QMenu* menu = mMenus.value(&parent, nullptr);
    if (!menu)
        return;
    // Must precede BuildChildren, which fills the same maps with the new actions.
    Forget(parent);
    // Old entries go later: one of them may be the action whose choice caused this change.
    for (QAction* action : menu->actions()) {
        menu->removeAction(action);
        if (QMenu* submenu = action->menu())
            submenu->deleteLater();
        else if (action->parent() == menu)
            action->deleteLater();
    }
    BuildChildren(parent, menu);
    UpdateSubmenuState(parent);
}

void QtMenuBar::BarDestroyed()
{
    // Tells the destructor and Trigger that there is no model left to call. The maps go too,
    // because their keys point to items of that model.
    mModel = nullptr;
    mShortcutKeysStale = true;
    mActions.clear();
    mMenus.clear();
    mShownChildren.clear();
    mCaptions.clear();
    if (mBar)
        mBar->clear();
}

void QtMenuBar::Trigger(const MenuItem* item)
{
    if (!mModel || !mActions.contains(item))
        return; // the entry is gone
    MenuRouter::Dispatch(mWindow, *const_cast<MenuItem*>(item));
}

} // namespace menus
