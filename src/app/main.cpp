#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>

Q_IMPORT_QML_PLUGIN(Jianghu_UiPlugin)
Q_IMPORT_QML_PLUGIN(JianghuPlugin)

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/qt/qml/Jianghu/Main.qml")));
    for (const auto& e : view.errors())
        std::fprintf(stderr, "%s\n", qPrintable(e.toString()));
    view.resize(720, 1280);
    view.show();
    if (argc > 1) {
        QTimer::singleShot(800, [&] {
            view.grabWindow().save(QString::fromLocal8Bit(argv[argc - 1]));
            app.quit();
        });
    }
    return app.exec();
}
