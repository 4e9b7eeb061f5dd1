/*
 * Runs the test binary with a Qt GUI application alive around the tests, offscreen unless a
 * platform is set, and without one when tests are only listed.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtQml/QQmlExtensionPlugin>
#include <cstring>
#include <memory>

Q_IMPORT_QML_PLUGIN(Jianghu_UiPlugin)
Q_IMPORT_QML_PLUGIN(JianghuPlugin)

int main(int argc, char** argv)
{
    bool listing = false;
    // Scanned before InitGoogleTest, which removes the flags it recognises from argv.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0)
            listing = true;
    ::testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QGuiApplication> app;
    if (!listing) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    return RUN_ALL_TESTS();
}
