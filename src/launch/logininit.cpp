/*
 * Controls the launch scene: it finds the scene's nodes, wires the buttons that switch between its
 * forms, and checks at start for a newer client and newer resource files. The version and resource
 * replies are awaited in coroutines, so the forms are usable while these run. Both checks report
 * on the same download panel. Resource downloads update the stored "ab" list file by file, and
 * that list decides what the next launch fetches. The constructor's order matters, since wiring
 * and the helper objects rely on nodes found before.
 */
#include "launch/logininit.h"

#include "core/Data.h"
#include "core/Settings.h"
#include "launch/AccountService.h"
#include "launch/Bundles.h"
#include "launch/FileDownload.h"
#include "launch/LaunchHooks.h"
#include "launch/LocalFiles.h"
#include "launch/Log.h"
#include "launch/Version.h"
#include "launch/Reset.h"
#include "launch/notice.h"
#include "launch/screen.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kRiseLifetimeMs = 2200;

const QString kRequiredText = QStringLiteral(
    "检测到新客户端！\n请更新客户端！\n请进q群861204739群文件下载app更新游戏！");
const QString kRecommendedText = QStringLiteral(
    "检测到新客户端！\n请更新游戏以获得更好的体验！\n请进q群861204739群文件下载app更新游戏！");

} // namespace

logininit::logininit(const ui::Node& sceneRoot, QObject* parent)
    : QObject(parent), mRoot(sceneRoot)
{
    // A return to the launch scene starts with an empty player, so nothing of the previous
    // character is carried into the next login.
    Data::me = Player();
    file_path = Settings::DataDir() + QStringLiteral("/resources/");
    // The flag lives in Data, outside this object, so a launch scene built later does not ask for
    // the splash to be hidden again while it is set.
    if (!Data::Is_Logind) {
        launch::CallPlugin(QStringLiteral("hidesplash"));
        Data::Is_Logind = true;
    }
    // The lookup must come first: a handler set on a node that has not been found yet would not
    // reach the button.
    Obtain();
    Button_enenv();
    inits();
    const QString host = Settings::LaunchHost();
    // Neither request is waited for here; each coroutine goes on by itself when its reply arrives.
    Get_Version(launch::ServiceUrl(host, QStringLiteral("/vorn/vers.php")));
    Get_Ab(launch::ServiceUrl(host, QStringLiteral("/vorn/ab.php")));
    mScreen = std::make_unique<screen>(this);
    Script_Screen = mScreen.get();
    mReset = std::make_unique<Reset>(this);
    mNotice = std::make_unique<notice>(this);
}

// Defined here because the unique_ptr members need the complete types of screen, Reset and notice
// to delete them.
logininit::~logininit() = default;

