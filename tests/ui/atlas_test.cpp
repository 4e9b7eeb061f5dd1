/*
 * Checks the picture atlases from the sheet on disk up to pixels on screen. Each test points the
 * atlas root at a new folder with a small coloured sheet and JSON lists of named rectangles, some
 * of them unusable, and puts the old root back afterwards. The first tests ask the atlas itself;
 * the later ones reach the same pictures through images, buttons, rich text sprites and a QML
 * component that names the picture in its source.
 */
#include "UiFixture.h"

#include "ui/Atlas.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

// An ASSERT leaves just this function, so a failed open is reported but makeAssets goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A 24 x 8 sheet: red, blue and green squares of 8 x 8.
QString makeAssets()
{
    const QString root = jhtest::tempDir();
    const QString dir = root + QStringLiteral("/atlases/");
    QDir(root).mkpath(QStringLiteral("atlases"));
    QImage sheet(24, 8, QImage::Format_ARGB32);
    QPainter p(&sheet);
    p.fillRect(0, 0, 8, 8, Qt::red);
    p.fillRect(8, 0, 8, 8, Qt::blue);
    p.fillRect(16, 0, 8, 8, Qt::green);
    p.end();
    sheet.save(dir + QStringLiteral("test.png"));
    // Two entries are bad: outside runs to x = 28 on a sheet 24 wide, and the second red points at
    // the green square, so its colour would show if it won.
    writeFile(dir + QStringLiteral("test.json"), R"({"pictures": [
        {"name": "red", "x": 0, "y": 0, "w": 8, "h": 8},
        {"name": "蓝", "x": 8, "y": 0, "w": 8, "h": 8},
        {"name": "outside", "x": 20, "y": 0, "w": 8, "h": 8},
        {"name": "red", "x": 16, "y": 0, "w": 8, "h": 8},
        {"name": "green", "x": 16, "y": 0, "w": 8, "h": 8}
    ]})");
    writeFile(dir + QStringLiteral("broken.json"), "{not json");
    sheet.save(dir + QStringLiteral("emoji.png"));
    // emo is the blue square, which keeps the sprite out of the red pixel count in the rich text
    // test.
    writeFile(dir + QStringLiteral("emoji.json"),
              R"({"pictures": [{"name": "emo", "x": 8, "y": 0, "w": 8, "h": 8}]})");
    return root;
}

class AtlasTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous = ui::Atlas::root();
        ui::Atlas::setRoot(makeAssets());
    }
    void TearDown() override { ui::Atlas::setRoot(previous); }
    QString previous;
};

} // namespace

TEST_F(AtlasTest, NamesInOrderAndBadEntriesSkipped)
{
    auto atlas = ui::Atlas::get(QStringLiteral("test"));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->names(), (QStringList{QStringLiteral("red"), QStringLiteral("蓝"), QStringLiteral("green")}));
    EXPECT_TRUE(atlas->has(QStringLiteral("蓝")));
    EXPECT_FALSE(atlas->has(QStringLiteral("outside")));
    EXPECT_EQ(atlas->picture(QStringLiteral("蓝")).pixelColor(4, 4), QColor(Qt::blue));
    // Red at the centre proves that the first of the two red entries is kept.
    EXPECT_EQ(atlas->picture(QStringLiteral("red")).pixelColor(4, 4), QColor(Qt::red));
    EXPECT_TRUE(atlas->picture(QStringLiteral("none")).isNull());
    EXPECT_EQ(ui::Atlas::get(QStringLiteral("test")), atlas); // loaded once
}

TEST_F(AtlasTest, MissingBrokenAndHostileNamesGiveNothing)
{
    EXPECT_FALSE(ui::Atlas::get(QStringLiteral("nothing")));
    EXPECT_FALSE(ui::Atlas::get(QStringLiteral("broken")));
    // This path leads back to the valid test atlas, so the refusal comes from the name and not
    // from a missing file.
    EXPECT_FALSE(ui::Atlas::get(QStringLiteral("../atlases/test")));
    EXPECT_FALSE(ui::Atlas::get(QStringLiteral("")));
}

TEST_F(AtlasTest, NodeShowsPictureThroughTheProvider)
{
    jhtest::Scene s(R"(
Item {
    Image { objectName: "pic" }
    JButton { objectName: "btn" }
})");
    ui::Node pic = s["pic"], btn = s["btn"];
    pic.setPicture(QStringLiteral("test"), QStringLiteral("蓝"));
    btn.setPicture(QStringLiteral("test"), QStringLiteral("green"));
    EXPECT_EQ(pic.pictureName(), QStringLiteral("蓝"));
    EXPECT_EQ(pic.get("status").toInt(), 1); // Image.Ready
    EXPECT_EQ(pic.get("sourceSize").toSize(), QSize(8, 8));
    // The button draws its picture in a child named Image.
    EXPECT_EQ(btn.find("Image").get("status").toInt(), 1);
    pic.setPicture(QString(), QString());
    EXPECT_TRUE(pic.get("source").toUrl().isEmpty());
}

TEST_F(AtlasTest, RichTextRendersColoursSpritesAndLinks)
{
    jhtest::Scene s(R"(
Rectangle { color: "white"
    JText { objectName: "t"; x: 10; y: 10; width: 500; font.pixelSize: 30; color: "black" }
})", {520, 120});
    ui::Node t = s["t"];
    t.setRichText(QStringLiteral("<#ff0000>■■</color><sprite name=emo>去<link=go north>北方</link>"));
    const QImage img = s.window->grabWindow();
    if (qEnvironmentVariableIsSet("JH_SHOT_DIR"))
        img.save(qEnvironmentVariable("JH_SHOT_DIR") + QStringLiteral("/richtext.png"));
    // The colour limits leave out blended edge pixels, and 50 is a low bar for two filled squares
    // at 30 pixels, so the font hardly matters.
    int red = 0;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++red;
        }
    EXPECT_GT(red, 50);
    const qreal w = t.size().width();
    QString link;
    // Where the link starts depends on the font, so the line is probed every 4 pixels until a link
    // answers. At x = 2 lie the red squares, which must give none.
    for (qreal x = 0; x < w && link.isEmpty(); x += 4)
        link = t.linkAt(t.item()->mapToScene(QPointF(x, 15)));
    EXPECT_EQ(link, QStringLiteral("go north"));
    EXPECT_TRUE(t.linkAt(t.item()->mapToScene(QPointF(2, 15))).isEmpty());
}

TEST_F(AtlasTest, QmlNamesAtlasPicturesDirectly)
{
    // The module's plugin gives the engine the provider when it imports Jianghu.Ui.
    QQmlComponent c(&jhtest::engine());
    c.setData("import QtQuick\nimport Jianghu.Ui\nImage { source: \"image://atlas/test/green\" }",
              QUrl(QStringLiteral("qrc:/jhtest/Direct.qml")));
    std::unique_ptr<QObject> img(c.create());
    ASSERT_TRUE(img) << c.errorString().toStdString();
    EXPECT_EQ(img->property("status").toInt(), 1);
    EXPECT_EQ(img->property("sourceSize").toSize(), QSize(8, 8));
}
