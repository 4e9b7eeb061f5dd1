/*
 * Judges a screenshot by counting distinct colours on a sparse grid, first over the whole frame
 * and then over each panel's visible part.
 */
#include "common/Pictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>

namespace jhtest {

// Both edges are included: a 16 by 16 rect at step 4 gives 4 by 4, so 16 samples. rect must lie
// inside picture.
int sampledColours(const QImage& picture, const QRect& rect, int step)
{
    QSet<QRgb> seen;
    for (int y = rect.top(); y <= rect.bottom(); y += step)
        for (int x = rect.left(); x <= rect.right(); x += step)
            seen.insert(picture.pixel(x, y));
    return int(seen.size());
}

void expectPainted(const QImage& picture, const char* name, std::initializer_list<ui::Node> panels)
{
    // A painted frame has many colours; an empty one has one or two.
    EXPECT_GT(sampledColours(picture, picture.rect(), 16), 20) << name;
    for (const ui::Node& panel : panels) {
        const std::string path = panel.name().toStdString();
        EXPECT_TRUE(panel.activeInHierarchy()) << name << ": " << path << " is hidden";
        // Clipped to the picture, which keeps the sampling in range and makes a panel that is off
        // the screen fail the size checks.
        const QRect rect = QRectF(panel.worldPosition(), panel.size()).toAlignedRect() & picture.rect();
        EXPECT_GE(rect.width(), 16) << name << ": " << path << " is off the screen or empty";
        EXPECT_GE(rect.height(), 16) << name << ": " << path << " is off the screen or empty";
        if (rect.width() >= 16 && rect.height() >= 16)
            EXPECT_GT(sampledColours(picture, rect, 4), 3) << name << ": " << path << " is not drawn";
    }
    const QString dir = qEnvironmentVariable("JH_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        // Reached even when checks above failed, since EXPECT does not stop the function.
        QDir().mkpath(dir);
        EXPECT_TRUE(picture.save(dir + '/' + QString::fromLatin1(name) + ".png"));
    }
}

} // namespace jhtest
