/*
 * Draws the fight from the server's messages: cards in two columns, their bars, the skill and
 * medicine buttons and the log. Cards, buttons and ordinary log rows are borrowed from object
 * pools and go back to them, so a node taken out must have its old state overwritten. Nodes are
 * found again by their name, which holds the entity id or button name of the message. Log lines
 * and stock changes that come in bursts are collected and shown by one queued action per frame.
 * Queued actions and the fade of a removed card hold a weak pointer and do nothing once the screen
 * object is gone.
 */
#include "combat/Fight.h"

#include "combat/ATrigger.h"
#include "combat/CardContacts.h"
#include "combat/FightKeys.h"
#include "combat/FightRules.h"
#include "combat/Fight_Container.h"
#include "combat/Log.h"
#include "combat/Peers.h"
#include "core/But_Type.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/ObjectPool.h"
#include "protocol/Main.h"
#include "ui/FrameLoop.h"
#include "ui/RowWindow.h"
#include "ui/Tween.h"

#include <optional>
#include <utility>

namespace {

// The side that fills the player's column; any other side value goes to the opponents.
const QString kMe = QStringLiteral("me");
constexpr int kRiseMs = 2000;   // a floating change number rises for 2 s
constexpr qreal kRise = 150;    // by 150 units
constexpr int kFadeOutMs = 500; // a fallen combatant fades out

int rowKind(const ui::Node& row) { return But_Type::Of(row, fightrules::Plain); }

} // namespace

Fight::Fight()
{
    // The nodes are copied from InIt here and not read again later, so InIt::Create must have run.
    // The pools, columns and contacts below are built from these copies and therefore follow them.
    mFight = InIt::fight;
    mFriend = InIt::fight_friend;
    mEnemy = InIt::fight_enemy;
    mCard = InIt::fight_a;
    mLog = InIt::fight_message;
    mLogMain = InIt::fight_message_main;
    mText1 = InIt::fight_text1;
    mText2 = InIt::fight_text2;
    mPlain = InIt::chat_text1;
    mEnd = InIt::fight_end;
    mItemsMain = InIt::fight_items_main;
    mItems = InIt::fight_items;
    mQiyao = InIt::fight_qiyao;
    mNeiyao = InIt::fight_neiyao;
    mItem = InIt::fight_item;
    mTaopao = InIt::fight_taopao;
    mChat = mFight.find(QStringLiteral("liaotian"));
    if (!mFight || !mFriend || !mEnemy || !mLog || !mTaopao)
        qCWarning(lcCombat) << "fight screen lacks its columns, log or flee button";

    Text1_Pool = std::make_unique<ObjectPool>(QStringLiteral("Fight_Text1_Pool"), mText1, 15);
    Text2_Pool = std::make_unique<ObjectPool>(QStringLiteral("Fight_Text2_Pool"), mText2, 15);
    Chat_Pool = std::make_unique<ObjectPool>(QStringLiteral("Fight_Chat_Pool"), mPlain, 25);
    Player_Pool = std::make_unique<ObjectPool>(QStringLiteral("Fight_Player_Pool"), mCard, 8);
    Item_Pool = std::make_unique<ObjectPool>(QStringLiteral("Fight_Item_Pool"), mItem, 20);
    mLogRows = std::make_shared<LogRows>(this);

    // The columns and the contact check share this one lookup, so a card has a single ATrigger
    // whoever asks for it.
    auto trigger = [this](const ui::Node& card) { return Trigger(card); };
    mFriendColumn = std::make_unique<Fight_Container>(mFriend, QStringLiteral("left"), trigger);
    mEnemyColumn = std::make_unique<Fight_Container>(mEnemy, QStringLiteral("right"), trigger);
    mContacts = std::make_unique<CardContacts>(mFight, QList<ui::Node>{mFriend, mEnemy}, trigger);
    mKeys = std::make_unique<FightKeys>(this);

    Register_Handlers();
    // Output diverted to the log carries no type, so each text becomes a plain row.
    Main::FightMessage = [this](const QString& text) { Message(text, {}, Json()); };
    Player::Update_Med = [this](const QString& name) { Stock_Changed(name); };
}

