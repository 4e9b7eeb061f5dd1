#pragma once
// A chat line whose bubble wraps when its text is too wide: the bubble stays
// as wide as its text up to the line's width less kMargin (kNarrowMargin on a
// narrow line), and past that it wraps at that width and the line grows to
// fit. Used on the chat window's
// rows and on the private chat's bubbles, once their text is set.
#include "ui/Node.h"

class Chat {
public:
    // line: a row with "bubble" (holding the label "bubble/Text") and "ye".
    explicit Chat(const ui::Node& line);
    // Sizes the bubble and the line; true when the text wrapped.
    bool Fit();

    static constexpr qreal kMargin = 200;
    // A line narrower than a phone's (the chat window docked beside a wide
    // layout) keeps only a small gap opposite the portrait.
    static constexpr qreal kNarrowLine = 600;
    static constexpr qreal kNarrowMargin = 120;
    // Padding between the bubble's edge and its text, each side.
    static constexpr qreal kPadX = 14;
    static constexpr qreal kPadY = 10;

    ui::Node obj;  // the line
    ui::Node obj1; // the bubble
    ui::Node obj2; // the line's second part, stacked with the bubble
    ui::Node obj4; // the label inside the bubble
    qreal w = 0;
    qreal h = 0;
};
