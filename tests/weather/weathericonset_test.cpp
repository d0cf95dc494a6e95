/*
 * Tests how WeatherIconSet finds a set's folders and file extension from the WeatherIcons theme
 * setting, and how loadWeatherIcon searches them. The fixture builds sets with different layouts:
 * both size folders, one size only, pictures in the set folder, GIF or JPEG only, mixed or
 * upper-case extensions, and empty or missing sets. Picture sizes reveal which folder a load came
 * from. A set reads the setting when it is built and again only on refresh, so each case chooses
 * the set before building a new WeatherIconSet.
 */
#include <memory>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/appsettings.h"
#include "weather/weathericonset.h"

namespace {

// A 1 by 1 GIF (Qt reads GIF but does not write it).
const QByteArray TinyGif =
    QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000"
                        "002c00000000010001000002024401003b");

class WeatherIconSetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        AppSettings::setInstanceForTests(
            std::make_unique<AppSettings>(m_temp.filePath("settings.ini")));
        // The root ends in a slash because the expected folders are built as root plus a relative
        // path.
        m_root = m_temp.filePath("Weather") + u'/';

        // Picture sizes tell where a picture came from: 32 from "32", 64 from "64", 48 from
        // the set folder.
        picture("Both/32/01.png", 32);
        picture("Both/32/07.png", 32);
        picture("Both/64/01.png", 64);
        picture("Both/07.png", 48);
        picture("Both/11.png", 48);
        picture("Only64/64/01.png", 64);
        picture("Only32/32/01.png", 32);
        picture("Flat/01.png", 48);
        // GifOnly holds no PNG, so its extension can only come out as gif.
        file("GifOnly/32/01.gif", TinyGif);
        picture("Mixed/32/01.png", 32);
        // Mixed also holds a GIF, yet the table expects png for this set.
        file("Mixed/32/02.gif", TinyGif);
        // The upper-case file checks that the extension's letter case is reported as found.
        picture("Upper/32/01.PNG", 32);
        mkdir("Empty");
        // JpgFlat has empty size folders with its picture in the set folder. The folders are still
        // reported as the 32 and 64 folders, and the extension comes from the set folder.
        mkdir("JpgFlat/32");
        mkdir("JpgFlat/64");
        // The save result is kept so the JpgFlat cases are skipped where this Qt build cannot
        // write JPEG.
        m_jpegWritten = QImage(48, 48, QImage::Format_RGB32).save(path("JpgFlat/01.jpg"), "JPG");
    }
    void TearDown() override { AppSettings::setInstanceForTests(nullptr); }

    QString path(const QString &relative) const { return m_root + relative; }
    void mkdir(const QString &relative) { ASSERT_TRUE(QDir().mkpath(path(relative))); }
    // Writes raw bytes without checking the write. It is used for the GIF and for placeholder
    // files.
    void file(const QString &relative, const QByteArray &bytes)
    {
        const QString full = path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
        QFile f(full);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void picture(const QString &relative, int size)
    {
        const QString full = path(relative);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(full).path()));
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(full, "PNG"));
    }
    void choose(const QString &set)
    {
        AppSettings::instance().SetString("Theme", "WeatherIcons", set);
    }

    QTemporaryDir m_temp;
    QString m_root;
    bool m_jpegWritten = false;
};

// Expected results for one set: folders relative to the icon root, and the extension.
struct FolderCase
{
    const char *set;
    const char *folder32; // below the icon root
    const char *folder64;
    const char *extension;
};

