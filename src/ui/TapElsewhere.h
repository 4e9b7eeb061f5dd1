#pragma once
// "A tap elsewhere" for panels that fold away: a press (or a release) of the
// first pointer whose nodes under it, in the whole scene, do not include the
// watched node itself. Hits on its children alone count as elsewhere, so a
// panel that should stay open for taps on its contents is hit itself (it has
// a size and is drawn under them).
#include "ui/Node.h"

#include <QPointF>
#include <functional>

namespace ui {

// The watched node is among the nodes under scenePoint of its scene.
bool hitsNode(const Node& node, const QPointF& scenePoint);

class TapElsewhere {
public:
    enum class On { Press, Release };
    // fold runs for each such tap while node is shown (in the hierarchy).
    TapElsewhere(Node node, On on, std::function<void()> fold);
    ~TapElsewhere();
    TapElsewhere(const TapElsewhere&) = delete;
    TapElsewhere& operator=(const TapElsewhere&) = delete;

private:
    Node mNode;
    std::function<void()> mFold;
    int mId = 0;
};

} // namespace ui