// Each row gives the variable to fill, the variable to search under and the path below it. To add
// a node, put its row after its parent's: user_list needs user_drop, which needs login.
std::vector<logininit::NodePath> logininit::Nodes()
{
    // In order: a node is found under one found before it.
    return {
        {&AnimText, &cameras, "Text"},
        {&download, &cameras, "download"},
        {&download_but, &download, "k/but"},
        {&download_qq, &download, "k/qq"},
        {&download_text, &download, "k/text"},
        {&download_Slider, &download, "k/Slider"},
        {&download_retry, &download, "k/retry"},
        {&yang, &cameras, "yang"},
        {&ye, &cameras, "ye"},
        {&ye_text, &ye, "xin/Viewport/Content"},
        {&ye_but, &ye, "Button"},
        {&loading, &cameras, "loading"},
        {&loading_slider, &loading, "Slider"},
        {&loading_percentage, &loading, "percentage"},
        {&textrise, &cameras, "textrise"},
        {&login, &cameras, "login"},
        {&registered, &cameras, "registered"},
        {&change, &cameras, "change"},
        {&reset_main, &cameras, "reset"},
        {&server, &cameras, "server"},
        {&login_user, &login, "user"},
        {&login_pass, &login, "pass"},
        {&login_server, &login, "server"},
        {&login_into, &login, "into"},
        {&login_res, &login, "res"},
        {&login_change, &login, "change"},
        {&reset, &login, "reset"},
        {&user_drop, &login, "userdrop"},
        {&user_list, &user_drop, "list"},
        {&user_item, &user_list, "item"},
        {&user_Content, &user_list, "Viewport/Content"},
        {&registered_user, &registered, "user"},
        {&registered_pass, &registered, "pass"},
        {&registered_pass1, &registered, "pass1"},
        {&registered_into, &registered, "into"},
        {&registered_return, &registered, "return"},
        {&reg_code, &registered, "code"},
        {&reg_get_code, &registered, "getcode"},
        {&mRegPhone, &registered, "phone"},
        {&change_user, &change, "user"},
        {&change_pass, &change, "pass"},
        {&change_pass1, &change, "pass1"},
        {&change_pass2, &change, "pass2"},
        {&change_into, &change, "into"},
        {&change_return, &change, "return"},
        {&server_but, &server, "buts/Viewport/Content"},
        {&server_but1, &server, "buts1/Viewport/Content"},
        {&server_Button, &server, "but"},
        {&server_close, &server, "close"},
        {&mUser, &cameras, "roles"},
        {&mUserContent, &mUser, "list/Viewport/Content"},
        {&mUserItem, &mUser, "item"},
        {&mUserClose, &mUser, "close"},
        {&mUserCreate, &mUser, "create"},
        {&mJudge, &cameras, "judge"},
        {&mJudgeText, &mJudge, "text"},
        {&mJudgeYes, &mJudge, "yes"},
        {&mJudgeNo, &mJudge, "no"},
        {&mTarget, &cameras, "target"},
        {&mTargetInput, &mTarget, "input"},
        {&mTargetBut, &mTarget, "but"},
        {&mTargetClose, &mTarget, "close"},
        {&mShift, &cameras, "transfer"},
        {&mShiftInput1, &mShift, "input1"},
        {&mShiftInput2, &mShift, "input2"},
        {&mShiftCode1, &mShift, "code1"},
        {&mShiftCode2, &mShift, "code2"},
        {&mShiftYes, &mShift, "yes"},
        {&mShiftClose, &mShift, "close"},
        {&mShiftPhones, &mShift, "phones"},
    };
}

void logininit::Obtain()
{
    // The given root may be the canvas itself or a node above it. cameras is set outside the table
    // because the table's searches start from it.
    cameras = mRoot.name() == u"Canvas" ? mRoot : mRoot.find(QStringLiteral("Canvas"));
    for (const NodePath& n : Nodes())
        *n.node = n.from->find(QString::fromUtf8(n.path));
    // These are second names for nodes found above; the click handler for the registration code is
    // set through mRegGetPhone.
    mRegCode = reg_code;
    mRegGetPhone = reg_get_code;
}

void logininit::Button_enenv()
{
    // The nodes are static members, so this handler works without capturing the controller.
    download_but.setClick([] { download.setActive(false); });
    download_qq.setClick([] { launch::CallPlugin(QStringLiteral("joinQQGroup"), {Settings::GroupKey()}); });
    ye_but.setClick([] {
        // The hook is empty when the app has set none, and calling an empty std::function throws.
        if (launch::Hooks::Quit)
            launch::Hooks::Quit();
    });

    // Makes a handler that goes from one form to another. The nodes are copied into it because the
    // parameters are gone by the time of the press.
    auto swap = [](ui::Node hide, ui::Node show) {
        return [hide, show]() mutable {
            hide.setActive(false);
            show.setActive(true);
        };
    };
    login_res.setClick(swap(login, registered));
    reset.setClick(swap(login, reset_main));
    login_change.setClick(swap(login, change));
    login_server.setClick(swap(login, server));
    registered_return.setClick(swap(registered, login));
    change_return.setClick(swap(change, login));
    login_into.setClick([this] { Login(); });
    registered_into.setClick([this] { Register(); });
    mRegGetPhone.setClick([this] { RequestRegCode(); });
    change_into.setClick([this] { Change(); });

    mUserClose.setClick([this] {
        mUser.setActive(false);
        login.setActive(true);
    });
    mUserCreate.setClick([this] { AskCreate(); });
    mJudgeNo.setClick([this] { mJudge.setActive(false); });
    WireTransfer();
}

