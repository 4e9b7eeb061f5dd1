#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(Jianghu_UiPlugin)
Q_IMPORT_QML_PLUGIN(JianghuPlugin)

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return 0;
}
