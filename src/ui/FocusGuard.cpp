#include "ui/FocusGuard.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace ui {

namespace {

class FocusGuard : public QObject {
public:
    explicit FocusGuard(QQuickWindow* window) : QObject(window), mWindow(window)
    {
        setObjectName(QStringLiteral("jh_focus_guard"));
        connect(window, &QQuickWindow::activeFocusItemChanged, this, &FocusGuard::follow);
        follow();
    }

private:
    void follow()
    {
        disconnect(mWatch);
        mItem = mWindow->activeFocusItem();
        if (mItem && mItem != mWindow->contentItem())
            mWatch = connect(mItem, &QQuickItem::visibleChanged, this, &FocusGuard::check);
        check();
    }
    // A hidden item drops the focus; so does each hidden focus scope that
    // takes it over, until a shown item or the scene holds it.
    void check()
    {
        QQuickItem* root = mWindow->contentItem();
        for (int i = 0; i < 16; ++i) {
            QQuickItem* f = mWindow->activeFocusItem();
            if (!f || f == root || f->isVisible())
                return;
            f->setFocus(false);
            if (mWindow->activeFocusItem() == f)
                break;
        }
        root->forceActiveFocus();
    }

    QQuickWindow* mWindow;
    QPointer<QQuickItem> mItem;
    QMetaObject::Connection mWatch;
};

} // namespace

void guardFocus(QQuickWindow* window)
{
    if (window && !window->findChild<FocusGuard*>(QStringLiteral("jh_focus_guard"), Qt::FindDirectChildrenOnly))
        new FocusGuard(window);
}

} // namespace ui