TEST_F(WeatherIconSetTest, FindsFoldersAndExtensionOfEachLayout)
{
    // Only64 and Only32 report their single size folder for both sizes. Flat, Empty and NoSuchSet
    // report the set folder for both sizes. Empty and NoSuchSet fall back to png.
    const FolderCase cases[] = {
        {"Both", "Both/32/", "Both/64/", "png"},
        {"Only64", "Only64/64/", "Only64/64/", "png"},
        {"Only32", "Only32/32/", "Only32/32/", "png"},
        {"Flat", "Flat/", "Flat/", "png"},
        {"GifOnly", "GifOnly/32/", "GifOnly/32/", "gif"},
        {"Mixed", "Mixed/32/", "Mixed/32/", "png"},
        // The letter case is kept: lower-casing would name a file that does not exist here.
        {"Upper", "Upper/32/", "Upper/32/", "PNG"},
        {"Empty", "Empty/", "Empty/", "png"},
        {"NoSuchSet", "NoSuchSet/", "NoSuchSet/", "png"},
        {"JpgFlat", "JpgFlat/32/", "JpgFlat/64/", "jpg"},
    };
    for (const FolderCase &c : cases) {
        SCOPED_TRACE(c.set);
        if (QString(c.set) == "JpgFlat" && !m_jpegWritten)
            continue;
        choose(c.set);
        WeatherIconSet set(m_root);
        EXPECT_EQ(set.setName(), c.set);
        // The set folder is the root plus the set name and a slash, even when that folder does not
        // exist.
        EXPECT_EQ(set.setFolder(), path(c.set) + u'/');
        EXPECT_EQ(set.folder32(), path(c.folder32));
        EXPECT_EQ(set.folder64(), path(c.folder64));
        EXPECT_EQ(set.extension(), c.extension);
    }
}

TEST_F(WeatherIconSetTest, DefaultSetNameWhenNothingIsChosen)
{
    WeatherIconSet set(m_root);
    // With no WeatherIcons setting stored, the set name falls back to Option_04.
    EXPECT_EQ(set.setName(), "Option_04");
    EXPECT_EQ(set.setFolder(), path("Option_04/"));
}

struct LoadCase
{
    const char *set;
    const char *number;
    bool small;
    // The expected picture width; 0 means the load failed.
    int size; // of the loaded picture; 0 = nothing loaded
};

TEST_F(WeatherIconSetTest, LoadsFromPreferredSizeThenOtherSizeThenSetFolder)
{
    // Search order is the preferred size folder, then the other size folder, then the set folder.
    // For Both 07 large, 64/07 is missing, so the 32-pixel picture loads. For Both 11, neither
    // size folder has it, so the 48-pixel set-folder picture loads. The GIF gives width 1.
    const LoadCase cases[] = {
        {"Both", "01", true, 32},      {"Both", "01", false, 64},
        {"Both", "07", false, 32}, // missing in "64": the 32-pixel picture
        {"Both", "11", true, 48},  // in neither size folder: the set folder's
        {"Both", "11", false, 48},     {"Both", "12", true, 0},
        {"Both", "7", true, 0}, // "7" and "07" are different files
        {"Both", "", true, 0},         {"Only64", "01", true, 64},
        {"Only32", "01", false, 32},   {"Flat", "01", true, 48},
        {"Flat", "01", false, 48},     {"GifOnly", "01", true, 1},
        {"Upper", "01", true, 32},     {"Empty", "01", true, 0},
        {"NoSuchSet", "01", false, 0}, {"JpgFlat", "01", true, 48},
    };
    for (const LoadCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.set, c.number).arg(c.small).toStdString());
        if (QString(c.set) == "JpgFlat" && !m_jpegWritten)
            continue;
        choose(c.set);
        WeatherIconSet set(m_root);
        // The picture starts as a 5 by 5 image, so the isNull check shows that a failed load
        // clears it instead of leaving the old image.
        QImage picture(5, 5, QImage::Format_RGB32);
        EXPECT_EQ(loadWeatherIcon(picture, c.number, c.small, set), c.size > 0);
        EXPECT_EQ(picture.width(), c.size);
        EXPECT_EQ(picture.isNull(), c.size == 0);
    }
}

// Numbers holding a parent reference or either kind of slash load nothing, even though matching
// files exist at those relative places.
TEST_F(WeatherIconSetTest, NumbersThatLeaveTheSetLoadNothing)
{
    picture("Secret.png", 16);
    picture("Both/32/sub/01.png", 16);
    choose("Both");
    WeatherIconSet set(m_root);
    QImage picture;
    EXPECT_FALSE(loadWeatherIcon(picture, "../../Secret", true, set));
    EXPECT_FALSE(loadWeatherIcon(picture, "sub/01", true, set));
    EXPECT_FALSE(loadWeatherIcon(picture, "sub\\01", true, set));
    EXPECT_TRUE(picture.isNull());
}

