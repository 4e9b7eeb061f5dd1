#pragma once
// The actions bound to one item from C++ (clicks, toggle-on, submit). Lives as
// a non-visual child of the item, so it goes when the item goes.
#include <QObject>
#include <functional>
#include <vector>

class QQuickItem;

namespace ui {

class NodeHooks : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void()>;
    // The hooks of item; created (and connected) on first use when create is set.
    static NodeHooks* of(QQuickItem* item, bool create);

    void addClick(Action a);
    void addToggleOn(Action a);
    void addSubmit(Action a);
    void addLink(std::function<void(const QString&)> a);
    void clearLinks() { mLinks.clear(); }
    void clearClicks() { mClicks.clear(); }
    void clearToggles() { mToggles.clear(); }
    void clearSubmits() { mSubmits.clear(); }
    // A scroll view put at its end stays there while it is resized or its
    // lines re-wrap, until the player moves it.
    void followEnd(bool on);

public slots:
    void runClicks();
    void onToggled();
    void runSubmits();
    void runLinks(const QString& link);
    void resized();
    void contentResized();
    void stopFollowing() { mFollowEnd = false; }

private:
    explicit NodeHooks(QQuickItem* item);
    bool connectOnce(bool& connected, const char* signal, const char* slot, const char* problem);
    static void run(const std::vector<Action>& actions);
    void keepAtEnd();

    QQuickItem* mItem;
    bool mClickConnected = false;
    bool mToggleConnected = false;
    bool mSubmitConnected = false;
    bool mLinkConnected = false;
    bool mEndConnected = false;
    bool mFollowEnd = false;
    bool mRewrapping = false; // resized since the last move to the end
    std::vector<Action> mClicks;
    std::vector<Action> mToggles;
    std::vector<Action> mSubmits;
    std::vector<std::function<void(const QString&)>> mLinks;
};

} // namespace ui
