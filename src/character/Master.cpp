/*
 * Runs two linked views: the list of skills a teacher offers and a learning view for one of them.
 * A "master_sk" message replaces Master_Data and rebuilds the list, and a row's click opens the
 * learning view, which takes the teacher's side from Master_Data and the player's from
 * Data::me.Skills. Pressing a learn button sets is_learn; from then until the view is closed,
 * Main::Learning reports true and "new_skill" refreshes the texts. Rows and message lines come
 * from pools and go back there when a view is refilled or closed.
 */
#include "character/Master.h"

#include "character/SheetText.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "core/ObjectPool.h"
#include "protocol/Main.h"
#include "protocol/PromptFields.h"

Master::Master(const ui::Node& canvas)
{
    mMaster = canvas.find(QStringLiteral("master"));
    mClose = mMaster.find(QStringLiteral("close"));
    mTitle = mMaster.find(QStringLiteral("title"));
    mList = mMaster.find(QStringLiteral("list/Viewport/Content"));
    mItem = mMaster.find(QStringLiteral("list/Viewport/item"));
    mTypes = mMaster.find(QStringLiteral("types"));
    mType = mMaster.find(QStringLiteral("type"));
    mLearn = canvas.find(QStringLiteral("learn"));
    mLearnClose = mLearn.find(QStringLiteral("close"));
    mLearnData = mLearn.find(QStringLiteral("data"));
    mLearnBut = mLearn.find(QStringLiteral("buts/learn1"));
    mLearnBut10 = mLearn.find(QStringLiteral("buts/learn10"));
    mLearnBut100 = mLearn.find(QStringLiteral("buts/learn100"));
    mLearnTitle = mLearn.find(QStringLiteral("title"));
    mLearnMessageMain = mLearn.find(QStringLiteral("xin"));
    mLearnMessage = mLearnMessageMain.find(QStringLiteral("Viewport/Content"));

    Item_Pool = std::make_unique<ObjectPool>(QStringLiteral("Master_Item_Pool"), mItem, 25);
    // 31 is kMaxLines plus one: Message takes a new line before it hands the oldest back, so for a
    // moment 31 are out.
    Message_Pool = std::make_unique<ObjectPool>(QStringLiteral("Master_Message_Pool"), InIt::chat_text1, 31);

    mClose.setClick([this] { Close(); });
    mLearnClose.setClick([this] { Close_Learn(); });

    Main::Learning = [this] { return is_learn; };
    Main::LearnMessage = [this](const QString& line) { Message(line); };

    mHandlers.Add(this, {
        {"master_sk", &Master::OnMasterSk},
        {"new_skill", &Master::OnNewSkill},
    });
}

Master::~Master()
{
    // Both hooks capture this, so they are cleared here; a call after destruction would run on a
    // dead object.
    Main::Learning = nullptr;
    Main::LearnMessage = nullptr;
}

void Master::OnMasterSk(const Handler::Args& a)
{
    Set_Data(prompt::needObject(a.Value()));
}

void Master::OnNewSkill(const Handler::Args& a)
{
    // Before the first press of a learn button is_learn is false, and a changed skill leaves the
    // view alone.
    if (is_learn)
        Set_Data(json::qs(a.Sub()));
}

QString Master::Chinese_types(const QString& type)
{
    return sheet::Chinese_types(type);
}

void Master::Set_Data(const Json& data)
{
    // Checked before Master_Data is replaced, because Skill_list reads "items" with at(), which
    // needs the key to exist.
    prompt::needObject(data, "items");
    Master_Data = data;
    mTitle.setRichText(json::qtext(data, "title"));
    // Another teacher's classes are not this one's.
    Main::Destroy_all(mTypes);
    // Made by hand, since Skill_list adds toggles only for classes it meets in the items and ends
    // by switching on the toggle of the class it shows.
    Skills_type(QStringLiteral("all"));
    Skill_list(QStringLiteral("all"));
}

void Master::Skills_type(const QString& type)
{
    // Skill_list calls this for each entry, so a class that already has its toggle ends here and
    // gets no second one.
    if (InIt::Find_obj(type, mTypes))
        return;
    ui::Node toggle = ui::clone(mType, mTypes);
    toggle.find(QStringLiteral("Label")).setText(Chinese_types(type));
    toggle.setActive(true);
    toggle.setName(type);
    toggle.setToggleOn([this, type] { Skill_list(type); });
}

