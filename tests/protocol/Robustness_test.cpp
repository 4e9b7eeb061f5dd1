// No line, however broken, crashes the client or stops later lines.
#include "NoScene.h"
#include "ProtocolSupport.h"
#include "protocol/Backlog.h"
#include "protocol/MudSocket.h"
#include "protocol/ReciveData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>

namespace {

class Robustness : public jhtest::NoScene {
protected:
    void SetUp() override
    {
        NoScene::SetUp();
        KeyTable::SetHandler("write", [this](const Handler::Args& a) { last = json::text(a.Value()); });
    }
    // A marker message after the junk is still handled.
    void ExpectStillWorking(const std::string& tag)
    {
        Main::ParsingText("{\"write\":\"" + tag + "\"}\r");
        Frame();
        EXPECT_EQ(last, tag);
    }

    std::string last;
};

} // namespace

TEST_F(Robustness, RandomBytes)
{
    std::mt19937 rng(7);
    ReciveData buffer;
    std::string line;
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(rng() % 300, '\0');
        for (char& c : bytes)
            c = static_cast<char>(rng() % 4 == 0 ? "{}[]\"\r\n\xFF"[rng() % 8] : rng() % 256);
        if (!buffer.Append(bytes))
            buffer = ReciveData();
        while (buffer.Get(line))
            Main::Parsing(line);
        if (round % 100 == 0)
            Frame();
    }
    Frame();
    ExpectStillWorking("after random bytes");
}

TEST_F(Robustness, TwoMebibyteLineWithoutEnd)
{
    ReciveData buffer;
    const std::string chunk(4096, 'x');
    bool refused = false;
    for (int i = 0; i < 512 && !refused; ++i)
        refused = !buffer.Append(chunk);
    EXPECT_TRUE(refused); // the connection treats this as a read failure and reconnects
    EXPECT_LE(buffer.Held(), ReciveData::kBufferSize);
    // Handed over whole (as a parser sees it), a 2 MiB line is only text.
    Main::ParsingText(std::string(2 << 20, 'y') + "\r");
    Main::ParsingText("{" + std::string(2 << 20, ' ') + "}\r");
    Frame();
    EXPECT_EQ(shown.size(), 1);
    ExpectStillWorking("after a long line");
}

TEST_F(Robustness, DeepNesting)
{
    for (int depth : {100, 300, 100000, 600000}) {
        std::string deep = "{\"write\":\"deep\",\"room\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
        Main::ParsingText(deep + "\r");
        std::string objects;
        for (int i = 0; i < depth; ++i)
            objects += "{\"a\":";
        Main::ParsingText("{\"chat\":" + objects + "1" + std::string(depth, '}') + "}\r");
        // The same nesting as JSON text inside a value the dispatcher parses again.
        const std::string inner = "{\\\"a\\\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
        Main::ParsingText("{\"fight_data\":\"" + inner + "\",\"updata\":\"" + inner + "\"}\r");
        Frame();
    }
    ExpectStillWorking("after deep nesting");
}

TEST_F(Robustness, NestingGuardTakes256LevelsAndRefuses257)
{
    // The message object itself is the first level.
    for (const auto& [depth, taken] : {std::pair{255, true}, std::pair{256, true}, std::pair{257, false}}) {
        const int inner = depth - 1;
        const std::string tag = "depth " + std::to_string(depth);
        last.clear();
        Main::ParsingText("{\"write\":\"" + tag + "\",\"a\":" + std::string(inner, '[') + std::string(inner, ']') + "}\r");
        Frame();
        EXPECT_EQ(last == tag, taken) << tag;
        EXPECT_EQ(json::nestedTooDeep(std::string(depth, '[') + std::string(depth, ']')), !taken) << tag;
    }
}