TEST_F(WeatherIconSetTest, RefreshTakesUpAnotherSetAndSearchesTheExtensionAgain)
{
    choose("Mixed");
    WeatherIconSet set(m_root);
    EXPECT_EQ(set.extension(), "png");
    choose("GifOnly");
    // Until refreshed, the set stays what it was.
    EXPECT_EQ(set.folder32(), path("Mixed/32/"));
    EXPECT_EQ(set.extension(), "png");
    // Refresh reads the setting again and searches the new set's extension again.
    set.refresh();
    EXPECT_EQ(set.folder32(), path("GifOnly/32/"));
    EXPECT_EQ(set.extension(), "gif");
}

// findExtension takes a folder plus a file-name prefix. It returns the first of png, gif and jpg
// for which a file beginning with that prefix exists, and otherwise the fallback. Prefix a has
// a1.jpg and a2.gif, so gif wins. Prefix c has only a .txt file, so the fallback comes back. An
// empty prefix matches every file, so it also gives gif. A missing folder gives the fallback.
TEST_F(WeatherIconSetTest, FindExtensionSearchesPngThenGifThenJpg)
{
    file("Search/a1.jpg", "x");
    file("Search/a2.gif", "x");
    file("Search/b1.jpg", "x");
    file("Search/c1.txt", "x");
    const QString folder = path("Search/");
    EXPECT_EQ(WeatherIconSet::findExtension(folder + "a", "png"), "gif");
    EXPECT_EQ(WeatherIconSet::findExtension(folder + "b", "png"), "jpg");
    EXPECT_EQ(WeatherIconSet::findExtension(folder + "c", "none"), "none");
    EXPECT_EQ(WeatherIconSet::findExtension(folder, ""), "gif");
    EXPECT_EQ(WeatherIconSet::findExtension(path("Missing/"), "png"), "png");
}

// The sets shipped with the program: every icon number in every size they offer.
TEST(ShippedWeatherIconSets, HoldEveryIconNumberInTheirSizes)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    AppSettings::setInstanceForTests(std::make_unique<AppSettings>(temp.filePath("settings.ini")));
    // The shipped icon sets are found relative to the fixtures folder named by the build.
    const QString root = QStringLiteral(TOVALO_FIXTURES_DIR "/../../data/Images/Weather/");
    const struct
    {
        const char *set;
        int small, large;
    } sets[] = {{"Option_04", 32, 64}, {"Line_Art", 64, 64}};
    for (const auto &s : sets) {
        AppSettings::instance().SetString("Theme", "WeatherIcons", s.set);
        WeatherIconSet set(root);
        EXPECT_EQ(set.extension(), "png");
        // Icon numbers run from 01 to 44, zero-padded to two digits.
        for (int n = 1; n <= 44; ++n) {
            const QString number = QString::asprintf("%02d", n);
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(s.set, number).toStdString());
            for (const bool small : {true, false}) {
                QImage picture;
                ASSERT_TRUE(loadWeatherIcon(picture, number, small, set));
                const int size = small ? s.small : s.large;
                EXPECT_EQ(picture.size(), QSize(size, size));
                // Transparent around the drawing, and something drawn in the middle.
                EXPECT_TRUE(picture.hasAlphaChannel());
                // The top corners must be fully transparent.
                EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0);
                EXPECT_EQ(qAlpha(picture.pixel(size - 1, 0)), 0);
                int opaque = 0;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x)
                        opaque += qAlpha(picture.pixel(x, y)) > 200;
                // More than an eighth of the pixels must have alpha above 200. For a 32-pixel icon
                // that is more than 128 of 1024.
                EXPECT_GT(opaque, size * size / 8);
            }
        }
    }
    AppSettings::setInstanceForTests(nullptr);
}

} // namespace
