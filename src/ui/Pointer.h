#pragma once
// Press and release of the first pointer (mouse button or first touch point)
// anywhere in any window, in scene coordinates, before the items see it.
// Panels that fold on a tap elsewhere combine it with ui::nodesAt().
#include <QObject>
#include <QPointF>
#include <functional>
#include <map>

namespace ui {

class Pointer : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(const QPointF& scenePos)>;
    static Pointer& instance(); // installs the application event filter

    int onPress(Callback cb);   // returns an id for remove()
    int onRelease(Callback cb);
    void remove(int id);

    bool isDown() const { return mDown; }
    QPointF lastPosition() const { return mLast; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Pointer();
    void dispatch(bool press, const QPointF& pos);

    struct Entry {
        bool press;
        Callback cb;
    };
    std::map<int, Entry> mCallbacks;
    int mNextId = 1;
    bool mDown = false;
    int mTouchId = -1;
    QPointF mLast;
};

} // namespace ui
