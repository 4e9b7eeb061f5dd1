/*
 * Shows one meridian at a time and turns clicks into "beat" commands. Wire binds the scene's fixed
 * toggles, buttons and acupoints once, with commands built from their node names. A "meridians"
 * message goes to The_Meridians, which picks the map, lets Set_Location paint it, and refills the
 * two gain lists and the item toggles. It also sets meridian and item_id, which the attempt
 * buttons read when pressed. Gain lines and item toggles are pooled, while log lines are cloned up
 * to a limit and then reused.
 */
#include "character/Meridians.h"

#include "character/SheetText.h"
#include "core/ObjectPool.h"
#include "protocol/Main.h"
#include "protocol/PromptFields.h"

#include <QColor>

namespace {

const QColor kClosed(72, 72, 72, 255);
const QColor kOpen(32, 201, 202, 255);
// The same colour as kOpen, more transparent: alpha 175 of 255.
const QColor kOpenLine(32, 201, 202, 175);

void paint(const ui::Node& point, const QColor& dot, const QColor& line)
{
    point.set("color", dot);
    point.find(QStringLiteral("line")).set("color", line);
}

// The acupoints of a point map: its children that carry a marker.
QList<ui::Node> acupoints(const ui::Node& map)
{
    // The order of the children is kept because Set_Location works by position in this list; a
    // child without an "a" node is no acupoint and must not shift the count.
    QList<ui::Node> out;
    for (const ui::Node& n : map.children())
        if (!n.name().isEmpty() && n.find(QStringLiteral("a")))
            out << n;
    return out;
}

} // namespace

Meridians::Meridians(const ui::Node& tab) : mMeridians(tab)
{
    mPoints = tab.find(QStringLiteral("points"));
    mClass = tab.find(QStringLiteral("class"));
    mTheData = tab.find(QStringLiteral("obtain/Viewport/Content"));
    mAllData = tab.find(QStringLiteral("all_obtain/Viewport/Content"));
    mDataItem = tab.find(QStringLiteral("data_item"));
    mProp = tab.find(QStringLiteral("prop"));
    mPropItem = tab.find(QStringLiteral("prop_item"));
    mPropTitle = tab.find(QStringLiteral("prop_title"));
    mPropObtain = tab.find(QStringLiteral("prop_obtain"));
    mButs = tab.find(QStringLiteral("buts"));
    mMeaasgeMain = tab.find(QStringLiteral("log"));
    mMeaasge = mMeaasgeMain.find(QStringLiteral("Viewport/Content"));
    mText = tab.find(QStringLiteral("log_text"));

    Meridians_Pool = std::make_unique<ObjectPool>(QStringLiteral("Meridians_Pool"), mDataItem, 10);
    Meridians_Item_Pool = std::make_unique<ObjectPool>(QStringLiteral("Meridians_Item_Pool"), mPropItem, 3);
    Wire();

    mHandlers.Add(this, {
        {"meridians", &Meridians::OnMeridians},
        {"meridians_write", &Meridians::OnWrite},
    });
}

// Defined here, where ObjectPool is a complete type; the header only declares it, and the
// unique_ptr members need the full type to delete their pools.
Meridians::~Meridians() = default;

void Meridians::Wire()
{
    for (const ui::Node& toggle : mClass.children()) {
        const QString name = toggle.name();
        if (name.isEmpty())
            continue;
        // The node's name is the command's last word, so renaming a toggle in the scene changes
        // what is sent; unnamed nodes are skipped.
        toggle.setToggleOn([name] { Main::Send(QStringLiteral("beat -list ") + name); });
    }
    for (const ui::Node& button : mButs.children()) {
        const QString count = button.name();
        if (count.isEmpty())
            continue;
        // Only count is fixed here. meridian and item_id are read at the press, so the command
        // follows the latest message and choice: meridian "带脉", item "x" and button "10" send
        // "beat with 带脉 to x for 10".
        button.setClick([this, count] {
            Main::Send(QStringLiteral("beat with ") + meridian + QStringLiteral(" to ") + item_id + QStringLiteral(" for ")
                       + count);
        });
    }
    for (const ui::Node& map : mPoints.children())
        for (const ui::Node& point : acupoints(map)) {
            // Built once, as the names of map and point are all it needs: point "p" on map "m"
            // sends "beat m -look p".
            const QString cmd = QStringLiteral("beat ") + map.name() + QStringLiteral(" -look ") + point.name();
            point.setClick([cmd] { Main::Send(cmd); });
        }
}

void Meridians::OnMeridians(const Handler::Args& a)
{
    The_Meridians(prompt::needObject(a.Value()));
}

void Meridians::OnWrite(const Handler::Args& a)
{
    The_Write(prompt::needText(a.Value()));
}

void Meridians::Open()
{
    // Switching the first toggle on asks for its meridian; ask here only
    // when it is on already, so one request goes out.
    const ui::Node first = mClass.firstChild();
    if (!first || first.isOn())
        Main::Send(QStringLiteral("beat -list 带脉"));
    mMeridians.setActive(true);
    if (first)
        first.setOn(true);
}

void Meridians::Close()
{
    // Hands the pooled rows back; the log, meridian and item_id are left as they are, and the
    // reply to the next Open fills the lists again.
    Meridians_Pool->Put_All(mTheData);
    Meridians_Pool->Put_All(mAllData);
    Meridians_Item_Pool->Put_All(mProp);
    mMeridians.setActive(false);
}

