#pragma once
// The phone binding dialog and the payment panel on the real game scene, on
// a stepped frame clock, against a small account service whose replies the
// test sets; pages the panel opens are caught at the platform bridge.
#include "LaunchWorld.h"
#include "core/Data.h"
#include "core/InIt.h"
#include "launch/LaunchHooks.h"
#include "launch/Paym.h"
#include "launch/Phone.h"
#include "protocol/Main.h"
#include "common/SceneFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUrlQuery>

#include <mutex>

class AccountPanels : public jhtest::SceneFixture {
protected:
    void SetUp() override
    {
        now = 1'000'000;
        SceneFixture::SetUp();
        Main::SetClock([this] { return now / 1000; });
        Data::Data_rice_time = 0; // the notice guard's last second, left by earlier tests
        Data::Data_rice_text.clear();
        launch::Hooks::Plugin = [this](const QString& method, const QStringList& args) {
            calls << method + QLatin1Char(' ') + args.join(QLatin1Char(' '));
            return true;
        };
    }
    void TearDown() override
    {
        launch::Hooks::Plugin = nullptr;
        paym.reset();
        phone.reset();
        Main::SetClock({});
        SceneFixture::TearDown();
    }

    // The service answers path with body; every query it gets is kept.
    void serve(const char* path, std::function<std::string(const httplib::Request&)> body)
    {
        stub.http().Get(path, [this, path, body](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(guard);
                asked.push_back(std::string(path) + " " + req.target);
            }
            res.set_content(body(req), "application/json");
        });
    }
    void start()
    {
        stub.start();
        jhtest::UseService(stub.host());
    }
    std::vector<std::string> requests()
    {
        std::lock_guard lock(guard);
        return asked;
    }

    // Frames until done holds (replies arrive over loopback).
    bool until(const std::function<bool()>& done, int ms = 8000)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > ms)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            frames(1);
        }
        return true;
    }
    // Runs act past the notice guard's seconds; true once text is the newest
    // rising notice.
    bool says(const std::function<void()>& act, const QString& text)
    {
        now += 3000;
        Data::Data_rice_text.clear();
        act();
        return until([&] { return Data::Data_rice_text == text; });
    }

    // What the service's threads write to outlives the service: it is
    // stopped, its threads joined, before these go.
    std::mutex guard;
    std::vector<std::string> asked;
    jhtest::Stub stub;
    QStringList calls; // platform bridge calls, "method argument"
    std::unique_ptr<Phone> phone;
    std::unique_ptr<Paym> paym;
};
