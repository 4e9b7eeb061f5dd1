#include "world/ChatView.h"

#include "core/InIt.h"

#include <QPointer>
#include <QQuickItem>
#include <QVariantAnimation>
#include <algorithm>

namespace ChatView {

namespace {

QPointer<QVariantAnimation>& running()
{
    static QPointer<QVariantAnimation> anim;
    return anim;
}

} // namespace

void ScrollToBottom(int ms)
{
    const ui::Node view = InIt::liaotian_xin;
    view.rebuildLayout();
    if (running())
        running()->stop();
    if (ms <= 0 || !view.item()) {
        view.setVerticalPosition(0);
        return;
    }
    auto* anim = new QVariantAnimation(view.item());
    anim->setStartValue(view.verticalPosition());
    anim->setEndValue(0.0);
    anim->setDuration(ms);
    anim->setEasingCurve(QEasingCurve::OutQuad);
    QObject::connect(anim, &QVariantAnimation::valueChanged, anim,
                     [view](const QVariant& v) { view.setVerticalPosition(v.toReal()); });
    running() = anim;
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

double DistanceFromBottom()
{
    const ui::Node view = InIt::liaotian_xin;
    view.rebuildLayout();
    const ui::Node flick = view.find(QStringLiteral("Viewport"));
    const double range = flick.get("contentHeight").toReal() - flick.get("height").toReal();
    return range > 0 ? view.verticalPosition() * range : 0.0;
}

void CountNew()
{
    const ui::Node count = InIt::liaotian_io.find(QStringLiteral("count"));
    const int n = std::min(99, count.text().toInt() + 1);
    count.setText(QString::number(n));
    InIt::liaotian_io.setActive(true);
}

void ResetBadge()
{
    InIt::liaotian_io.find(QStringLiteral("count")).setText(QStringLiteral("0"));
    InIt::liaotian_io.setActive(false);
}

} // namespace ChatView
