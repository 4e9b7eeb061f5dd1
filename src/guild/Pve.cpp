/*
 * Shows one of two views inside the challenge panel, driven by three server messages. A "tiaozhan"
 * message goes to Set_Me, which updates the player's own record and, when opponents come along,
 * rebuilds their rows with Add_Items. The two ranking messages first switch the view and then
 * share Pve_Top, which adapts to the type it is given. Opponent rows are cloned and destroyed,
 * while ranking rows are borrowed from a pool and handed back before each refill and on Close.
 * Clicks on a row send a text command that carries its ranking position.
 */
#include "guild/Pve.h"

#include "core/InIt.h"
#include "core/ObjectPool.h"
#include "guild/PveText.h"
#include "protocol/Main.h"

namespace {

QString text(const Json& obj, const char* key) { return json::qtext(obj, key); }

// A reused row must not keep the last player's portrait when this one has none.
void showHead(const ui::Node& head, const Json& entry, const char* sexKey)
{
    if (json::integer(entry, "icon") != 0)
        Main::Set_head(head, text(entry, sexKey), text(entry, "icon"));
    else
        head.setPicture(QString(), QString());
}

} // namespace

Pve::Pve()
{
    // Created before the handlers are registered, because Pve_Top takes its rows from this pool.
    Pve_But_Pool = std::make_unique<ObjectPool>(QStringLiteral("Pve_But_Pool"), InIt::top_item, 50);
    InIt::pve.find(QStringLiteral("close")).setClick([this] { Close(); });
    mHandlers.Add(this, {
        {"tiaozhan", &Pve::OnTiaozhan},
        {"tiaozhan_top", &Pve::OnTiaozhanTop},
        {"exp_top", &Pve::OnExpTop},
    });
}

// Defined here, where ObjectPool is a complete type; the header merely forward-declares it, which
// is not enough for unique_ptr to delete it.
Pve::~Pve() = default;

ui::Node Pve::Me(const char* path) const { return InIt::pve_me.find(QString::fromLatin1(path)); }

void Pve::OnTiaozhan(const Handler::Args& a) { Set_Me(a.Value()); }

void Pve::OnTiaozhanTop(const Handler::Args& a)
{
    Show_Ranking();
    Pve_Top(a.Value(), QStringLiteral("zhanli"));
}

void Pve::OnExpTop(const Handler::Args& a)
{
    Show_Ranking();
    Pve_Top(a.Value(), QStringLiteral("score"));
}

void Pve::Show_Ranking()
{
    InIt::pve.setActive(true);
    InIt::pve_pve.setActive(false);
    InIt::pve_top.setActive(true);
}

void Pve::Set_Me(const Json& data)
{
    if (json::has(data, "top_num"))
        Me("top/value").setText(text(data, "top_num") + QStringLiteral("名"));
    if (json::has(data, "num"))
        num = json::integer(data, "num");
    if (json::has(data, "max_num"))
        max_num = json::integer(data, "max_num");
    // Both numbers share one label, so either key redraws it with the kept value of the other: a
    // first message with just num 3 shows 3/5.
    if (json::has(data, "num") || json::has(data, "max_num"))
        Draw_Counts();
    if (json::has(data, "reset_index"))
        reset_index = json::integer(data, "reset_index");
    if (json::has(data, "max_reset_index"))
        max_reset_index = json::integer(data, "max_reset_index");
    if (json::has(data, "reset_index") || json::has(data, "max_reset_index"))
        Draw_Resets();
    if (json::has(data, "name"))
        Me("name/value").setRichText(text(data, "name"));
    if (json::has(data, "icon") && json::has(data, "gender"))
        Main::Set_head(Me("head/head"), text(data, "gender"), text(data, "icon"));
    if (json::has(data, "max_yuanbao")) {
        const std::int64_t ingots = json::integer(data, "max_yuanbao");
        Me("yuanbao/value").setText(text(data, "max_yuanbao") + QStringLiteral("元宝"));
        Me("yuanbao/receive").set("enabled", ingots > 0);
    }
    // Without an opponents object the visible view stays as it is, so a message with counters
    // alone does not pull the player out of a ranking.
    if (const Json* opponents = json::child(data, "data"); opponents && opponents->is_object()) {
        InIt::pve.setActive(true);
        InIt::pve_pve.setActive(true);
        InIt::pve_top.setActive(false);
        Main::Destroy_all(InIt::pve_list);
        for (const auto& [top, entry] : opponents->items())
            Add_Items(json::qs(top), entry);
    }
}

