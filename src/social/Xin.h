#pragma once
// A letter view: a message panel that sizes itself to its content within
// fixed bounds, at the end of the frame its content was set in. The text area
// grows from 50 to 600, the button row from 10 to 200, the background from 60
// to 800, and the panel is the background's height plus kFrame; all of it
// within the height its parent leaves below it, sized again when that
// parent's height changes (a window turned or resized).
#include "ui/Node.h"
#include "ui/Task.h"

#include <QObject>
#include <memory>

class Xin {
public:
    // Each area with the content whose preferred height it follows.
    Xin(const ui::Node& panel, const ui::Node& xin, const ui::Node& xin_c_f, const ui::Node& buts,
        const ui::Node& buts_c_f, const ui::Node& background, const ui::Node& background_f);
    ~Xin();
    Xin(const Xin&) = delete;
    Xin& operator=(const Xin&) = delete;

    // Sizes the panel at the end of this frame; show: xin and buts shown
    // before they are measured.
    void H(bool show);
    // The sizing itself, now.
    void Size();

    static constexpr qreal kTextMin = 50, kTextMax = 600;
    static constexpr qreal kButsMin = 10, kButsMax = 200;
    static constexpr qreal kBackMin = 60, kBackMax = 800;
    static constexpr qreal kFrame = 160;
    // The background's content is the text and the buttons with this between.
    static constexpr qreal kBackPad = 36;

    ui::Node panel, xin, xin_c_f, buts, buts_c_f, background, background_f;

private:
    ui::Task Later(bool show, std::shared_ptr<bool> alive);
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    bool mSized = false; // a letter has been sized: a resize of the holder sizes it again
    QMetaObject::Connection mHolderResized;
};
