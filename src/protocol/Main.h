#pragma once
// The game scene's main controller: the output window (Writ), the command
// entry (Send), the dispatcher's first stage (Parsing), the rising-notice
// guard (Rich_Yan), small shared node helpers and the scene start sequence.
//
// Scene use (GameScene): create one Main after InIt::Create (it empties the
// chat log, loads the sound settings, sets 40 fps and registers its message
// handlers), then call Start() once every panel exists.
#include "protocol/Handlers.h"
#include "ui/Node.h"

#include <QPointF>
#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>

class MudSocket;

namespace stageone {
struct Line;
}

class Main {
public:
    Main();
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    // Scene start, in order: Button_enenv hook, Pool(), the connection to
    // Server_ip:Server_port of the player record (Data::socket), the phone
    // reminder when Phone has 4 characters or fewer, the Backpack_Layout hook.
    void Start();

    // Sends one command line on the game connection (the text up to its
    // first CR or LF); dropped when there is none. Never blocks. Any thread.
    // Text with characters the connection's encoding lacks is refused whole
    // with a rising notice naming them (they would arrive as "?"); false then.
    static bool Send(const QString& text);
    // The notice for text with such characters; empty when it can be sent.
    static QString Unsendable(const QString& text);
    // Shows a line in the output window (or, while a fight or the master's
    // learning view is open, in their logs). Any thread; returns at once.
    static void Writ(const QString& text);

    // Stage one of the dispatcher, on the receive thread: one raw line (GBK,
    // ending with CR, no LF; the connection keeps its opening negotiation
    // line). Answers the handshake, parses JSON objects and queues their
    // dispatch, shows plain text (a 0xFF byte as U+FFFD).
    // The handshake answers go back through via when given (the connection
    // that received the line, which may not be in Data::socket yet).
    static void Parsing(std::string_view rawLine, MudSocket* via = nullptr);
    // The same for a line already decoded to UTF-8.
    static void ParsingText(const std::string& line, MudSocket* via = nullptr);
    // Trimmed of CR, LF and blanks: at least 2 characters, {...} or [...].
    static bool IsJsonStart(std::string_view text);
    static bool IsJsonStart(const QString& text);
    // Acts on a classified line: answers, queues the dispatch, or shows it.
    static void Handle(stageone::Line line, MudSocket* via = nullptr);

    // Rising notice unless it repeats the last one within 2 seconds; a
    // different text within the same second waits for the next second.
    // Interface thread. At most kMaxNotices wait; beyond that the oldest
    // waiting one is dropped.
    static void Rich_Yan(const QString& text);
    static std::size_t WaitingNotices();
    static constexpr std::size_t kMaxNotices = 50;
    // Wall clock in whole seconds since 1970 (UTC) for the guard; tests
    // inject their own. Empty: the system clock.
    static void SetClock(std::function<std::int64_t()> seconds);
    static std::int64_t Now();

    // Fills the spare-line holder (xin_pool) and the chat ticker pool.
    static void Pool();
    // Destroys every child of node, last child first.
    static void Destroy_all(const ui::Node& node);

    // Head pictures: the picture id of the atlas "men" for "男性", else "women".
    struct Picture {
        QString atlas;
        QString name;
    };
    static Picture Get_head(const QString& sex, const QString& id);
    static Picture Iconhead(const QString& sex, const QString& id) { return Get_head(sex, id); }
    static void Set_head(const ui::Node& image, const QString& sex, const QString& id);

    // The centre of node in the local coordinates of root.
    static QPointF Coordxy(const ui::Node& root, const ui::Node& node);

    // Hooks set by the game scene and by later panels: the protocol layer
    // sits below them and cannot call them by name.
    // Fight log: while Data::me.is_figt, Writ goes here (or nowhere).
    static inline std::function<void(const QString&)> FightMessage;
    // Master's learning view: while Learning() holds, Writ goes to LearnMessage.
    static inline std::function<bool()> Learning;
    static inline std::function<void(const QString&)> LearnMessage;
    // Start sequence: the fixed controls (world), the backpack grid (items),
    // the sound settings (core).
    static inline std::function<void()> Button_enenv;
    static inline std::function<void()> Backpack_Layout;
    static inline std::function<void()> Music_InIt;
    // Each new line node of the output window (its links become commands).
    static inline std::function<void(const ui::Node&)> Line_Made;

    // Pause and resume notices (the frame loop's background changes). A
    // resume sets 40 fps; the first one (Data::is_start_game, the start's own,
    // given by Start()) stops there, later ones scroll the chat window down.
    static void OnApplicationPause(bool paused);

    // Closes and frees the connection in Data::socket (log-out, scene end).
    static void CloseSocket();

    static constexpr int kWindowLines = 30;

private:
    void OnWrite1(const Handler::Args& a);
    void OnIsLogind(const Handler::Args& a);

    Handlers mHandlers; // "write_1", "is_logind"
};