Fight::~Fight()
{
    *mAlive = false;
    // Both hooks hold a bare this and would call into a destroyed object if they stayed set.
    Main::FightMessage = nullptr;
    Player::Update_Med = nullptr;
}

ui::Node Fight::Find_obj(const QString& id, const ui::Node& list) const
{
    return InIt::Find_obj(id, list);
}

bool Fight::Find_Name(const QString& id, const ui::Node& list) const
{
    return bool(Find_obj(id, list));
}

ui::Node Fight::Find_Card(const QString& id) const
{
    const ui::Node own = Find_obj(id, mFriend);
    return own ? own : Find_obj(id, mEnemy);
}

// Returns the card's animation state, made on first request. The key is the node, not the entity
// id, so the entry outlasts the combatant shown on the card. Freed nodes are swept only when a new
// card is added, which keeps the usual lookup cheap.
ATrigger* Fight::Trigger(const ui::Node& card)
{
    if (!card)
        return nullptr;
    auto it = mTriggers.find(card);
    if (it == mTriggers.end()) {
        // Cards the pool has freed leave their triggers behind; drop them.
        for (auto gone = mTriggers.begin(); gone != mTriggers.end();)
            gone = gone.key() ? std::next(gone) : mTriggers.erase(gone);
        // ATrigger's running task keeps a shared pointer to its trigger, so the trigger must be
        // owned by one here as well. The insert also replaces the iterator that the sweep above
        // may have made invalid.
        it = mTriggers.insert(card, std::make_shared<ATrigger>(card));
    }
    return it->get();
}

// Cards

void Fight::Animate_Bar(const ui::Node& bar, double fraction, bool fromZero)
{
    if (!bar)
        return;
    // New cards fill up from empty; for a known card the bar moves on from its present fill.
    if (fromZero)
        bar.setValue(0);
    ui::tween::gauge(bar, fraction, fightrules::BarMs(fraction));
}

// json maps entity ids to their values. It can be sent again for cards already shown: those are
// refreshed, and only unknown ids take a card from the pool.
void Fight::Fight_add(const QString& side, const Json& json)
{
    if (!json.is_object())
        return;
    const ui::Node column = side == kMe ? mFriend : mEnemy;
    for (const auto& [key, c] : json.items()) {
        const QString id = json::qs(key);
        const std::int64_t hp = json::integer(c, "hp"), maxHp = json::integer(c, "max_hp");
        const std::int64_t mp = json::integer(c, "mp"), maxMp = json::integer(c, "max_mp");
        ui::Node card = Find_obj(id, column);
        // A known id gets only its qi text and bar renewed; name, head, neili and click action
        // stay as they were set.
        if (card) {
            card.find(QStringLiteral("qi/value")).setText(fightrules::ValueText(hp, maxHp));
            Animate_Bar(card.find(QStringLiteral("qi")), fightrules::Fraction(hp, maxHp), false);
            continue;
        }
        card = Player_Pool->Get();
        // Without a card the rest of the message is dropped too, since its new entries would need
        // the same pool.
        if (!card)
            return;
        card.setParent(column);
        card.setAsLastSibling();
        // The card may have been faded to 0 by Fight_remove before it went back to the pool, and
        // would stay invisible.
        card.setOpacity(1);
        card.setName(id);
        card.set("enemy", side != kMe);
        // A reused card may still carry the command of its former combatant, which has that one's
        // id in it.
        card.clearClicks();
        card.find(QStringLiteral("name/name")).setRichText(json::qtext(c, "name"));
        const QString sex = json::qtext(c, "sex");
        const ui::Node head = card.find(QStringLiteral("head/head"));
        if (sex == QStringLiteral("男性"))
            head.setPicture(Data::Data_men, json::qtext(c, "icon"));
        else if (sex == QStringLiteral("女性"))
            head.setPicture(Data::Data_women, json::qtext(c, "icon"));
        card.find(QStringLiteral("qi/value")).setText(fightrules::ValueText(hp, maxHp));
        Animate_Bar(card.find(QStringLiteral("qi")), fightrules::Fraction(hp, maxHp), true);
        card.find(QStringLiteral("neili/value")).setText(fightrules::ValueText(mp, maxMp));
        Animate_Bar(card.find(QStringLiteral("neili")), fightrules::Fraction(mp, maxMp), true);
        // The side decides what a tap means: for id "x1" a card of the player's side sends
        // "appoint_my x1", any other "hit_appoint x1".
        const QString command = (side == kMe ? QStringLiteral("appoint_my ") : QStringLiteral("hit_appoint ")) + id;
        card.onClick([command] { Main::Send(command); });
    }
}

