/*
 * Rebuilds the event window from each message, with one row per event and one button per command
 * in it. Each row is paired with an HD_Close in mEntries, which receives the row, its text, its
 * title block and its button holder. Clear_Rows drops both sides together, before a redraw or
 * after a closing button.
 */
#include "guild/HuoDong.h"

#include "protocol/Main.h"

namespace {
QString text(const Json& obj, const char* key) { return json::qtext(obj, key); }
} // namespace

HuoDong::HuoDong(const ui::Node& window) : mWindow(window)
{
    mClose = mWindow.find(QStringLiteral("close"));
    mItem = mWindow.find(QStringLiteral("list/Viewport/item"));
    mBut = mWindow.find(QStringLiteral("list/Viewport/Button"));
    mContent = mWindow.find(QStringLiteral("list/Viewport/Content"));
    mClose.setClick([this] { mWindow.setActive(false); });
    mHandlers.Add(this, {{"huodong", &HuoDong::OnHuoDong}});
}

void HuoDong::Clear_Rows()
{
    // The HD_Close objects go first, since they were given nodes of the rows destroyed next.
    mEntries.clear();
    Main::Destroy_all(mContent);
}

void HuoDong::The_HuoDong(const Json& all_data)
{
    Clear_Rows();
    // Anything but an array gives no rows, yet the window still opens.
    for (const Json& event : all_data.is_array() ? all_data : Json::array()) {
        ui::Node row = ui::clone(mItem, mContent);
        row.find(QStringLiteral("msg")).setRichText(text(event, "text"));
        row.find(QStringLiteral("k/name")).setRichText(text(event, "title"));
        row.find(QStringLiteral("k/time")).setRichText(text(event, "time"));
        const ui::Node holder = row.find(QStringLiteral("but"));
        const Json* buts = json::child(event, "buts");
        for (const Json& b : buts && buts->is_array() ? *buts : Json::array()) {
            ui::Node button = ui::clone(mBut, holder);
            button.setActive(true);
            button.setRichText(text(b, "name"));
            const QString cmd = text(b, "cmd");
            const bool closes = text(b, "is_close") == QStringLiteral("1");
            // The command and the closing flag are copied, because the message may be gone when
            // the tap comes.
            button.onClick([this, cmd, closes] {
                Main::Send(cmd);
                if (closes) {
                    mWindow.setActive(false);
                    Clear_Rows();
                }
            });
        }
        row.setActive(true);
        mEntries.push_back(std::make_unique<HD_Close>(row, row.find(QStringLiteral("msg")),
                                                      row.find(QStringLiteral("k")), holder));
    }
    mWindow.setActive(true);
}