void Meridians::The_Meridians(const Json& data)
{
    const QString name = prompt::needText(data, "name");
    // The field has to be present, but a value that is no whole number counts as 0.
    const long long location = json::toInt(prompt::need(data, "location")).value_or(0);
    meridian = name;
    ui::Node p;
    for (const ui::Node& map : mPoints.children()) {
        // The wanted map is only remembered here. Set_Location shows it after painting, so it does
        // not appear in the colours of an earlier state.
        if (map.name() == name)
            p = map;
        else
            map.setActive(false);
    }
    Set_Location(location, p, json::qtext(data, "p"));
    mPropObtain.setRichText(json::qtext(data, "a_obtain"));
    // Both gain lists are optional: a missing key gives an empty array, which just clears the
    // list.
    Lines(mTheData, data.value("obtain", Json::array()));
    Lines(mAllData, data.value("all_obtain", Json::array()));

    Meridians_Item_Pool->Put_All(mProp);
    // An empty item_id means that nothing is chosen yet. The first entry below takes it and is
    // switched on, the later ones are switched off: for "a" and "b", item_id becomes "a". With no
    // entries it stays empty.
    item_id.clear();
    const Json need = data.value("need", Json::array());
    for (const Json& entry : prompt::needArray(need)) {
        const QString id = prompt::needText(entry, "id");
        ui::Node toggle = Meridians_Item_Pool->Get();
        toggle.setName(id);
        // Set_Item_Count writes the same "1/" label when the number changes, so the two formats
        // must stay alike.
        toggle.find(QStringLiteral("Label")).setRichText(json::qtext(entry, "name") + QStringLiteral("1/")
                                                         + json::qtext(entry, "number"));
        toggle.setParent(mProp);
        toggle.setAsLastSibling();
        toggle.setToggleOn([this, toggle] { item_id = toggle.name(); });
        if (item_id.isEmpty()) {
            item_id = id;
            toggle.setOn(true);
        } else {
            // Set explicitly because a toggle from the pool may still be on from its last use.
            toggle.setOn(false);
        }
    }
    // A message that arrives while the tab is closed opens it.
    if (!mMeridians.activeSelf())
        mMeridians.setActive(true);
}

void Meridians::Lines(const ui::Node& list, const Json& texts)
{
    // Done before the type check, so a value that is not an array still clears the old lines.
    Meridians_Pool->Put_All(list);
    if (!texts.is_array())
        return;
    for (const Json& t : texts) {
        ui::Node line = Meridians_Pool->Get();
        line.find(QStringLiteral("Text")).setRichText(json::qs(json::text(t)));
        line.setParent(list);
        line.setAsLastSibling();
    }
}

void Meridians::Set_Location(long long l, const ui::Node& p, const QString& probability)
{
    const QList<ui::Node> points = acupoints(p);
    // Turns the location and the number of acupoints into how many are open, which one is marked
    // and whether attempts are possible. With open 3 and marked 3, points 0 to 2 are lit and point
    // 3 carries the marker.
    const sheet::Points state = sheet::Location(l, int(points.size()));
    for (const ui::Node& point : points) {
        // Everything is reset first, because the map may still show the markers and colours of an
        // earlier location.
        point.find(QStringLiteral("a")).setActive(false);
        paint(point, kClosed, kClosed);
    }
    // A negative index means that there is no next acupoint, and the title is then blank.
    if (state.marked >= 0) {
        const ui::Node next = points.at(state.marked);
        next.find(QStringLiteral("a")).setActive(true);
        // Point "p" with probability "50%" gives "p穴(50%)".
        mPropTitle.setText(next.name() + QStringLiteral("穴(") + probability + QLatin1Char(')'));
    } else {
        mPropTitle.setText(QString());
    }
    for (int i = 0; i < state.open; ++i)
        paint(points.at(i), kOpen, kOpenLine);
    mButs.setActive(state.attempts);
    p.setActive(true);
}

void Meridians::The_Write(const QString& str)
{
    ui::Node line;
    // The first 20 lines are cloned; after that the oldest is moved to the end and given the new
    // text, so the log does not grow.
    if (mMeaasge.childCount() < kLogLines) {
        line = ui::clone(mText, mMeaasge);
    } else {
        line = mMeaasge.firstChild();
        line.setAsLastSibling();
    }
    line.setRichText(str);
    line.setActive(true);
    mMeaasge.rebuildLayout();
    mMeaasgeMain.setVerticalPosition(0);
}

void Meridians::Set_Item_Count(const QString& id, const QString& name, long long count)
{
    // Changes are ignored while the tab is closed, as opening it asks for fresh data.
    if (!mMeridians.activeSelf())
        return;
    for (const ui::Node& toggle : mProp.children())
        if (toggle.name() == id)
            toggle.find(QStringLiteral("Label")).setRichText(name + QStringLiteral("1/") + QString::number(count));
}

void Meridians::Remove_Item(const QString& id)
{
    if (!mMeridians.activeSelf())
        return;
    // The toggle goes back to the pool that The_Meridians draws from, so it is not destroyed.
    for (const ui::Node& toggle : mProp.children())
        if (toggle.name() == id)
            Meridians_Item_Pool->Put(toggle);
}