QString logininit::Digest(const QString& password)
{
    // The result is 32 lower-case hex characters whatever the password's length. Login data, reset
    // and transfer must use this same form for the service to match them.
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Md5).toHex());
}

// Shows a short message by cloning the hidden template, filling the clone and removing it after
// its lifetime. Several messages can be on screen together, as each has its own clone and timer.
void logininit::rice(const QString& text)
{
    if (!textrise.valid() || !cameras.valid())
        return;
    int shown = 0;
    // The template bears the same name as its clones, so it has to be left out of the count.
    for (const ui::Node& n : cameras.children())
        shown += n.name() == textrise.name() && !ui::isTemplate(n);
    ui::Node pop = ui::clone(textrise, cameras);
    // The first four messages get lifts of 0, 72, 144 and 216; with four still showing, the fifth
    // starts at 0 again.
    pop.set("lift", 72 * (shown % 4)); // earlier messages still rising stay readable
    pop.setActive(true);
    pop.setText(text);
    pop.setParent(cameras, false);
    pop.setAsLastSibling();
    // The node is a parameter, not a capture: parameters are copied into the coroutine, while
    // captures would vanish with the temporary lambda before the delay ends. No this is used, so
    // the timer does not depend on the controller.
    [](ui::Node node) -> ui::Task {
        co_await ui::Delay{kRiseLifetimeMs};
        node.destroy();
    }(pop);
}

ui::Task logininit::Get_Version(QUrl url)
{
    // A LocalVersion that has been set takes the place of the build's version.
    const QString local = LocalVersion.isEmpty() ? launch::AppVersion() : LocalVersion;
    launch::ServiceCall call = launch::ServiceCall::Get(url);
    co_await ui::Reply{call.reply()};
    std::optional<QString> remote = call.Text();
    if (!remote)
        co_return;
    auto form = launch::CompareVersion(local, *remote);
    if (!form) {
        // The reply could be a whole error page, so the log gets its first 40 characters at most.
        qCInfo(lcLaunch) << "version reply is not a version:" << remote->left(40);
        co_return;
    }
    if (*form != launch::UpdateForm::None)
        ShowUpdate(*form == launch::UpdateForm::Required);
}

void logininit::ShowUpdate(bool required)
{
    download.setActive(true);
    download_qq.setActive(true);
    // Without this button a required update leaves the player no way to close the panel.
    download_but.setActive(!required);
    download_text.setText(required ? kRequiredText : kRecommendedText);
}

ui::Task logininit::Get_Ab(QUrl url)
{
    launch::ServiceCall call = launch::ServiceCall::Get(url);
    co_await ui::Reply{call.reply()};
    std::optional<Json> remote = call.Object();
    if (!remote)
        co_return;
    Json local = launch::bundles::LocalList(launch::files::Read(QStringLiteral("ab")));
    // The remote list is compared with the stored one and the resource folder; an empty result
    // means the panel is never opened for files.
    const QStringList names = launch::bundles::ToDownload(*remote, local, file_path);
    if (!names.isEmpty())
        Download_Resources(names, download_Slider, *remote, local);
}

void logininit::SetProgress(const ui::Node& slider, double progress)
{
    // The slider arrives as const, so a copy of the handle is used to change the node it refers
    // to.
    ui::Node bar = slider;
    bar.setValue(progress);
    bar.find(QStringLiteral("Text")).setText(launch::PercentText(progress));
}

