#pragma once
// Data::socket on a loopback game server through the real connection, so
// that a test reads back the commands the client sent (Main::Send).
// Header-only: the binaries that include it link the protocol module.
#include "core/Data.h"
#include "protocol/Main.h"
#include "protocol/MudSocket.h"
#include "protocol/ProtocolSupport.h"
#include "protocol/codec/Gbk.h"

#include <QStringList>
#include <memory>

namespace jhtest {

class GameLink {
public:
    ~GameLink() { Close(); }

    // Connects and makes the connection Data::socket; false when it did not come up.
    bool Connect()
    {
        MudSocket::Hooks hooks{[](std::string_view, MudSocket&) {}, [](const QString&) {}};
        mSocket = std::make_unique<MudSocket>(QStringLiteral("127.0.0.1"), mServer.Port(), hooks);
        mServer.Accept();
        if (!jhtest::WaitFor([this] { return mSocket->Up(); }))
            return false;
        Data::socket = mSocket.get();
        return true;
    }

    // Data::socket cleared and the connection closed (when there was one).
    void Close()
    {
        if (!mSocket)
            return;
        Data::socket = nullptr;
        mSocket->Close();
    }

    // Every line sent since the last call: a marker is sent and read back.
    QStringList Sent()
    {
        static int markers = 0;
        const QString marker = QStringLiteral("#mark%1").arg(++markers);
        Main::Send(marker);
        QStringList lines;
        for (;;) {
            const std::string raw = mServer.ReadLine();
            if (raw.empty())
                break;
            QString line = QString::fromStdString(codec::FromGbk(raw));
            line.chop(line.endsWith(QLatin1Char('\n')) ? 1 : 0);
            if (line == marker)
                break;
            lines << line;
        }
        return lines;
    }

    MudSocket* Socket() const { return mSocket.get(); }
    jhtest::Server& Server() { return mServer; }

private:
    jhtest::Server mServer;
    std::unique_ptr<MudSocket> mSocket;
};

} // namespace jhtest