TEST_F(Robustness, WrongTypesForEveryKey)
{
    const std::vector<std::string> values = {
        "null", "0", "-1", "1.5", "true", "\"\"", "\"x|y\"", "[]", "[1,\"a\",null]", "{}",
        R"({"data":5,"target":"pack","id":[],"max_pack_count":"z","num":{},"list":7,"ch":1,"sms":{},
           "sms_list":3,"notice":"x","system":{},"reset":"a","receive":1,"apply":[],"remove":{},"max_message":[]})",
        R"({"target":"pack","data":{"i":5}})", R"({"data":{"x":null},"sms":[1,null,{"y_id":[]}]})",
        R"({"1":{"2":{"3":null}}})", "\"{\\\"a\\\":\"",
    };
    int round = 0;
    for (const KeyTable::Row& row : KeyTable::Rows()) {
        for (const std::string& v : values) {
            Main::ParsingText("{\"" + std::string(row.key) + "\":" + v + ",\"write\":\"t\"}\r");
            if (++round % 50 == 0)
                Frame();
        }
    }
    Frame();
    ExpectStillWorking("after wrong types");
}

// A server sending faster than the interface shows: the receive side holds
// a bounded backlog and stops reading, so TCP pushes back and the server's
// writes block; once frames run every line arrives, in order. How much the
// kernel's socket buffers take before the writes block depends on the machine
// and its load (receive windows grow with the measured round trip), so the
// server writes until its writes stall, not a fixed amount.
TEST_F(Robustness, BacklogIsBoundedAndNothingIsLost)
{
    constexpr std::size_t kCapBytes = 96u << 20; // far beyond any socket buffers: a reader that never stops
    const struct {
        std::size_t lineBytes;
        int linesPerWrite;
    } cases[] = {{40, 64}, {512 << 10, 1}};
    for (const auto& c : cases) {
        shown.clear();
        const int cap = static_cast<int>(kCapBytes / c.lineBytes);
        jhtest::Server server;
        MudSocket socket(QStringLiteral("127.0.0.1"), server.Port()); // the real first stage and backlog
        server.Accept();
        std::atomic<int> written{0};
        std::atomic<bool> stop{false}, done{false};
        std::thread writer([&] {
            try {
                for (int i = 0; i < cap && !stop.load();) {
                    std::string batch;
                    for (int k = 0; k < c.linesPerWrite; ++k, ++i) {
                        std::string line = std::to_string(i) + " ";
                        line.resize(c.lineBytes, 'x');
                        batch += line + "\r\n";
                    }
                    server.Write(batch);
                    written.store(i);
                }
            } catch (const std::exception&) { // the connection went (a failed check below)
            }
            done.store(true);
        });
        struct Joined { // a failed check leaves no thread behind
            std::thread& t;
            MudSocket& socket;
            ~Joined()
            {
                socket.Close();
                if (t.joinable())
                    t.join();
            }
        } joined{writer, socket};
        // No frame runs: the reader fills the backlog and stops; the writes
        // stall once the socket buffers are full.
        ASSERT_TRUE(jhtest::WaitFor([] { return Backlog::Full(); }, 30000));
        ASSERT_TRUE(jhtest::WaitFor([&] {
            const int before = written.load();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            return written.load() == before;
        }, 60000));
        EXPECT_LE(Backlog::Lines(), Backlog::kMaxLines + 4096 / 2) << c.lineBytes;
        EXPECT_LE(Backlog::Bytes(), Backlog::kMaxBytes + (1u << 20)) << c.lineBytes;
        EXPECT_FALSE(done.load()) << "the server's writes block";
        EXPECT_LT(written.load(), cap) << c.lineBytes;
        stop.store(true); // the write under way ends once frames free the backlog
        ASSERT_TRUE(jhtest::WaitFor([&] {
            Frame();
            return done.load() && shown.size() >= written.load() + 1; // the connection message, then every line
        }, 60000));
        writer.join();
        ASSERT_EQ(shown.size(), written.load() + 1);
        for (int i = 0; i < written.load(); ++i)
            ASSERT_TRUE(shown[i + 1].startsWith(QString::number(i) + " ")) << i;
        socket.Close();
        Frame();
        EXPECT_EQ(Backlog::Lines(), 0u);
    }
}