// Shows a changed value on a card. The card's own text serves as the store for what the message
// does not give: the old qi for the floating number, and the maximum for neili, where max is not
// used. Other kinds change nothing.
void Fight::Fight_Update(const QString& id, std::int64_t value, std::int64_t max, const QString& kind)
{
    const ui::Node card = Find_Card(id);
    if (!card)
        return;
    if (kind == QStringLiteral("qi")) {
        const ui::Node qi = card.find(QStringLiteral("qi"));
        const ui::Node valueText = card.find(QStringLiteral("qi/value"));
        // Must be read before the text is overwritten below, or the change would come out as none.
        const std::int64_t old = fightrules::ValueBefore(valueText.text());
        if (const ui::Node number = ui::clone(card.find(QStringLiteral("qi/Text")), qi)) {
            number.setName(QString()); // the template keeps the name, so that it is found again
            number.setRichText(fightrules::ChangeText(old, value));
            number.setActive(true);
            const QPointF from = number.position();
            // Upwards is negative y: a number starting at y 40 ends at -110. Each change has its
            // own clone that destroys itself, so several can rise at once.
            ui::tween::move(number, from - QPointF(0, kRise), kRiseMs, [number] { number.destroy(); },
                            QEasingCurve::OutCubic);
        }
        valueText.setText(fightrules::ValueText(value, max));
        Animate_Bar(qi, fightrules::Fraction(value, max), false);
    } else if (kind == QStringLiteral("mp")) {
        const ui::Node valueText = card.find(QStringLiteral("neili/value"));
        const std::int64_t maxMp = fightrules::ValueAfter(valueText.text());
        valueText.setText(fightrules::ValueText(value, maxMp));
        Animate_Bar(card.find(QStringLiteral("neili")), fightrules::Fraction(value, maxMp), false);
    }
}

void Fight::Fight_remove(const QString& id)
{
    const ui::Node card = Find_Card(id);
    if (!card)
        return;
    // The card keeps its name while it fades, so a second removal finds it
    // again; it is renamed when it goes back, so that it is found no more.
    ui::tween::alpha(card, 0, kFadeOutMs, [this, card, alive = std::weak_ptr<bool>(mAlive)] {
        // The fade can end after the screen is gone, so this and its pool may be used only past
        // this check.
        if (alive.expired())
            return;
        // Otherwise the next combatant on this card would appear marked as the target.
        card.find(QStringLiteral("head/target")).setActive(false);
        card.setName(QString());
        Player_Pool->Put(card);
    });
}

void Fight::Hit_Appoint(const QString& id)
{
    const ui::Node card = Find_Card(id);
    // An id without a card leaves the present target and its marker alone.
    if (!card)
        return;
    card.find(QStringLiteral("head/target")).setActive(true);
    const ui::Node previous = Data::me.Hit_Target;
    Data::me.Hit_Target = card;
    if (previous)
        previous.find(QStringLiteral("head/target")).setActive(false);
}

// Buttons