void Pve::Draw_Counts()
{
    Me("num/value").setText(QString::number(num) + QLatin1Char('/') + QString::number(max_num));
}

void Pve::Draw_Resets()
{
    Me("num/refresh/value")
        .setText(QStringLiteral("重置") + QString::number(reset_index) + QLatin1Char('/') + QString::number(max_reset_index));
    Me("num/refresh").set("enabled", reset_index > 0);
}

void Pve::Add_Items(const QString& top, const Json& data)
{
    ui::Node row = ui::clone(InIt::pve_item, InIt::pve_list);
    row.setName(top);
    row.find(QStringLiteral("zhanli")).setText(pve::Zhanli(json::has(data, "zhanli") ? data["zhanli"] : Json()));
    showHead(row.find(QStringLiteral("head/head")), data, "gender");
    row.find(QStringLiteral("party")).setRichText(pve::Opponent_Party(text(data, "banghui_name")));
    row.find(QStringLiteral("name")).setRichText(QStringLiteral("姓名:") + text(data, "name"));
    row.find(QStringLiteral("top")).setText(QStringLiteral("排名:第") + top + QStringLiteral("名"));
    // The position is copied into the lambda, since the click comes after this call has returned.
    row.find(QStringLiteral("challenge")).setClick([top] { Main::Send(QStringLiteral("pve -hit ") + top); });
    row.setActive(true);
    row.find(QStringLiteral("head")).setClick([top] { Main::Send(QStringLiteral("pve look ") + top); });
}

void Pve::Pve_Top(const Json& data, const QString& type)
{
    if (json::has(data, "top_num"))
        InIt::pve_top.find(QStringLiteral("me/top/value")).setText(pve::Own_Place(text(data, "top_num")));
    const Json* entries = json::child(data, "data");
    // Missing or null data keeps the rows already shown, whereas other non-object data, such as an
    // empty array, gets past here and empties the list.
    if (!entries || entries->is_null())
        return;
    // Done before the loop, so that Get can hand the same rows out again.
    Pve_But_Pool->Put_All(InIt::top_list);
    if (!entries->is_object())
        return;
    const bool power = type == QStringLiteral("zhanli");
    const std::string key = type.toStdString();
    for (const auto& [place, entry] : entries->items()) {
        const QString p = json::qs(place);
        ui::Node row = Pve_But_Pool->Get();
        row.setName(p);
        // The type is also the key of the ranked value in each entry; an entry without it gets a
        // null value.
        const Json value = json::has(entry, key) ? entry[key] : Json();
        row.find(QStringLiteral("zhanli"))
            .setText(power ? pve::Zhanli(value) : QStringLiteral("修为:") + json::qs(json::text(value)));
        showHead(row.find(QStringLiteral("head/head")), entry, "gender");
        row.find(QStringLiteral("name")).setRichText(pve::Ranked_Name(text(entry, "banghui_name"), text(entry, "name")));
        row.find(QStringLiteral("title")).setRichText(pve::Title(text(entry, "title")));
        row.find(QStringLiteral("top")).setText(QStringLiteral("第") + p + QStringLiteral("名"));
        // For place 3 this gives "pve look 3" in the power ranking and "stats score 3" in the
        // other.
        const QString command = (power ? QStringLiteral("pve look ") : QStringLiteral("stats score ")) + p;
        row.find(QStringLiteral("head")).setClick([command] { Main::Send(command); });
        row.setParent(InIt::top_list);
    }
}

void Pve::Close()
{
    InIt::pve.setActive(false);
    Main::Destroy_all(InIt::pve_list);
    Pve_But_Pool->Put_All(InIt::top_list);
}
