#pragma once
// One row action pair of the friends tab: it folds up (over speed seconds)
// and goes back to its pool when the first pointer is pressed anywhere but on
// the pair itself.
#include "ui/Node.h"

#include <functional>

class Friend;

class Friend_Buts {
public:
    Friend_Buts(Friend* owner, ui::Node pair);
    ~Friend_Buts();
    Friend_Buts(const Friend_Buts&) = delete;
    Friend_Buts& operator=(const Friend_Buts&) = delete;

    // Unfolds to its open size.
    void Open();
    bool Folding() const { return mFolding; }
    const ui::Node& Pair() const { return mPair; }

    Friend* Script_Friends;
    float speed = 0.3f;

private:
    void Pressed(const QPointF& scenePos);

    ui::Node mPair;
    int mPointer = 0;
    bool mOpen = false;
    bool mFolding = false;
};
