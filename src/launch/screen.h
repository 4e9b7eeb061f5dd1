#pragma once
// The launch canvas's second component: is the service open, which game
// servers exist (with the ones this device entered before), and the list of
// accounts saved on this device.
#include "core/Json.h"
#include "ui/Node.h"
#include "ui/Task.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QUrl>

class logininit;

class screen : public QObject {
    Q_OBJECT
public:
    // Starts the service check, the server list request and the saved-account list.
    explicit screen(logininit* owner);
    ~screen() override;

    ui::Task Get_Validation(QUrl url);
    ui::Task Get_server(QUrl url);
    void UserList();
    static QColor Get_State_Color(const QString& state);

    // Choose element i of the service's list; closePanels when the player tapped it.
    void Choose(int i, const Json& element, bool closePanels);
    void ToggleUserList();

    QString Server_State; // "state" of the chosen server; empty until one is chosen

private:
    void ShrinkUserList(std::function<void()> done);
    void FillPassword(const QString& account, const QString& legacy);
    void MoveClearPasswords(const Json& users);
    // Rows of the full server list are made as the list scrolls near its end,
    // kServerRows at a time: a list of any length costs what is shown.
    void ShowMoreServers();
    void WatchServerScroll();

    static constexpr int kServerRows = 24;
    logininit* mOwner;
    Json mServers = Json::array();
    std::size_t mShownServers = 0;
    int mWatcher = 0;
};
