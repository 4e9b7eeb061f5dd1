#include "protocol/Main.h"

#include "core/Data.h"
#include "core/InIt.h"
#include "core/JsonText.h"
#include "core/SaveFile.h"
#include "core/Settings.h"
#include "protocol/Backlog.h"
#include "protocol/Dispatcher.h"
#include "protocol/KeyTable.h"
#include "protocol/MudSocket.h"
#include "protocol/StageOne.h"
#include "protocol/codec/Gbk.h"
#include "ui/Announce.h"
#include "ui/FrameLoop.h"
#include "ui/RowWindow.h"
#include "ui/Task.h"

#include <QDateTime>
#include <deque>
#include <memory>
#include <mutex>

namespace {

const QString kPhoneReminder =
    QStringLiteral("<#821A1A>您目前尚未绑定手机，请前往设置绑定手机以<#88ff00>保证账号安全</color>！</color>");

std::unique_ptr<MudSocket> ownedSocket;
QMetaObject::Connection pauseNotices;
std::mutex clockGuard;
std::function<std::int64_t()> clockFn;
// The output window keeps kWindowLines - 1 lines. A frame's lines wait as
// text and are shown at its end; see ui::RowWindow.
ui::RowWindow& window()
{
    static ui::RowWindow w(Main::kWindowLines - 1,
                           {[] { return InIt::xin; },
                            [](int) {
                                // A spare first; it has the window's width, so the text is laid out once.
                                ui::Node line = InIt::xin_pool ? InIt::xin_pool.firstChild() : ui::Node();
                                if (line)
                                    line.setParent(InIt::xin);
                                else if ((line = ui::clone(InIt::chat_text1, InIt::xin)) && Main::Line_Made)
                                    Main::Line_Made(line);
                                line.setActive(true);
                                line.setAsLastSibling();
                                return line;
                            },
                            [](const ui::Node& oldest) {
                                if (InIt::xin_pool && InIt::xin_pool.childCount() <= Main::kWindowLines)
                                    oldest.setParent(InIt::xin_pool); // kept for reuse, text and all
                                else
                                    oldest.destroy();
                            }});
    return w;
}

// The spares that showing `written` lines one at a time leaves: each line
// takes a spare (or a new clone) and, from the window's 30th line on, sends
// the oldest back while the holder has 30 or fewer.
int sparesAfter(int lines, int spares, std::size_t written)
{
    for (std::size_t i = 0; i < written; ++i) {
        if (lines == Main::kWindowLines - 1 && spares >= 1 && spares <= Main::kWindowLines + 1)
            break; // from here on each line gives back the spare it took
        if (spares > 0)
            --spares;
        if (++lines >= Main::kWindowLines) {
            --lines;
            if (spares <= Main::kWindowLines)
                ++spares;
        }
    }
    return spares;
}

// The end of the frame: the frame's lines into the window, the spares as
// many as line-by-line showing would leave, one layout, the scroll down.
void showWindow()
{
    const int lines = InIt::xin.childCount();
    const int spares = InIt::xin_pool.childCount();
    const std::size_t written = window().Flush();
    if (InIt::xin_pool) {
        const int want = sparesAfter(lines, spares, written);
        while (InIt::xin_pool.childCount() > want)
            InIt::xin_pool.lastChild().destroy();
        while (InIt::xin_pool.childCount() < want) {
            const ui::Node line = ui::clone(InIt::chat_text1, InIt::xin_pool);
            if (!line)
                break;
            line.setActive(true);
            if (Main::Line_Made)
                Main::Line_Made(line);
        }
    }
    InIt::xin.rebuildLayout();
    InIt::xin_main.setVerticalPosition(0);
}

bool showQueued = false;
std::uint64_t showFrame = 0;

// One showing per frame; one queued with a queue that was cleared is
// replaced in the next frame.
void showAtEndOfFrame()
{
    const std::uint64_t frame = ui::FrameLoop::instance().frameCount();
    if (showQueued && showFrame == frame)
        return;
    showQueued = true;
    showFrame = frame;
    InIt::actionlist1.Add([] {
        showQueued = false;
        showWindow();
    });
}

// One output line on the interface thread.
void showLine(const QString& text)
{
    if (Data::me.is_figt) {
        if (Main::FightMessage)
            Main::FightMessage(text);
        return;
    }
    if (Main::Learning && Main::Learning()) {
        if (Main::LearnMessage)
            Main::LearnMessage(text);
        return;
    }
    // The new-character screen covers the window: the server's answer to a
    // name shows under the name entry as well.
    if (InIt::register_name.activeInHierarchy())
        InIt::register_name.find(QStringLiteral("tip")).setRichText(text.trimmed());
    if (!InIt::xin)
        return;
    window().Add(0, [text](const ui::Node& line) {
        const QString shown = text.endsWith(QLatin1Char('\r')) ? text.chopped(1) : text;
        line.setRichText(shown);
        ui::announce(shown); // only what reaches the screen is read out
    });
    showAtEndOfFrame();
}

// Rising notices waiting for their second: one bounded queue served by one
// frame task (a flood of notices costs one task and kMaxNotices texts).
std::deque<QString> notices;
bool serving = false;

ui::Task serveNotices()
{
    // Also when the scene ends the task: its notices go with it.
    struct Done {
        ~Done()
        {
            serving = false;
            notices.clear();
        }
    } done;
    while (!notices.empty()) {
        co_await ui::EndOfFrame{};
        const std::int64_t now = Main::Now();
        // The same notice is not repeated within 2 seconds.
        while (!notices.empty() && notices.front() == Data::Data_rice_text && now - Data::Data_rice_time <= 2)
            notices.pop_front();
        if (!notices.empty() && now - Data::Data_rice_time > 0) {
            InIt::Rice(notices.front());
            Data::Data_rice_time = now; // the guard's clock, also when a test injects one
            notices.pop_front();
        }
        // Otherwise still the second of the last notice: try again at the end of the next frame.
    }
}

} // namespace

