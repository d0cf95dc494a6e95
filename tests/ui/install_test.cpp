#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "installedprogram.h"

namespace {

using InstalledProgram::RunTool;

// Installs the build into an empty prefix once, as a packager would, and looks at the result
// with the desktop's eyes: where the freedesktop specifications put menu entries, metainfo and
// theme icons.
class Install : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_prefix = std::make_unique<QTemporaryDir>();
        const InstalledProgram::Result install = InstalledProgram::RunTool(
            QStringLiteral(TOVALO_CMAKE_COMMAND),
            {QStringLiteral("--install"), QStringLiteral(TOVALO_RUNTIME_DIR "/.."),
             QStringLiteral("--prefix"), s_prefix->path()});
        s_installed = install.exitCode == 0;
        s_log = install.output;
    }
    static void TearDownTestSuite() { s_prefix.reset(); }

    void SetUp() override { ASSERT_TRUE(s_installed) << s_log.toStdString(); }

    static QString installed(const QString &relative) { return s_prefix->filePath(relative); }

    static inline std::unique_ptr<QTemporaryDir> s_prefix;
    static inline bool s_installed = false;
    static inline QString s_log;
};

const QString DesktopEntry = QStringLiteral("share/applications/tovalo.desktop");
const QString Metainfo = QStringLiteral("share/metainfo/org.tovalo.calendar.metainfo.xml");

TEST_F(Install, MenuEntryNamesAnInstalledProgramAndIcon)
{
    ASSERT_TRUE(QFile::exists(installed(DesktopEntry)));
    QSettings entry(installed(DesktopEntry), QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    EXPECT_EQ(entry.value(QStringLiteral("Name")).toString(), QStringLiteral("Tovalo Calendar"));
    EXPECT_EQ(entry.value(QStringLiteral("Type")).toString(), QStringLiteral("Application"));
    // The program named by Exec is the one installed to bin/, found on the path from there.
    const QString program = entry.value(QStringLiteral("Exec")).toString().section(u' ', 0, 0);
    EXPECT_TRUE(QFileInfo(installed(QStringLiteral("bin/") + program)).isExecutable())
        << program.toStdString();
    const QString icon = entry.value(QStringLiteral("Icon")).toString();
    EXPECT_TRUE(QFile::exists(
        installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(icon))));
    // An iCalendar file opened in the file manager is passed to the program, which offers it.
    EXPECT_EQ(entry.value(QStringLiteral("Exec")).toString(), program + QStringLiteral(" %f"));
    EXPECT_TRUE(entry.value(QStringLiteral("MimeType"))
                    .toString()
                    .split(u';')
                    .contains(QStringLiteral("text/calendar")));

    // The metainfo is named after its component and launches this entry.
    QFile metainfo(installed(Metainfo));
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(metainfo.readAll());
    EXPECT_TRUE(xml.contains(QStringLiteral("<id>org.tovalo.calendar</id>")));
    EXPECT_TRUE(xml.contains(
        QStringLiteral("<launchable type=\"desktop-id\">tovalo.desktop</launchable>")));
    EXPECT_FALSE(xml.contains(u'@')) << "a value was left unconfigured";
}

TEST_F(Install, IconThemeHoldsEveryFixedSizeAndAScalablePictureOfTheSameIcon)
{
    for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString path =
            installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/tovalo.png").arg(side));
        const QImage picture(path);
        ASSERT_FALSE(picture.isNull()) << path.toStdString();
        EXPECT_EQ(picture.size(), QSize(side, side)) << path.toStdString();
        EXPECT_EQ(qAlpha(picture.pixel(0, side - 1)), 0) << "the corners stay transparent";
    }
    // Drawn at the largest fixed size, whatever physical size the file states.
    QImageReader reader(installed(QStringLiteral("share/icons/hicolor/scalable/apps/tovalo.svg")));
    reader.setScaledSize(QSize(256, 256));
    const QImage scalable = reader.read();
    const QImage fixed(installed(QStringLiteral("share/icons/hicolor/256x256/apps/tovalo.png")));
    ASSERT_FALSE(scalable.isNull());
    ASSERT_EQ(scalable.size(), fixed.size());
    // The red band, the white leaf and the dark digits sit in the same places in both.
    for (const QPoint probe : {QPoint(128, 60), QPoint(40, 200), QPoint(128, 128), QPoint(4, 4)}) {
        const QColor a = scalable.pixelColor(probe);
        const QColor b = fixed.pixelColor(probe);
        EXPECT_LE(qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) +
                      qAbs(a.blue() - b.blue()) + qAbs(a.alpha() - b.alpha()),
                  24)
            << probe.x() << "," << probe.y();
    }
}

TEST_F(Install, FreedesktopValidatorsAcceptTheFiles)
{
    const QString desktopValidator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    const QString appstream = QStandardPaths::findExecutable(QStringLiteral("appstreamcli"));
    if (desktopValidator.isEmpty() || appstream.isEmpty())
        GTEST_SKIP() << "desktop-file-utils or appstream is not installed (scripts/install-deps)";
    const auto entry = RunTool(desktopValidator, {installed(DesktopEntry)});
    EXPECT_EQ(entry.exitCode, 0) << entry.output.toStdString();
    // desktop-file-validate reports hints and warnings with a zero exit code.
    EXPECT_TRUE(entry.output.trimmed().isEmpty()) << entry.output.toStdString();
    const auto metainfo = RunTool(
        appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"), installed(Metainfo)});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output.toStdString();
}

// libcurl and Qt Multimedia, and the many libraries under them, are loaded when first used rather
// than before the first window; the sound module that brings Qt Multimedia is installed where the
// programs look for it.
TEST_F(Install, ProgramsLoadTheHttpAndSoundLibrariesOnlyWhenUsed)
{
    if (QStandardPaths::findExecutable(QStringLiteral("readelf")).isEmpty())
        GTEST_SKIP() << "binutils is not installed";
    for (const char *program : {"bin/tovalo", "bin/brelo"}) {
        const QStringList needed = InstalledProgram::NeededLibraries(installed(program));
        ASSERT_TRUE(needed.contains(QStringLiteral("libQt6Core.so.6"))) << program;
        for (const QString &library : needed) {
            EXPECT_FALSE(library.startsWith(u"libcurl")) << program;
            EXPECT_FALSE(library.startsWith(u"libQt6Multimedia")) << program;
        }
    }
    const QString module =
        installed(QStringLiteral("bin/") + InstalledProgram::SoundModuleFromPrograms());
    ASSERT_TRUE(QFile::exists(module)) << module.toStdString();
    EXPECT_TRUE(InstalledProgram::NeededLibraries(module).contains(
        QStringLiteral("libQt6Multimedia.so.6")));
}

// The installed program finds its data in ../share/tovalo.
TEST_F(Install, InstalledProgramFindsItsData)
{
    const QTemporaryDir installedRun;
    const QTemporaryDir builtRun;
    const QImage month =
        InstalledProgram::DrawMonth(installed(QStringLiteral("bin/tovalo")), installedRun.path());
    ASSERT_FALSE(month.isNull());
    EXPECT_EQ(month, InstalledProgram::DrawMonth(QStringLiteral(TOVALO_RUNTIME_DIR "/tovalo"),
                                                 builtRun.path()));
}

} // namespace
