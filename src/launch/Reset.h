#pragma once
// The password reset form of the launch scene: a code sent to the account's
// phone, then a new password.
#include "ui/Node.h"
#include "ui/Task.h"

#include <QObject>
#include <QString>
#include <QUrl>

class logininit;

class Reset : public QObject {
    Q_OBJECT
public:
    explicit Reset(logininit* owner); // finds its nodes under the form "reset"

    void RequestCode();
    void Modify();
    ui::Task Get_Code(QUrl url);
    ui::Task Get_Reset(QUrl url, QString name, QString pass);
    ui::Task Code_Wait();
    void rice(const QString& text);

    ui::Node mReset, mName, mPass, mPass1, mCode, mGetCode, mModify, mReturn;
    QString PhoneKey;

private:
    logininit* mOwner;
};
