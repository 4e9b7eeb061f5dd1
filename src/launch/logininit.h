#pragma once
// The launch scene's controller: resets the player record, checks the client
// version and brings the resource files up to date, runs the account forms
// (login, registration, password change), the character list, character
// creation and the entry into the game scene.
#include "core/Json.h"
#include "ui/Node.h"
#include "ui/Task.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <vector>

class Reset;
class notice;
class screen;

class logininit : public QObject {
    Q_OBJECT
public:
    // Runs the launch order on the scene whose root holds "Canvas", then
    // creates the screen component (service check, server list).
    explicit logininit(const ui::Node& sceneRoot, QObject* parent = nullptr);
    ~logininit() override;

    // Finds every node of the table below under the scene's "Canvas".
    void Obtain();
    // Each node with the node it is found under and its child path.
    struct NodePath {
        ui::Node* node;
        const ui::Node* from;
        const char* path;
    };
    std::vector<NodePath> Nodes();
    void Button_enenv();
    void inits();

    ui::Task Get_Version(QUrl url);
    ui::Task Get_Ab(QUrl url);
    ui::Task Download_Resources(QStringList k, ui::Node sliderProgress, Json data, Json data1);
    ui::Task DownloadVideoFile(QUrl uri, QString path, ui::Node sliderProgress);
    void ShowDownloadFailed(const QStringList& failed, const ui::Node& sliderProgress, const Json& data,
                            const Json& data1);
    void rice(const QString& text);

    // Account forms.
    void Login();
    void Register();
    void Change();
    void RequestRegCode();
    ui::Task Get_Login(QUrl url);
    ui::Task Get_registered(QUrl url);
    ui::Task Get_Change(QUrl url);
    ui::Task Get_Code(QUrl url, ui::Node but, QString key);
    ui::Task Code_Wait(ui::Node but);

    // Characters and entry.
    void ShowCharacters(const Json& list, const QString& phone);
    void AskCreate();
    ui::Task Get_Create(QUrl url);
    // Enters with a character; the account's phone (mAccountPhone) goes with it.
    void Enter(const Json& record);
    ui::Task LoadScene();

    // Character transfer.
    void Shift_Target(const QString& uid, ui::Node but);
    ui::Task Get_ShiftStart(QString uid, QString target);
    ui::Task Get_ShiftEnd(QString uid, QString target, QString code1, QString code2);

    // The launch canvas and its nodes (shared with screen).
    static inline ui::Node cameras, AnimText;
    static inline ui::Node download, download_but, download_qq, download_text, download_Slider, download_retry;
    static inline ui::Node yang, ye, ye_text, ye_but;
    static inline ui::Node loading, loading_slider, loading_percentage;
    static inline ui::Node textrise;
    static inline ui::Node login, registered, change, reset_main, server;
    static inline ui::Node login_user, login_pass, login_server, login_into, login_res, login_change,
        reset, user_drop;
    static inline ui::Node registered_user, registered_pass, registered_pass1, registered_into,
        registered_return, reg_code, reg_get_code;
    static inline ui::Node change_user, change_pass, change_pass1, change_pass2, change_into,
        change_return;
    static inline ui::Node server_but, server_but1, server_Button, server_close;
    static inline ui::Node user_list, user_item, user_Content;

    // Nodes of this scene instance.
    ui::Node mUser, mUserContent, mUserItem, mUserClose, mUserCreate;
    ui::Node mJudge, mJudgeText, mJudgeYes, mJudgeNo;
    ui::Node mRegGetPhone, mRegCode, mRegPhone;
    ui::Node mTarget, mTargetInput, mTargetBut, mTargetClose;
    ui::Node mShift, mShiftInput1, mShiftInput2, mShiftCode1, mShiftCode2, mShiftYes, mShiftClose, mShiftPhones;

    QString file_path;
    QString PhoneKey;
    // The account's bound phone ("0": none), from the login reply and, for a
    // character made since, the creation reply.
    QString mAccountPhone = QStringLiteral("0");
    QString Shift_Key1 = QStringLiteral("0");
    QString Shift_Key2 = QStringLiteral("0");
    QString Shift_Phone1, Shift_Phone2;
    float progressValue = 0;
    screen* Script_Screen = nullptr;

    // The build's version, compared with the service's; tests set another.
    static inline QString LocalVersion;

    // Passwords are sent as this digest only.
    static QString Digest(const QString& password);
    // Back from form to the login form, filled with the account just made or changed.
    static void ShowLogin(ui::Node form, const QString& user, const QString& pass);

private:
    void ShowUpdate(bool required);
    void SetProgress(const ui::Node& slider, double progress);
    ui::Node AddCharacterRow(const Json& record);
    void WireTransfer();
    Json ShiftBody(const QString& type, const QString& uid, const QString& target) const;
    static QString Masked(const QString& phone);

    ui::Node mRoot;
    std::unique_ptr<screen> mScreen;
    std::unique_ptr<Reset> mReset;
    std::unique_ptr<notice> mNotice;
};
