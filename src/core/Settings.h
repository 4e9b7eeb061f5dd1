#pragma once
// Deployment settings (config/jianghu.ini): account-service and payment base
// URLs, the default game server and Key, the login token, the community
// group. Loaded once at start; every reader takes them from here.
#include <QString>

class Settings {
public:
    // Reads the defaults compiled from config/jianghu.ini, then overrides them
    // with the keys of path (when given and readable).
    static void Load(const QString& path = {});

    static QString LaunchHost();  // [launch] host
    static QString PayHost();     // [launch] pay_host
    static QString ServerIp();    // [game] server_ip
    static int ServerPort();      // [game] server_port
    static QString DefaultKey();  // [game] default_key
    static QString LoginToken();  // [game] login_token
    static QString GroupKey();    // [community] group_key
    static QString GroupPage();   // [community] group_page

    // The app's data folder (--data DIR, else the platform's app data folder).
    static void SetDataDir(const QString& dir);
    static QString DataDir();
};
