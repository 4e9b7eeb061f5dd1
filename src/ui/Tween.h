#pragma once
// Tweens of a node's position, scale, size, alpha and rotation, on Qt's
// animation framework. A tween belongs to its node: a newer tween of the same
// kind on the node replaces it, and a node destroyed mid-tween stops it
// without calling its completion. Durations in milliseconds.
#include "ui/Node.h"

#include <QEasingCurve>
#include <QPointer>
#include <functional>

class QAbstractAnimation;

namespace ui::tween {

using Done = std::function<void()>;
using Handle = QPointer<QAbstractAnimation>; // null once finished or stopped

inline const QEasingCurve kDefaultEasing{QEasingCurve::OutQuad};

// Position in the parent's coordinates / in scene coordinates.
Handle move(const Node& node, const QPointF& to, int ms, Done done = {},
            const QEasingCurve& easing = kDefaultEasing);
Handle moveWorld(const Node& node, const QPointF& to, int ms, Done done = {},
                 const QEasingCurve& easing = kDefaultEasing);
Handle scale(const Node& node, qreal to, int ms, Done done = {},
             const QEasingCurve& easing = kDefaultEasing);
Handle size(const Node& node, const QSizeF& to, int ms, Done done = {},
            const QEasingCurve& easing = kDefaultEasing);
Handle alpha(const Node& node, qreal to, int ms, Done done = {},
             const QEasingCurve& easing = kDefaultEasing);
// A gauge's value (property real value in [0, 1], e.g. a qi bar).
Handle gauge(const Node& node, qreal to, int ms, Done done = {},
             const QEasingCurve& easing = kDefaultEasing);
// Degrees, counter-clockwise positive like Node::setRotation.
Handle rotate(const Node& node, qreal degrees, int ms, Done done = {},
              const QEasingCurve& easing = kDefaultEasing);

// Stops every tween of the node (their completions do not run).
void stopAll(const Node& node);
bool running(const Node& node);

} // namespace ui::tween