Main::Main()
{
    InIt::Script_Main = this;
    SaveFile::EmptyJson(QStringLiteral("chat"));
    if (Music_InIt)
        Music_InIt();
    ui::FrameLoop::instance().setTargetFrameRate(40);
    mHandlers.Add(this, {
        {"write_1", &Main::OnWrite1},
        {"is_logind", &Main::OnIsLogind},
    });
    QObject::disconnect(pauseNotices);
    pauseNotices = QObject::connect(&ui::FrameLoop::instance(), &ui::FrameLoop::backgroundChanged,
                                    [](bool background) { OnApplicationPause(background); });
}

Main::~Main()
{
    QObject::disconnect(pauseNotices);
    CloseSocket();
    if (InIt::Script_Main == this)
        InIt::Script_Main = nullptr;
}

void Main::OnWrite1(const Handler::Args& a) { Rich_Yan(QString::fromStdString(json::text(a.Value()))); }

void Main::OnIsLogind(const Handler::Args&)
{
    if (InIt::liaotian_main.activeSelf())
        InIt::liaotian_main.setActive(false);
}

void Main::OnApplicationPause(bool paused)
{
    // The frame loop itself runs at 1 frame a second while in the background.
    if (paused)
        return;
    ui::FrameLoop::instance().setTargetFrameRate(40);
    if (Data::is_start_game) {
        Data::is_start_game = false;
        return;
    }
    // Rows that came while away are below the view: show the newest.
    InIt::liaotian_xin.setVerticalPosition(0);
}

void Main::Start()
{
    OnApplicationPause(false); // the resume that comes with the start
    if (Button_enenv)
        Button_enenv();
    Pool();
    CloseSocket();
    ownedSocket = std::make_unique<MudSocket>(Data::me.Server_ip, Data::me.Server_port);
    Data::socket = ownedSocket.get();
    if (Data::me.Phone.size() <= 4)
        Writ(kPhoneReminder);
    if (Backpack_Layout)
        Backpack_Layout();
}

void Main::CloseSocket()
{
    MudSocket* s = Data::socket;
    if (s)
        s->Close(); // joins the I/O thread, the only other reader of Data::socket
    Data::socket = nullptr;
    ownedSocket.reset();
}

