/*
 * Draws the character sheet, the head display and the list of titles from Data::me.Score. A
 * "score" message redraws the sheet through Score_Data, while Updat_Score stores one changed field
 * and then updates just the places that show it. Several values appear on both the sheet and the
 * head display, so a change has to reach both. The gauges read the stored score and not an
 * argument, so data must be stored before it is drawn. A "titles" message fills the title list,
 * whose buttons send a title's position back.
 */
#include "character/Score.h"

#include "character/Figure.h"
#include "character/PanelCalls.h"
#include "character/SheetText.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "protocol/Main.h"
#include "protocol/PromptFields.h"

namespace {

// Set_Family compares with this exact text to decide whether the family button is hidden.
const QString kFree = QStringLiteral("自由人士");

QString q(const char* s) { return QString::fromUtf8(s); }

// Sheet rows shown as the field's text, in drawing order.
constexpr const char* kRows[] = {"gender", "exp", "pot", "sp", "ap", "atk", "pp", "dp", "master", "xdl"};
// Each pair shares one row, named after its first field, and sheet::Pair makes the text from both.
constexpr const char* kPairs[][2] = {{"wx", "wx2"}, {"str", "str2"}, {"con", "con2"}, {"dex", "dex2"}};
// These serve both as keys in "sc_ap" and as row names in the scene, so the two have to match; kDp
// works the same way with "sc_dp".
constexpr const char* kAp[] = {"unarmed_ap", "whip_ap", "sword_ap", "blade_ap", "club_ap"};
constexpr const char* kDp[] = {"unarmed_dp", "sword_dp", "whip_dp", "blade_dp", "club_dp"};

ui::Node valueGroup(int index)
{
    // Picks a group by position, so the order of the children in the scene matters: group 0 holds
    // yuanbao and coin, group 1 combat_exp and potential.
    return InIt::mudmain.find(QStringLiteral("hp/data")).child(index);
}

void setBar(const ui::Node& bar, const std::optional<double>& fill)
{
    // Without a fill value the bar keeps its last position.
    if (fill)
        bar.setValue(*fill);
}

} // namespace

Score::Score(const ui::Node& canvas)
{
    mScoreMain = canvas.find(QStringLiteral("figure/score"));
    mScore = mScoreMain.find(QStringLiteral("View/Viewport/Content"));
    mExp = valueGroup(1).find(QStringLiteral("combat_exp/Text"));
    mPot = valueGroup(1).find(QStringLiteral("potential/Text"));
    mYuanBao = valueGroup(0).find(QStringLiteral("yuanbao/Text"));
    mMoney = valueGroup(0).find(QStringLiteral("coin/Text"));
    mHeadName = InIt::mudmain.find(QStringLiteral("hp/head/name"));
    mHeadQi = InIt::mudmain.find(QStringLiteral("hp/qi"));
    mHeadNeili = InIt::mudmain.find(QStringLiteral("hp/neili"));
    mHead = InIt::mudmain.find(QStringLiteral("hp/head/head"));
    mHpTitle = InIt::mudmain.find(QStringLiteral("hp/head/title"));
    mTitle = mScoreMain.find(QStringLiteral("titles"));
    mTitleList = mTitle.find(QStringLiteral("list/Viewport/Content"));
    mTitleItem = mTitle.find(QStringLiteral("list/Viewport/item"));
    mTitleClose = mTitle.find(QStringLiteral("close"));

    mTitleClose.setClick([this] { Close_Titles(); });
    const ui::Node ask = mScore.find(QStringLiteral("title/but"));
    // Only asks for the titles; the list opens when the "titles" message comes in.
    ask.setClick([] { Main::Send(QStringLiteral("title")); });

    mHandlers.Add(this, {
        {"score", &Score::OnScore},
        {"titles", &Score::OnTitles},
    });
}

void Score::OnScore(const Handler::Args&)
{
    // The message's own arguments are not used: Data::me.Score must already hold the new score
    // when this handler runs.
    Score_Data(Data::me.Score);
}

