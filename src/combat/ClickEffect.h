#pragma once
// The touch effect: a short burst at every tap on the game screen (not at
// the end of a drag), while the effects setting is on. Bursts come from the
// shared pool Data::Click_Pool and go back to it when they end.
#include "ui/Node.h"

#include <QPointF>
#include <memory>

class ObjectPool;

class ClickEffect {
public:
    // effect: the burst template; canvas: the node that receives the bursts
    // (taps are measured in its coordinates).
    ClickEffect(ui::Node effect, ui::Node canvas);
    ~ClickEffect();
    ClickEffect(const ClickEffect&) = delete;
    ClickEffect& operator=(const ClickEffect&) = delete;

    void Press(const QPointF& scenePos);
    void Release(const QPointF& scenePos);

    ui::Node effect, UICanvas, mCanvas;
    QPointF point, last_point;
    qreal x = 0, y = 0;

private:
    std::unique_ptr<ObjectPool> mPool;
    int mPress = 0, mRelease = 0;
};

// Plays one burst and gives its node back to Data::Click_Pool when it ends.
namespace The_Destruct {
void Play(const ui::Node& obj);
constexpr int kBurstMs = 450;
}
