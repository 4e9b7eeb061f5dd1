// The QML plugin of Jianghu.Ui: registers the module's types and gives every
// engine that imports the module the "atlas" image provider, so QML may name
// pictures as image://atlas/<atlas>/<picture> directly, and puts the game's
// screen-reader answers before Qt Quick's.
#include "ui/AccessibleItems.h"
#include "ui/Atlas.h"

#include <QtQml/qqmlextensionplugin.h>

extern void qml_register_types_Jianghu_Ui();
Q_GHS_KEEP_REFERENCE(qml_register_types_Jianghu_Ui)

class Jianghu_UiPlugin : public QQmlEngineExtensionPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlEngineExtensionInterface_iid)

public:
    explicit Jianghu_UiPlugin(QObject* parent = nullptr) : QQmlEngineExtensionPlugin(parent)
    {
        volatile auto registration = &qml_register_types_Jianghu_Ui;
        Q_UNUSED(registration)
    }

    void initializeEngine(QQmlEngine* engine, const char* uri) override
    {
        Q_UNUSED(uri)
        ui::Atlas::installProvider(engine);
        ui::installAccessibleItems();
    }
};

#include "UiPlugin.moc"
