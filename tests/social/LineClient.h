#pragma once
// A second player on the development world, as a plain text client: it
// answers the log-in handshake itself, names a new character, sends lines
// and waits for the lines it is told to expect. The game scene is one per
// process, so the other side of a two-player test plays through this.
#include "core/Json.h"
#include "protocol/MudSocket.h"
#include "protocol/ProtocolSupport.h"
#include "protocol/codec/Gbk.h"

#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class LineClient {
public:
    LineClient(int port, std::string uid, std::string key, std::string token, std::string name)
        : mUid(std::move(uid)), mKey(std::move(key)), mToken(std::move(token)), mName(std::move(name))
    {
        MudSocket::Hooks hooks;
        hooks.line = [this](std::string_view raw, MudSocket& via) { onLine(raw, via); };
        hooks.writ = [](const QString&) {};
        mSocket = std::make_unique<MudSocket>(QStringLiteral("127.0.0.1"), port, hooks);
    }
    ~LineClient() { mSocket->Close(); }

    void Send(const std::string& line) { mSocket->SendUtf8(line); }

    // The first line since the last match for which pred holds (consumed
    // with everything before it), or nothing within the time.
    std::optional<std::string> Until(const std::function<bool(const std::string&)>& pred, int ms = 8000)
    {
        std::optional<std::string> found;
        jhtest::WaitFor([&] {
            std::lock_guard lock(mGuard);
            for (; mNext < mLines.size(); ++mNext)
                if (pred(mLines[mNext])) {
                    found = mLines[mNext++];
                    return true;
                }
            return false;
        }, ms);
        return found;
    }
    // The next JSON message holding key, then sub-key when given.
    std::optional<Json> Message(const std::string& key, const std::string& sub = {}, int ms = 8000)
    {
        auto line = Until([&](const std::string& l) {
            auto j = json::parse(l);
            return j && j->is_object() && j->contains(key) && (sub.empty() || (*j)[key].contains(sub));
        }, ms);
        if (!line)
            return std::nullopt;
        return json::parse(*line);
    }
    bool Playing(int ms = 8000)
    {
        return jhtest::WaitFor([&] {
            std::lock_guard lock(mGuard);
            return mPlaying;
        }, ms);
    }

private:
    void onLine(std::string_view raw, MudSocket& via)
    {
        std::string line = codec::FromGbk(raw);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        if (!raw.empty() && static_cast<unsigned char>(raw[0]) == 0xFF)
            return;
        if (line == "验证账号：")
            return via.SendUtf8(mUid + "|" + mKey);
        if (line == "登录信息确认：")
            return via.SendUtf8(mToken);
        if (line.find("\"new_register\":1") != std::string::npos)
            return via.SendUtf8(mName + "|男性|3");
        std::lock_guard lock(mGuard);
        if (line.find("\"room\"") != std::string::npos)
            mPlaying = true;
        mLines.push_back(std::move(line));
    }

    std::string mUid, mKey, mToken, mName;
    std::unique_ptr<MudSocket> mSocket;
    std::mutex mGuard;
    std::vector<std::string> mLines;
    std::size_t mNext = 0;
    bool mPlaying = false;
};
