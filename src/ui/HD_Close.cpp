/*
 * Opens a hidden text with its buttons on a click and folds both away on a release elsewhere; the
 * text's own active flag is the only open or closed state.
 */
#include "ui/HD_Close.h"

#include "ui/Tween.h"

HD_Close::HD_Close(const ui::Node& node, const ui::Node& text, const ui::Node& itemButton,
                   const ui::Node& buttons)
    : mText(text)
    , ItemButton(itemButton)
    , mButs(buttons)
    , mNode(node)
    , mTap(node, ui::TapElsewhere::On::Release, [this] {
        if (mText && mText.activeSelf())
            Fold();
    })
{
    ItemButton.setClick([this] { Open(); });
}

void HD_Close::Open()
{
    if (!mText || mText.activeSelf())
        return;
    ui::tween::stopAll(mText);
    mText.setActive(true);
    if (mButs && mButs.childCount() > 0) {
        ui::tween::stopAll(mButs);
        // Fold ends its fade at 0.2, so full opacity has to be restored before the buttons show
        // again.
        mButs.setOpacity(1);
        mButs.setActive(true);
    }
    mNode.rebuildLayout();
}

void HD_Close::Fold()
{
    const ui::Node text = mText;
    // A height fitted to the content would work against the tween.
    text.setFitHeight(false);
    ui::tween::size(text, QSizeF(text.size().width(), 0), kFoldMs, [text] {
        text.setFitHeight(true);
        text.setActive(false);
    });
    if (const ui::Node buts = mButs)
        ui::tween::alpha(buts, 0.2, kFadeMs, [buts] { buts.setActive(false); });
}
