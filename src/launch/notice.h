#pragma once
// The service's announcement, shown once per announcement version.
#include "ui/Node.h"
#include "ui/Task.h"

#include <QObject>
#include <QUrl>

class logininit;

class notice : public QObject {
    Q_OBJECT
public:
    explicit notice(logininit* owner); // finds "notice" on the launch canvas and fetches the announcement

    ui::Task Get_Notice(QUrl url);

    ui::Node mNotice, mText, mClose;
};
