#pragma once
// The hit animation of one combatant card: the attack (the card dashes to
// its target and back, flashing the move's name first) and the reactions of
// a struck card (a knock-back for a hit, a hop and "闪避" for a dodge).
// Contacts come from CardContacts when two cards start to overlap.
#include "ui/Node.h"
#include "ui/Task.h"

#include <QPointF>
#include <QString>
#include <memory>

class ATrigger : public std::enable_shared_from_this<ATrigger> {
public:
    explicit ATrigger(ui::Node card) : mCard(std::move(card)) {}

    // Animates an attack on target; trick is the text to flash first, "0"
    // for none. Waits in steps of kWaitMs while either card is moving, and
    // gives up after three waits while this card is itself struck.
    void Start_Action(const ui::Node& target, const QString& trick);
    // Another card started to overlap this one.
    void Contact(const ui::Node& other);

    const ui::Node& Card() const { return mCard; }

    ui::Node obj;         // the card being attacked, while attacking
    bool victim = false;  // waiting to react to a blow
    QPointF ve1;          // home position (scene), written by the column layout
    QString results = QStringLiteral("hit"); // "hit" or "dodge"
    bool row = false;     // placed by the column layout

    static constexpr int kWaitMs = 300;
    static constexpr int kDashMs = 300;
    static constexpr int kLandedMs = 500;
    static constexpr int kTrickMs = 400;
    static constexpr int kReactMs = 60;
    static constexpr qreal kReact = 30;

private:
    static ui::Task Run(std::shared_ptr<ATrigger> self, ui::Node target, QString trick);
    void Dash(const QPointF& to);
    bool Moving() const;

    ui::Node mCard;
};