ui::Node Fight::Add_Button(const QString& name, const QString& cmd, const ui::Node& list)
{
    ui::Node button = Item_Pool->Get();
    if (!button)
        return {};
    // The list alone decides whether a button is a medicine, with a visible stock count.
    const bool medicine = list == mQiyao || list == mNeiyao;
    const ui::Node count = button.find(QStringLiteral("count"));
    count.setActive(medicine);
    button.find(QStringLiteral("Text")).setRichText(name);
    button.setParent(list);
    button.setAsLastSibling();
    // The name is also the key by which Fight_Perform and Show_Med_Count find the button later.
    button.setName(name);
    button.setClick([cmd] { Main::Send(cmd); });
    if (medicine)
        Update_Med(name, button);
    return button;
}

void Fight::Fight_Perform(const Json& obj, const ui::Node& list)
{
    if (!perform_bool || !list)
        return;
    // The plan is told which names already have a button, so it can choose between adding one and
    // covering one that is there.
    const auto steps = fightrules::PlanPerform(obj, [&](const QString& name) { return Find_Name(name, list); });
    for (const fightrules::PerformStep& step : steps) {
        if (step.kind == fightrules::PerformStep::Add) {
            Add_Button(step.name, step.cmd, list);
            continue;
        }
        const ui::Node button = Find_obj(step.name, list);
        const ui::Node cover = ui::clone(button.find(QStringLiteral("cd")), button);
        if (!cover)
            continue;
        cover.setName(QString()); // the template keeps the name
        cover.setActive(true);
        cover.setPosition({0, 0});
        cover.setSize(button.size());
        // The cover starts as wide as the button and shrinks evenly, so its width shows the share
        // of time left: 80 wide for 4000 ms, it is 60 wide after 1000 ms. Another easing would
        // break that reading.
        ui::tween::size(cover, QSizeF(0, button.size().height()), step.coverMs, [cover] { cover.destroy(); },
                        QEasingCurve::Linear);
    }
}

void Fight::Update_Med(const QString& name, const ui::Node& button)
{
    InIt::actionlist.Add([this, name, button, alive = std::weak_ptr<bool>(mAlive)] {
        if (!alive.expired())
            Show_Med_Count(name, button);
    });
}

// A backpack arriving changes hundreds of counts: one frame action shows
// them all, each read when it runs. One queued with a queue that was cleared
// is replaced in the next frame.
void Fight::Stock_Changed(const QString& name)
{
    // A set, so a medicine that changes several times before the action runs is shown once.
    mStockChanged.insert(name);
    const std::uint64_t frame = ui::FrameLoop::instance().frameCount();
    // The flag alone would block for good if the queue was cleared before the action ran. With the
    // frame compared, an action queued in frame 10 and lost does not stop a change in frame 11
    // from queueing another, and the names still waiting are shown then. If both run, the second
    // finds the set empty.
    if (mStockQueued && mStockFrame == frame)
        return;
    mStockQueued = true;
    mStockFrame = frame;
    InIt::actionlist.Add([this, alive = std::weak_ptr<bool>(mAlive)] {
        if (alive.expired())
            return;
        mStockQueued = false;
        // The set is emptied before the first count is shown, so a name added meanwhile waits for
        // the next action instead of changing the set under the loop.
        for (const QString& name : std::exchange(mStockChanged, {}))
            Show_Med_Count(name, {});
    });
}

// Shows the stock of one medicine on button, or, when button is null, on the one found by name. A
// medicine without a button, or one whose count is not known, changes nothing.
void Fight::Show_Med_Count(const QString& name, const ui::Node& button)
{
    // A hidden screen needs no counts: Add_Button asks for a fresh one whenever it makes a
    // medicine button.
    if (!mFight.activeSelf())
        return;
    ui::Node target = button;
    if (!target)
        target = Find_obj(name, mNeiyao);
    if (!target)
        target = Find_obj(name, mQiyao);
    if (!target)
        return;
    const std::optional<std::int64_t> count = peers::MedCount(name);
    if (!count)
        return;
    const ui::Node text = target.find(QStringLiteral("count"));
    text.setText(QString::number(*count));
    text.set("color", fightrules::MedColour(*count));
}

