#pragma once
// Overlap of combatant cards: every frame in which a card moves, the
// bounding boxes of all cards are compared, and both cards of a pair that
// starts to overlap are told (ATrigger::Contact).
#include "ui/Node.h"

#include <QList>
#include <QSet>
#include <functional>
#include <utility>

class ATrigger;

class CardContacts {
public:
    using TriggerOf = std::function<ATrigger*(const ui::Node& card)>;
    CardContacts(ui::Node space, QList<ui::Node> columns, TriggerOf trigger);
    ~CardContacts();
    CardContacts(const CardContacts&) = delete;
    CardContacts& operator=(const CardContacts&) = delete;

    void Check();

private:
    ui::Node mSpace; // the boxes are compared in this node's coordinates
    QList<ui::Node> mColumns;
    TriggerOf mTrigger;
    QSet<std::pair<QQuickItem*, QQuickItem*>> mTouching;
    int mWatcher = 0;
};
