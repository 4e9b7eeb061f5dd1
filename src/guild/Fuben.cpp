/*
 * Fills the instance window from two server messages. Set_List makes a row for each instance, and
 * choosing a row sends that row's command; Set_Data shows one instance's details and binds the
 * enter button to the command that came with them.
 */
#include "guild/Fuben.h"

#include "core/InIt.h"
#include "protocol/Main.h"

namespace {
QString text(const Json& obj, const char* key) { return json::qtext(obj, key); }
} // namespace

Fuben::Fuben(const ui::Node& canvas)
{
    mFuben = canvas.find(QStringLiteral("fuben"));
    mClose = mFuben.find(QStringLiteral("close"));
    mList = mFuben.find(QStringLiteral("list/Viewport/Content"));
    mItem = mFuben.find(QStringLiteral("list/Viewport/item"));
    mDesc = mFuben.find(QStringLiteral("info/desc"));
    mGet = mFuben.find(QStringLiteral("info/get"));
    mCount = mFuben.find(QStringLiteral("info/count"));
    mEnter = mFuben.find(QStringLiteral("info/enter"));
    mClose.setClick([this] { Close(); });
    mHandlers.Add(this, {
        {"fuben_list", &Fuben::OnList},
        {"fuben_data", &Fuben::OnData},
    });
}

void Fuben::Set_List(const Json& list)
{
    Main::Destroy_all(mList);
    // Anything but an array counts as an empty list, and the window still opens.
    for (const Json& entry : list.is_array() ? list : Json::array()) {
        ui::Node row = ui::clone(mItem, mList);
        row.setActive(true);
        row.find(QStringLiteral("name")).setRichText(text(entry, "name"));
        const QString cmd = text(entry, "cmd");
        row.onToggleOn([cmd] { Main::Send(cmd); });
    }
    mFuben.setActive(true);
    // The main layout gives way while this window is up; Close has to bring it back.
    InIt::mLayout.setActive(false);
}

void Fuben::Set_Data(const Json& data)
{
    mDesc.setRichText(text(data, "desc"));
    mGet.setRichText(text(data, "get"));
    mCount.setRichText(text(data, "count"));
    const QString cmd = text(data, "cmd");
    // The command is copied into the handler because data may be gone when the click comes.
    mEnter.setClick([this, cmd] {
        Main::Send(cmd);
        Close();
    });
}

void Fuben::Close()
{
    mFuben.setActive(false);
    InIt::mLayout.setActive(true);
    Main::Destroy_all(mList);
}