void Master::Skill_list(const QString& type)
{
    Item_Pool->Put_All(mList);
    const Json& items = Master_Data.at("items");
    const std::string want = json::ss(type);
    for (auto it = items.begin(); items.is_object() && it != items.end(); ++it) {
        const Json& entry = it.value();
        const std::string entryType = json::text(entry, "type");
        // Comes before the filter, so a class gets its toggle even when its skills are not listed:
        // showing class "a" still adds a toggle for an entry of class "b".
        Skills_type(json::qs(entryType));
        if (want != "all" && entryType != want)
            continue;
        ui::Node row = Item_Pool->Get();
        row.find(QStringLiteral("name")).setRichText(json::qtext(entry, "name"));
        row.find(QStringLiteral("desc")).setRichText(json::qtext(entry, "desc"));
        row.find(QStringLiteral("lvl")).setText(sheet::Level_Text(entry));
        row.setParent(mList);
        row.setAsLastSibling();
        row.setName(json::qs(it.key()));
        // The click keeps its own copies of id and name; entry refers into Master_Data, which the
        // next "master_sk" replaces.
        row.setClick([this, id = json::qs(it.key()), name = json::qtext(entry, "name")] { Open_Learn(id, name); });
    }
    mMaster.setActive(true);
    // The main layout stays hidden through both views until Close shows it again.
    InIt::mLayout.setActive(false);
    if (const ui::Node toggle = InIt::Find_obj(type, mTypes))
        toggle.setOn(true);
}

void Master::Open_Learn(const QString& id, const QString& name)
{
    mMaster.setActive(false);
    // Must come before Set_Data(id), which returns at once while the learning view is inactive.
    mLearn.setActive(true);
    Set_Data(id);
    mLearnTitle.setRichText(name);
    // The count is added per button: teacher "m", skill "s" and the middle button give "learn m
    // from s to 10".
    const QString base = QStringLiteral("learn ") + json::qtext(Master_Data, "master") + QStringLiteral(" from ") + id
        + QStringLiteral(" to ");
    const struct {
        ui::Node button;
        const char* count;
    } kButtons[] = {{mLearnBut, "1"}, {mLearnBut10, "10"}, {mLearnBut100, "100"}};
    for (const auto& b : kButtons) {
        b.button.setClick([this, cmd = base + QLatin1String(b.count)] {
            Main::Send(cmd);
            // Raised by the press and not by opening the view, so output is diverted only once
            // learning has been asked for.
            is_learn = true;
        });
    }
}

void Master::Set_Data(const QString& skill)
{
    if (!mLearn.activeSelf())
        return;
    const std::string id = json::ss(skill);
    const Json* items = json::child(Master_Data, "items");
    const Json* taught = items ? json::child(*items, id) : nullptr;
    // A skill the teacher does not list leaves the teacher's lines as they were; the player's
    // lines below are set either way.
    if (taught) {
        mLearnData.find(QStringLiteral("max_lvl")).setText(QStringLiteral("师傅所会等级") + json::qtext(*taught, "level"));
        mLearnData.find(QStringLiteral("ob_desc")).setRichText(json::qtext(*taught, "desc"));
    }
    const ui::Node lvl = mLearnData.find(QStringLiteral("lvl"));
    const ui::Node desc = mLearnData.find(QStringLiteral("desc"));
    if (const Json* own = json::child(Data::me.Skills, id)) {
        lvl.setText(QStringLiteral("你所会等级") + sheet::Level_Text(*own));
        desc.setRichText(json::qtext(*own, "desc"));
    } else {
        lvl.setText(QStringLiteral("你不会此技能"));
        desc.setText(QStringLiteral("马马虎虎"));
    }
}

void Master::Message(const QString& str)
{
    ui::Node line = Message_Pool->Get();
    // With 30 lines shown, the first and oldest one leaves before the new one is attached, so the
    // count stays at 30.
    if (mLearnMessage.childCount() >= kMaxLines)
        Message_Pool->Put(mLearnMessage.firstChild());
    line.setParent(mLearnMessage);
    line.setAsLastSibling();
    line.setRichText(str);
    line.setActive(true);
    // The scroll is queued, and this Master may be gone when it runs: the weak pointer expires
    // with mAlive, and the action then touches nothing. The layout is rebuilt first so that the
    // position is set against a height that includes the new line.
    InIt::actionlist1.Add([alive = std::weak_ptr<bool>(mAlive), this] {
        if (alive.expired())
            return;
        mLearnMessage.rebuildLayout();
        mLearnMessageMain.setVerticalPosition(0);
    });
}

void Master::Close()
{
    Item_Pool->Put_All(mList);
    mMaster.setActive(false);
    InIt::mLayout.setActive(true);
}

void Master::Close_Learn()
{
    // Open_Learn only hid the list, so its rows are still in place and need no refill.
    mMaster.setActive(true);
    mLearn.setActive(false);
    Message_Pool->Put_All(mLearnMessage);
    is_learn = false;
}