// Lists the backpack items whose "desc" has the field key, each as a button that eats it.
void Fight::Fight_items(const QString& key)
{
    const Json& pack = Data::me.Backpack;
    if (!pack.is_object())
        return;
    const std::string property = json::ss(key);
    for (const auto& [id, item] : pack.items()) {
        const Json* desc = json::child(item, "desc");
        if (!desc || !json::child(*desc, property))
            continue;
        const QString label = json::qtext(item, "name") + QLatin1Char('*') + json::qtext(item, "count");
        // The button is named by the item id, and Add_Button writes that id as its text as well,
        // so the label must be set afterwards. Item "y1" with name "A" and count 3 reads "A*3" and
        // sends "eat y1".
        if (const ui::Node button = Add_Button(json::qs(id), QStringLiteral("eat ") + json::qs(id), mItems))
            button.find(QStringLiteral("Text")).setRichText(label);
    }
}

// Log

// The log keeps kLogRows - 1 rows; a frame's lines are shown at its end
// (see ui::RowWindow), one layout and one scroll for all of them.
struct Fight::LogRows {
    explicit LogRows(Fight* fight)
        : rows(fightrules::kLogRows - 1,
               {[fight] { return fight->mLog; }, [fight](int pool) { return fight->Take_Row(pool); },
                [fight](const ui::Node& row) { fight->Put_Row(row); }})
    {
    }
    ui::RowWindow rows;
    bool queued = false;
    std::uint64_t frame = 0;
};

ui::Node Fight::Take_Row(int pool)
{
    ui::Node row;
    switch (pool) {
    case OwnRow: row = Text1_Pool->Get(); break;
    case OtherRow: row = Text2_Pool->Get(); break;
    case EndRow:
        // The end row is a clone with its own click action and belongs to no pool, which is why
        // Put_Row destroys it.
        row = ui::clone(mEnd, mLog);
        row.onClick([this] { The_End(); });
        break;
    default: row = Chat_Pool->Get(); break;
    }
    if (!row)
        return row;
    row.setActive(true);
    row.setParent(mLog);
    // A reused row could otherwise keep an earlier place among its siblings, and the lines would
    // be out of order.
    row.setAsLastSibling();
    return row;
}

// Chooses the row for a line and leaves it waiting; the row itself is taken and filled when the
// frame's action flushes. Types other than "style1", "style2" and "end" give a plain row without a
// head.
void Fight::Message(const QString& text, const QString& type, const Json& data)
{
    if (!mLog)
        return;
    int pool = PlainRow;
    std::optional<Main::Picture> head;
    if (type == QLatin1String("style2")) {
        const fightrules::Speaker who = fightrules::ReadSpeaker(data);
        // A speaker counts as the player's side by having a card in that column at this moment,
        // not when the row is shown.
        const auto kind = fightrules::KindOf(type, Find_Name(who.id, mFriend));
        pool = kind == fightrules::OwnSpeech ? OwnRow : OtherRow;
        head = Main::Iconhead(who.gender, who.icon);
    } else if (type == QLatin1String("style1")) {
        pool = OwnRow;
        head = Main::Picture{}; // no speaker named
    } else if (type == QLatin1String("end")) {
        pool = EndRow;
    }
    mLogRows->rows.Add(pool, [text, head](const ui::Node& row) {
        // No head at all (plain and end rows) skips this step. The empty picture of "style1" does
        // not, so a reused row loses the face of its former speaker.
        if (head)
            row.find(QStringLiteral("head")).setPicture(head->atlas, head->name);
        row.setRichText(text);
    });
    // One showing per frame; one lost with a cleared queue is replaced in the next frame.
    const std::uint64_t frame = ui::FrameLoop::instance().frameCount();
    if (mLogRows->queued && mLogRows->frame == frame)
        return;
    mLogRows->queued = true;
    mLogRows->frame = frame;
    // The nodes are captured by value and the rows weakly, so nothing here goes through the Fight
    // object before it is known to exist.
    InIt::actionlist1.Add([weak = std::weak_ptr<LogRows>(mLogRows), log = mLog, main = mLogMain] {
        const auto rows = weak.lock();
        if (!rows)
            return;
        rows->queued = false;
        rows->rows.Flush();
        // The layout must be rebuilt between adding the rows and scrolling, because the scroll
        // position depends on the new height.
        log.rebuildLayout();
        main.setVerticalPosition(0);
    });
}

