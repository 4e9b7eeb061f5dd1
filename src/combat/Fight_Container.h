#pragma once
// The layout of one card column: each card centred in an equal slot of the
// column's height, hugging its left edge ("left") or its right edge, laid
// out again whenever the number of cards changes. It tells every card's
// ATrigger that it is placed and where its home is.
#include "ui/Node.h"

#include <QString>
#include <functional>

class ATrigger;

class Fight_Container {
public:
    using TriggerOf = std::function<ATrigger*(const ui::Node& card)>;
    Fight_Container(ui::Node column, QString dire, TriggerOf trigger);
    ~Fight_Container();
    Fight_Container(const Fight_Container&) = delete;
    Fight_Container& operator=(const Fight_Container&) = delete;

    void Layout();

    QString dire;
    int count = 0;
    qreal father_h = 0;

private:
    void Watch(); // every frame: a new layout when the card count changed

    ui::Node mColumn;
    TriggerOf mTrigger;
    int mWatcher = 0;
};