void Score::OnTitles(const Handler::Args& a)
{
    const Json& titles = prompt::needArray(a.Value());
    Set_Score_Active(Title, true);
    // Opening does not clear the list, so a second "titles" message while it is open would
    // otherwise add its rows below the old ones.
    Clear_Titles();
    // Counts from 0 and is what the wear button sends, so the third title's button sends "title
    // 2".
    int k = 0;
    for (const Json& t : titles) {
        Titles_List(prompt::needText(t, "title"), json::qtext(t, "msg"), json::text(t, "use") == "true", k);
        ++k;
    }
}

void Score::Set_Row(const char* key, const QString& text)
{
    // The key is the row's node name: "exp" sets the text of "exp/value".
    mScore.find(q(key) + QStringLiteral("/value")).setRichText(text);
}

void Score::Score_Data(const Json& sc)
{
    using sheet::Field;
    Data::me.Id_user = Field(sc, "id");
    Set_Row("name", Field(sc, "name"));
    mHeadName.setRichText(Field(sc, "name"));
    Set_Row("title", Field(sc, "title"));
    mHpTitle.setRichText(Field(sc, "title"));
    for (const char* key : kRows)
        Set_Row(key, Field(sc, key));
    for (const auto& p : kPairs)
        Set_Row(p[0], sheet::Pair(sc, p[0], p[1]));
    Set_Row("family", Field(sc, "family"));
    Set_Family(Field(sc, "family"));
    // A score without the group gives an empty object, so the rows are still rewritten and keep no
    // values from an earlier score.
    const Json ap = json::has(sc, "sc_ap") ? sc.at("sc_ap") : Json::object();
    const Json dp = json::has(sc, "sc_dp") ? sc.at("sc_dp") : Json::object();
    for (const char* key : kAp)
        Set_Row(key, Field(ap, key));
    for (const char* key : kDp)
        Set_Row(key, Field(dp, key));

    if (!Field(sc, "icon").isEmpty()) // no picture named: the placeholder stays
        Main::Set_head(mHead, Field(sc, "gender"), Field(sc, "icon"));
    mYuanBao.setText(Field(sc, "yuanbao"));
    mMoney.setText(Field(sc, "money"));
    mExp.setText(Field(sc, "exp"));
    mPot.setText(Field(sc, "pot"));

    // The figure panel may not exist. When it does, these two buttons follow their flags both
    // ways, on and off.
    if (InIt::Script_Figure) {
        InIt::Script_Figure->Set_Buts_Active(QStringLiteral("strengthen"), sheet::Flag(sc, "is_qianghua"));
        InIt::Script_Figure->Set_Buts_Active(QStringLiteral("meridians"), sheet::Flag(sc, "is_meridian"));
    }
    // Unlike the figure buttons above, the shop and command nodes are only switched on here; a
    // false flag leaves them as they are.
    if (sheet::Flag(sc, "is_shop"))
        InIt::mShop.setActive(true);
    if (sheet::Flag(sc, "is_cmd"))
        InIt::mCmds.setActive(true);
    Set_Qi();
    Set_Mp();
}

void Score::Set_Family(const QString& family)
{
    // Any family other than kFree shows the button, even an empty text.
    InIt::mMain.find(QStringLiteral("botton/family")).setActive(family != kFree);
}

void Score::Set_Qi() { Set_Gauge("qi", "max_qi", mScore.find(QStringLiteral("qi/Slider")), mHeadQi); }

void Score::Set_Mp() { Set_Gauge("mp", "max_mp", mScore.find(QStringLiteral("neili/Slider")), mHeadNeili); }

// The sheet's slider and the head's gauge show the same value of its maximum.
void Score::Set_Gauge(const char* key, const char* maxKey, const ui::Node& slider, const ui::Node& head)
{
    // Both numbers come from the stored score, so when only "max_qi" changes it is still paired
    // with the current "qi". If no fill can be worked out, the bars stay put but the labels are
    // rewritten.
    const Json& sc = Data::me.Score;
    const auto fill = sheet::Fill(sc, key, maxKey);
    const QString label = sheet::Pair(sc, key, maxKey);
    setBar(slider, fill);
    setBar(head, fill);
    slider.find(QStringLiteral("value")).setText(label);
    head.find(QStringLiteral("Text")).setText(label);
}

