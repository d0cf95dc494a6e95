#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

// Installs the build into an empty prefix once, as a packager would, and looks at the result
// with the desktop's eyes: where the freedesktop specifications put menu entries, metainfo and
// theme icons.
class Install : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_prefix = std::make_unique<QTemporaryDir>();
        QProcess cmake;
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral(TOVALO_CMAKE_COMMAND),
                    {QStringLiteral("--install"), QStringLiteral(TOVALO_RUNTIME_DIR "/.."),
                     QStringLiteral("--prefix"), s_prefix->path()});
        s_installed = cmake.waitForFinished(120000) && cmake.exitStatus() == QProcess::NormalExit &&
                      cmake.exitCode() == 0;
        s_log = QString::fromLocal8Bit(cmake.readAll());
    }
    static void TearDownTestSuite() { s_prefix.reset(); }

    void SetUp() override { ASSERT_TRUE(s_installed) << s_log.toStdString(); }

    static QString installed(const QString &relative) { return s_prefix->filePath(relative); }

    struct Run
    {
        int exitCode = -1;
        QString output;
    };
    static Run run(const QString &program, const QStringList &arguments,
                   const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return {-1, QStringLiteral("did not end")};
        return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
    }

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
    const Run entry = run(desktopValidator, {installed(DesktopEntry)});
    EXPECT_EQ(entry.exitCode, 0) << entry.output.toStdString();
    // desktop-file-validate reports hints and warnings with a zero exit code.
    EXPECT_TRUE(entry.output.trimmed().isEmpty()) << entry.output.toStdString();
    const Run metainfo = run(
        appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"), installed(Metainfo)});
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.output.toStdString();
}

// The installed program finds its data in ../share/tovalo: a month drawn by it matches the one
// drawn from the build tree, and would lack the theme's picture otherwise.
TEST_F(Install, InstalledProgramFindsItsData)
{
    const QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.remove(QStringLiteral("XDG_CONFIG_HOME"));
    const auto render = [&](const QString &program, const QString &output) {
        const Run drawn = run(program,
                              {QStringLiteral("--render-month"), QStringLiteral("2009-03"),
                               QStringLiteral("--size"), QStringLiteral("400x300"),
                               QStringLiteral("--output"), home.filePath(output)},
                              env);
        EXPECT_EQ(drawn.exitCode, 0) << drawn.output.toStdString();
        return QImage(home.filePath(output));
    };
    const QImage fromInstall =
        render(installed(QStringLiteral("bin/tovalo")), QStringLiteral("installed.png"));
    const QImage fromBuild =
        render(QStringLiteral(TOVALO_RUNTIME_DIR "/tovalo"), QStringLiteral("built.png"));
    ASSERT_FALSE(fromInstall.isNull());
    EXPECT_EQ(fromInstall, fromBuild);
    EXPECT_TRUE(QFile::exists(installed(QStringLiteral("share/tovalo/LICENSES.md"))));
}

} // namespace
