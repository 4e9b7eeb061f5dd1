#pragma once
// The game scene loaded once for a whole test suite, for tests that only look
// at it, resize it or open its panels: one load instead of one per test.
#include "common/TestSupport.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <gtest/gtest.h>

namespace jhtest {

struct SharedScene : ::testing::Test {
    static void SetUpTestSuite()
    {
        root = loadScene(QStringLiteral("Main"), &window);
        ASSERT_NE(root, nullptr);
    }
    static void TearDownTestSuite()
    {
        delete root;
        delete window;
        root = nullptr;
        window = nullptr;
    }
    // The window and the scene at size, laid out.
    static void resize(QSize size)
    {
        window->resize(size);
        root->setSize(size);
        processEvents(20);
    }

    static inline QQuickItem* root = nullptr;
    static inline QQuickWindow* window = nullptr;
};

} // namespace jhtest
