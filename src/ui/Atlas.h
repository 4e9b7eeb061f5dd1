#pragma once
// Picture atlases: one PNG sheet and one JSON table per atlas, in
// <root>/atlases/<name>.png and <root>/atlases/<name>.json. The table lists the
// pictures in atlas order:
//   {"pictures": [{"name": "12", "x": 0, "y": 0, "w": 64, "h": 64}, ...]}
// (x, y: top-left corner in the sheet, in pixels; names unique in an atlas).
// QML shows a picture as image://atlas/<atlas>/<picture> through the image
// provider "atlas". The module's plugin installs it on the engine that first
// imports Jianghu.Ui; Node::setPicture/setRichText install it on the item's
// engine if missing; other engines call installProvider().
#include <QHash>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class QQmlEngine;

namespace ui {

class Atlas {
public:
    // The assets root (holding "atlases/"). Default: <exe dir>/../assets when
    // it exists, else the source tree's assets.
    static void setRoot(const QString& dir);
    static QString root();

    // The atlas of that name, loaded once; null when missing or broken
    // (the reason is logged). Safe from any thread.
    static std::shared_ptr<const Atlas> get(const QString& name);
    // Forgets loaded atlases (after setRoot or new files).
    static void clearCache();

    static QUrl url(const QString& atlas, const QString& picture);
    static void installProvider(QQmlEngine* engine);

    QString name() const { return mName; }
    QStringList names() const { return mNames; } // atlas order
    bool has(const QString& picture) const;
    QRect rect(const QString& picture) const;     // null when missing
    QImage picture(const QString& picture) const; // null when missing

private:
    static std::shared_ptr<Atlas> load(const QString& name);

    QString mName;
    QImage mSheet;
    QStringList mNames;
    QList<QRect> mRects;
    QHash<QString, int> mIndex;
};

} // namespace ui