QString Main::Unsendable(const QString& text)
{
    const std::u32string missing = codec::Unencodable(text.toStdString());
    if (missing.empty())
        return {};
    QStringList shown;
    for (char32_t c : missing)
        shown << QString::fromUcs4(&c, 1);
    return QStringLiteral("无法发送这些字符：") + shown.join(QStringLiteral(" "));
}

bool Main::Send(const QString& text)
{
    if (const QString refused = Unsendable(text); !refused.isEmpty()) {
        InIt::actionlist.Add([refused] { Rich_Yan(refused); });
        return false;
    }
    if (MudSocket* s = Data::socket)
        s->Send(text);
    return true;
}

void Main::Writ(const QString& text)
{
    InIt::actionlist.Add([text] { showLine(text); });
}

void Main::Parsing(std::string_view rawLine, MudSocket* via)
{
    Handle(stageone::Classify(rawLine), via);
}

void Main::ParsingText(const std::string& line, MudSocket* via)
{
    Handle(stageone::ClassifyText(line), via);
}

void Main::Handle(stageone::Line line, MudSocket* via)
{
    using K = stageone::Kind;
    auto answer = [via](const QString& text) {
        if (via)
            via->Send(text);
        else
            Send(text);
    };
    switch (line.kind) {
    case K::AskAccount:
        answer(Data::me.UID + QLatin1Char('|') + Data::me.Key);
        return;
    case K::AskToken:
        answer(Settings::LoginToken());
        return;
    case K::Negotiation:
    case K::Dropped:
        return;
    case K::Message:
        InIt::actionlist.Add([message = std::move(line.message), ticket = Backlog::Take(line.text.size())] {
            Dispatcher::Dispatch(message);
        });
        return;
    case K::Text:
        InIt::actionlist.Add([text = QString::fromStdString(line.text), ticket = Backlog::Take(line.text.size())] {
            showLine(text);
        });
        return;
    }
}

bool Main::IsJsonStart(std::string_view text)
{
    return json::isJsonStart(text);
}

bool Main::IsJsonStart(const QString& text)
{
    return json::isJsonStart(text.trimmed().toStdString());
}

void Main::Rich_Yan(const QString& text)
{
    if (notices.size() >= kMaxNotices)
        notices.pop_front(); // the oldest waiting notice gives way
    notices.push_back(text);
    if (!serving) {
        serving = true;
        serveNotices();
    }
}

std::size_t Main::WaitingNotices()
{
    return notices.size();
}

void Main::SetClock(std::function<std::int64_t()> seconds)
{
    std::lock_guard lock(clockGuard);
    clockFn = std::move(seconds);
}

std::int64_t Main::Now()
{
    {
        std::lock_guard lock(clockGuard);
        if (clockFn)
            return clockFn();
    }
    return QDateTime::currentSecsSinceEpoch();
}

void Main::Pool()
{
    for (int i = 0; i < 2; ++i)
        ui::clone(InIt::chat_text, InIt::chat_pool).setActive(true);
    for (int i = 0; i < kWindowLines; ++i) {
        const ui::Node line = ui::clone(InIt::chat_text1, InIt::xin_pool);
        line.setActive(true);
        if (Line_Made && line)
            Line_Made(line);
    }
}

void Main::Destroy_all(const ui::Node& node)
{
    ui::RowWindow::ClearFor(node); // lines not shown yet go with the ones shown
    for (int i = node.childCount() - 1; i >= 0; --i)
        node.child(i).destroy();
}

Main::Picture Main::Get_head(const QString& sex, const QString& id)
{
    return {sex == QStringLiteral("男性") ? Data::Data_men : Data::Data_women, id};
}

void Main::Set_head(const ui::Node& image, const QString& sex, const QString& id)
{
    const Picture p = Get_head(sex, id);
    ui::Node(image).setPicture(p.atlas, p.name);
}

QPointF Main::Coordxy(const ui::Node& root, const ui::Node& node)
{
    const QSizeF size = node.size();
    return node.mapToNode(root, QPointF(size.width() / 2, size.height() / 2));
}