void Fight::Put_Row(const ui::Node& row)
{
    // These are the kinds of fightrules, read from the row itself, not the pool numbers that
    // Take_Row gets.
    switch (rowKind(row)) {
    case fightrules::OwnSpeech: Text1_Pool->Put(row); break;
    case fightrules::OtherSpeech: Text2_Pool->Put(row); break;
    case fightrules::Plain: Chat_Pool->Put(row); break;
    default: row.destroy(); break;
    }
}

void Fight::Clear_Log()
{
    // Waiting lines go first, or an action already queued would write them into the emptied log.
    mLogRows->rows.Clear();
    Main::Destroy_all(mLog);
}

void Fight::Reset_Message()
{
    mLogRows->rows.Clear();
    // Backwards, because Put_Row takes the row out of the log and would shift the index of those
    // after it.
    for (int i = mLog.childCount() - 1; i >= 0; --i) {
        const ui::Node row = mLog.child(i);
        // Pooled rows are blanked before they go back; the end row is destroyed anyway.
        if (rowKind(row) != fightrules::EndRow)
            row.setText(QString());
        Put_Row(row);
    }
}

// Clearing

void Fight::Fight_Empty()
{
    for (const ui::Node& column : {mFriend, mEnemy}) {
        for (const ui::Node& card : column.children()) {
            card.find(QStringLiteral("head/target")).setActive(false);
            // A fade begun by Fight_remove would otherwise run on in the pooled card, and its end
            // would rename the card and put it back a second time.
            ui::tween::stopAll(card);
        }
        Player_Pool->Put_All(column);
    }
}

void Fight::Put_Buttons()
{
    Item_Pool->Put_All(mItems);
    Item_Pool->Put_All(mQiyao);
    Item_Pool->Put_All(mNeiyao);
}

// Runs when the log's end row is pressed. It gives back the buttons, rows and cards, hides the
// screen, and lays out and scrolls InIt's xin again.
void Fight::The_End()
{
    Put_Buttons();
    Reset_Message();
    mFight.setActive(false);
    Fight_Empty();
    InIt::xin.rebuildLayout();
    InIt::xin_main.setVerticalPosition(0);
}

void Fight::Attack(const Json& attack)
{
    const ui::Node attacker = Find_Card(json::qtext(attack, "id"));
    const ui::Node target = Find_Card(json::qtext(attack, "target"));
    // Both cards must be on the screen and differ; otherwise the attack is not animated.
    if (!attacker || !target || attacker == target)
        return;
    ATrigger* victim = Trigger(target);
    // Set before the attacker starts, since the struck card reacts on contact and must by then
    // know that a blow is coming and how it ends. Any result but "dodge", a missing one too,
    // counts as a hit.
    victim->victim = true;
    victim->results = json::qtext(attack, "result") == QLatin1String("dodge") ? QStringLiteral("dodge")
                                                                               : QStringLiteral("hit");
    const QString trick = json::qtext(attack, "trick");
    Trigger(attacker)->Start_Action(target, trick.isEmpty() ? QStringLiteral("0") : trick);
}

// Desktop keys

void Fight::Press_Skill(int index) const
{
    // index is the place among the buttons now in the list, so with three buttons 0 to 2 are
    // accepted. The press goes through the button's own click and sends the command bound to it.
    if (!Showing() || !mItemsMain.activeSelf() || index < 0 || index >= mItems.childCount())
        return;
    mItems.child(index).click();
}

void Fight::Press_Taopao() const
{
    if (Showing())
        mTaopao.click();
}
