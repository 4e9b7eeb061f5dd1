#include "social/Xin.h"

#include <QQuickItem>
#include <algorithm>

namespace {

// Lays content out now and sizes target to its width and clamped height.
qreal fit(const ui::Node& target, const ui::Node& content, qreal lo, qreal hi)
{
    content.rebuildLayout();
    const qreal h = std::clamp(content.preferredHeight(), lo, hi);
    target.setSize(QSizeF(target.size().width(), h));
    return h;
}

} // namespace

Xin::Xin(const ui::Node& panel_, const ui::Node& xin_, const ui::Node& xin_c_f_, const ui::Node& buts_,
         const ui::Node& buts_c_f_, const ui::Node& background_, const ui::Node& background_f_)
    : panel(panel_), xin(xin_), xin_c_f(xin_c_f_), buts(buts_), buts_c_f(buts_c_f_), background(background_),
      background_f(background_f_)
{
    if (QQuickItem* holder = panel.parent().item())
        mHolderResized = QObject::connect(holder, &QQuickItem::heightChanged, holder, [this] {
            if (mSized && panel.activeSelf())
                H(false);
        });
}

Xin::~Xin()
{
    *mAlive = false;
    QObject::disconnect(mHolderResized);
}

void Xin::H(bool show) { Later(show, mAlive); }

ui::Task Xin::Later(bool show, std::shared_ptr<bool> alive)
{
    co_await ui::EndOfFrame{};
    if (!*alive)
        co_return;
    if (show) {
        xin.setActive(true);
        buts.setActive(true);
    }
    Size();
}

void Xin::Size()
{
    mSized = true;
    panel.setActive(true);
    // Within the bounds and within what the panel's parent leaves below it
    // (a short window's sheet gives up height): the text gives way first.
    const ui::Node holder = panel.parent();
    const qreal room = holder ? holder.size().height() - panel.position().y() : kBackMax + kFrame;
    const qreal backMax = std::clamp(room - kFrame, kBackMin, kBackMax);
    const qreal butsHeight = fit(buts, buts_c_f, kButsMin, kButsMax);
    fit(xin, xin_c_f, kTextMin, std::clamp(backMax - butsHeight - kBackPad, kTextMin, kTextMax));
    const qreal back = fit(background, background_f, kBackMin, backMax);
    panel.setSize(QSizeF(panel.size().width(), back + kFrame));
}