// Fetches the files in k one after another. data is the service's list and data1 the stored one,
// which takes over an entry as each file arrives. The arguments are taken by value because the
// coroutine is suspended many times and must not depend on the caller's objects.
ui::Task logininit::Download_Resources(QStringList k, ui::Node sliderProgress, Json data, Json data1)
{
    // The close button is hidden so that the panel cannot be dismissed while files are on their
    // way.
    download_but.setActive(false);
    download_qq.setActive(false);
    sliderProgress.setActive(true);
    download.setActive(true);
    download_retry.setActive(false);
    const QString host = Settings::LaunchHost();
    QStringList failed;
    for (int i = 0; i < k.size(); ++i) {
        const QString& name = k[i];
        download_text.setText(QStringLiteral("更新中(%1/%2)").arg(i + 1).arg(k.size()));
        const QUrl url = launch::ServiceUrl(host, launch::bundles::RemotePath(name));
        const QString target = launch::bundles::TargetPath(file_path, name);
        qCInfo(lcLaunch).noquote() << QStringLiteral("开始下载") + QString::number(i);
        auto fetch = std::make_unique<launch::FileDownload>(url, target);
        // Progress is polled once per frame; giving up control in between keeps the scene drawing.
        while (!fetch->done()) {
            SetProgress(sliderProgress, fetch->progress());
            co_await ui::NextFrame{};
        }
        if (!fetch->succeeded()) {
            qCWarning(lcLaunch) << "download of" << name << "failed:" << fetch->error();
            // A failed file is noted and skipped, so one bad file does not hold up the rest.
            failed << name;
            continue;
        }
        // The entry is taken over after the file has arrived, never before, or a file that is not
        // there would count as up to date.
        data1[name.toStdString()] = data[name.toStdString()];
        // Saved after each file: if the app is closed during the third of three, the first two are
        // recorded and are not lost to the next launch.
        launch::files::WriteNow(QStringLiteral("ab"), QString::fromStdString(data1.dump()));
        download.setActive(false);
        qCInfo(lcLaunch).noquote() << QStringLiteral("下载结束");
        SetProgress(sliderProgress, 1.0);
    }
    if (!failed.isEmpty())
        ShowDownloadFailed(failed, sliderProgress, data, data1);
}

// The files that did not arrive: the player may try again now or go on
// with the files at hand (they are fetched again at the next launch).
void logininit::ShowDownloadFailed(const QStringList& failed, const ui::Node& sliderProgress, const Json& data,
                                   const Json& data1)
{
    download.setActive(true);
    sliderProgress.setActive(false);
    download_text.setText(QStringLiteral("有%1个资源文件更新失败，\n可以重试，或先进入游戏。").arg(failed.size()));
    download_but.setActive(true);
    download_retry.setActive(true);
    // The list as stored now: the files that did arrive are in it.
    const Json stored = launch::bundles::LocalList(launch::files::Read(QStringLiteral("ab")));
    // The retry gets just the missing files, so after two failures out of five the panel counts
    // from 1/2. The captured copies keep the lists alive until the press.
    download_retry.setClick([this, failed, sliderProgress, data, stored] {
        Download_Resources(failed, sliderProgress, data, stored);
    });
    (void)data1;
}

// Downloads a client package to path, showing its progress on the slider, and then has the plug-in
// install it.
ui::Task logininit::DownloadVideoFile(QUrl uri, QString path, ui::Node sliderProgress)
{
    qCInfo(lcLaunch).noquote() << QStringLiteral("开始下载");
    auto fetch = std::make_unique<launch::FileDownload>(uri, path);
    while (!fetch->done()) {
        SetProgress(sliderProgress, fetch->progress());
        co_await ui::NextFrame{};
    }
    // Leaving here keeps an incomplete package from reaching the install call below.
    if (!fetch->succeeded()) {
        qCWarning(lcLaunch) << "client package download failed:" << fetch->error();
        co_return;
    }
    qCInfo(lcLaunch).noquote() << QStringLiteral("下载结束");
    // The loop can end before the last progress value was shown, so the bar is set to full
    // explicitly.
    SetProgress(sliderProgress, 1.0);
    launch::CallPlugin(QStringLiteral("installAPK"), {path});
}
