/*
 * Runs a card's attack as a coroutine and its reactions as chained tweens. Start_Action launches
 * Run, which waits until both cards rest and then calls Dash; Contact cuts the dash short on the
 * attacker's side and plays the knock-back or hop on the struck side. The two sides are told apart
 * by obj and victim, which have to be set before the cards overlap.
 */
#include "combat/ATrigger.h"

#include "combat/KillText.h"
#include "ui/Tween.h"

namespace {

const QString kDodge = QStringLiteral("<#25D2CB>闪避</color>");

// A card gone back to its pool (or freed) takes no part in a fight.
bool present(const ui::Node& card)
{
    return card && card.activeInHierarchy() && !card.name().isEmpty();
}

} // namespace

bool ATrigger::Moving() const
{
    return ui::tween::running(mCard);
}

void ATrigger::Start_Action(const ui::Node& target, const QString& trick)
{
    // shared_from_this needs an ATrigger held by a shared_ptr; the copy in the coroutine keeps the
    // object alive through the waits.
    Run(shared_from_this(), target, trick);
}

ui::Task ATrigger::Run(std::shared_ptr<ATrigger> self, ui::Node target, QString trick)
{
    // Without a place from the layout, ve1 holds no home to come back to.
    if (!self->row)
        co_return;
    while (self->Moving()) {
        co_await ui::Delay{kWaitMs};
        if (!present(self->mCard))
            co_return;
    }
    while (ui::tween::running(target)) {
        co_await ui::Delay{kWaitMs};
        if (!present(target))
            co_return;
    }
    self->obj = target;
    for (int waits = 0; self->victim; ++waits) {
        // The flag is tested at 0, 300, 600 and 900 ms; a blow still pending at the last test is
        // dropped, so that it cannot hold up the next attack as well.
        if (waits == 3) {
            self->victim = false;
            self->obj = {};
            co_return;
        }
        co_await ui::Delay{kWaitMs};
    }
    if (!present(self->obj) || !present(self->mCard)) {
        self->obj = {};
        co_return;
    }
    const QPointF p = self->obj.worldPosition();
    if (trick != QLatin1String("0")) {
        const ui::Node text = self->mCard.find(QStringLiteral("text"));
        if (text) {
            text.setText(trick);
            text.setActive(true);
            text.setScale(1);
            ui::tween::scale(text, 1.3, kTrickMs, [text] {
                ui::tween::scale(text, 1.0, kTrickMs);
                text.setActive(false);
            });
        }
    }
    self->Dash(p);
}

void ATrigger::Dash(const QPointF& to)
{
    std::weak_ptr<ATrigger> weak = weak_from_this();
    ui::tween::moveWorld(mCard, to, kDashMs, [weak] {
        if (auto self = weak.lock()) {
            // Cleared here for a dash that met no contact, so that a later overlap is not taken
            // for its blow.
            self->obj = {};
            ui::tween::moveWorld(self->mCard, self->ve1, kDashMs);
        }
    });
}

void ATrigger::Contact(const ui::Node& other)
{
    if (obj && other.name() == obj.name()) {
        // The blow landed: back home at once instead of finishing the dash.
        ui::tween::moveWorld(mCard, ve1, kLandedMs);
        obj = {};
    }
    // While the card moves, victim stays set for a later contact.
    if (!victim || Moving())
        return;
    // Both reactions start from q and return to it: at (100, 200) a dodge goes to (100, 170) and a
    // hit to (70, 200), 60 ms out and 60 ms back.
    const QPointF q = mCard.position();
    const ui::Node card = mCard;
    if (results == QLatin1String("dodge")) {
        ui::tween::move(card, q - QPointF(0, kReact), kReactMs, [card, q] {
            ui::tween::move(card, q, kReactMs, [card] {
                const ui::Node qi = card.find(QStringLiteral("qi"));
                if (const ui::Node word = ui::clone(card.find(QStringLiteral("qi/Text")), qi)) {
                    word.setName(QString());
                    word.setRichText(kDodge);
                    word.setActive(true);
                    KillText::Start(word, word, word.worldPosition() - QPointF(0, 90));
                }
            });
        });
    } else {
        ui::tween::move(card, q - QPointF(kReact, 0), kReactMs, [card, q] { ui::tween::move(card, q, kReactMs); });
    }
    victim = false;
}
