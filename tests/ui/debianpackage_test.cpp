#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "installedprogram.h"

namespace {

using InstalledProgram::RunTool;

// Builds the Debian package from this build into a folder of its own, then unpacks it as dpkg
// would (below a stand-in root) and runs the program from its /usr/bin.
TEST(DebianPackage, HoldsTheProgramWithItsDataAndLibraryDependencies)
{
    if (QStandardPaths::findExecutable(QStringLiteral("dpkg-shlibdeps")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("dpkg-deb")).isEmpty())
        GTEST_SKIP() << "dpkg-dev is not installed (scripts/install-deps)";
    const QTemporaryDir work;
    const QString config = QStringLiteral(TOVALO_RUNTIME_DIR "/../CPackConfig.cmake");
    const auto packed = RunTool(QStringLiteral(TOVALO_CPACK_COMMAND),
                                {QStringLiteral("--config"), config, QStringLiteral("-G"),
                                 QStringLiteral("DEB"), QStringLiteral("-B"), work.path()});
    ASSERT_EQ(packed.exitCode, 0) << packed.output.toStdString();
    const QStringList debs =
        QDir(work.path()).entryList({QStringLiteral("tovalo_*_amd64.deb")}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << packed.output.toStdString();
    const QString deb = work.filePath(debs.first());

    // The dependencies come from the linked libraries, plus the plugins Qt loads by name.
    const auto depends = RunTool(QStringLiteral("dpkg-deb"),
                                 {QStringLiteral("--field"), deb, QStringLiteral("Depends")});
    ASSERT_EQ(depends.exitCode, 0) << depends.output.toStdString();
    for (const char *package :
         {"libqt6widgets6", "libsqlite3-0", "libcurl4", "qt6-qpa-plugins", "libqt6multimedia6"})
        EXPECT_TRUE(depends.output.contains(QLatin1String(package)))
            << package << " in " << depends.output.toStdString();

    const QString root = work.filePath(QStringLiteral("root"));
    const auto unpacked = RunTool(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, root});
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output.toStdString();
    for (const char *path : {"usr/bin/tovalo", "usr/bin/brelo", "usr/share/tovalo/LICENSES.md",
                             "usr/share/tovalo/bldc.kzd", "usr/share/applications/tovalo.desktop",
                             "usr/share/metainfo/org.tovalo.calendar.metainfo.xml",
                             "usr/share/icons/hicolor/48x48/apps/tovalo.png"})
        EXPECT_TRUE(QFile::exists(root + u'/' + QLatin1String(path))) << path;
    // The sound module lies where the packaged program looks for it.
    const QString module = QDir::cleanPath(root + QStringLiteral("/usr/bin/") +
                                           InstalledProgram::SoundModuleFromPrograms());
    EXPECT_TRUE(QFile::exists(module)) << module.toStdString();

    // From /usr/bin the program finds its data in /usr/share/tovalo.
    const QTemporaryDir packagedRun;
    const QTemporaryDir builtRun;
    const QImage month =
        InstalledProgram::DrawMonth(root + QStringLiteral("/usr/bin/tovalo"), packagedRun.path());
    ASSERT_FALSE(month.isNull());
    EXPECT_EQ(month, InstalledProgram::DrawMonth(QStringLiteral(TOVALO_RUNTIME_DIR "/tovalo"),
                                                 builtRun.path()));
}

} // namespace