void Score::Updat_Score(const QString& key, const QString& value)
{
    // Stored first, because the gauge, title and banghui branches below read the value back from
    // Data::me.Score.
    Data::me.Update_Score(json::ss(key), json::ss(value));
    const std::string k = json::ss(key);
    // Any text but "0" counts as on. The flag branches act only then, so a flag that turns to "0"
    // hides nothing until a full score is drawn, and that affects just the two figure buttons.
    const bool on = value != QStringLiteral("0");
    if (k == "qi" || k == "max_qi")
        Set_Qi();
    else if (k == "mp" || k == "max_mp")
        Set_Mp();
    else if (k == "pot") {
        mPot.setText(value);
        Set_Row("pot", value); // the sheet shows it too
    } else if (k == "exp") {
        Set_Row("exp", value);
        mExp.setText(value);
    } else if (k == "name") {
        Set_Row("name", value);
        mHeadName.setRichText(value);
    } else if (k == "title") {
        // Read back through sheet::Field, as Score_Data does, so both paths show the title in the
        // same form.
        Set_Row("title", sheet::Field(Data::me.Score, "title"));
        mHpTitle.setRichText(sheet::Field(Data::me.Score, "title"));
    } else if (k == "yuanbao") {
        // The shop is told of both currencies and of "canye_jifen", which has no text of its own
        // here.
        calls::Shop_Update_Text(key, value);
        mYuanBao.setText(value);
    } else if (k == "money") {
        calls::Shop_Update_Text(key, value);
        mMoney.setText(value);
    } else if (k == "canye_jifen")
        calls::Shop_Update_Text(key, value);
    else if (k == "family") {
        Set_Row("family", value);
        Set_Family(value);
    } else if (k == "is_qianghua" && on && InIt::Script_Figure)
        InIt::Script_Figure->Set_Buts_Active(QStringLiteral("strengthen"), true);
    else if (k == "is_meridian" && on && InIt::Script_Figure)
        InIt::Script_Figure->Set_Buts_Active(QStringLiteral("meridians"), true);
    else if (k == "is_shop" && on)
        InIt::mShop.setActive(true);
    else if (k == "banghui")
        Banghui(sheet::Field(Data::me.Score, "banghui"));
}

void Score::Banghui(const QString& value)
{
    // "0" stands for no guild. The stored party then returns to its default, and Guild_Changed
    // gets false; any other value passes true and leaves the party alone.
    const bool none = value == QStringLiteral("0");
    if (none) {
        Main::Send(QStringLiteral("banghui -a"));
        Data::me.Party = Player::DefaultParty();
    }
    // The callback is optional and is skipped while unset.
    if (Guild_Changed)
        Guild_Changed(!none);
}

void Score::Titles_List(const QString& name, const QString& msg, bool use, int k)
{
    ui::Node row = ui::clone(mTitleItem, mTitleList);
    row.setActive(true);
    row.find(QStringLiteral("k/name")).setRichText(name);
    // Only the label differs for a title in use; the button sends the same "title" command in both
    // cases.
    if (use)
        row.find(QStringLiteral("k/wear/Text")).setText(QStringLiteral("取消佩戴"));
    const ui::Node text = row.find(QStringLiteral("msg"));
    text.setRichText(msg.isEmpty() ? QStringLiteral("该称号没有属性！") : msg);
    const ui::Node nameBut = row.find(QStringLiteral("k/name"));
    // Showing the text changes the row's height, so the row is laid out again.
    nameBut.setClick([row, text] {
        text.setActive(true);
        row.rebuildLayout();
    });
    // Built on this row's text node and kept only as long as the row: Clear_Titles drops both
    // together.
    mTitleMsgs.push_back(std::make_unique<Title_msg>(text));
    const ui::Node wear = row.find(QStringLiteral("k/wear"));
    wear.setClick([this, k] {
        Main::Send(QStringLiteral("title ") + QString::number(k));
        Close_Titles();
    });
}

void Score::Close_Titles()
{
    Set_Score_Active(Title, false);
}

void Score::Set_Score_Active(TYPESCORE key, bool k)
{
    if (key == Score_) {
        mScoreMain.setActive(k);
        return;
    }
    // Reached for the title list alone. Closing it also removes its rows, as each "titles" message
    // builds them anew.
    mTitle.setActive(k);
    if (!k)
        Clear_Titles();
}

void Score::Clear_Titles()
{
    // The message objects go before the rows, since they were made from nodes inside them.
    mTitleMsgs.clear();
    Main::Destroy_all(mTitleList);
}
