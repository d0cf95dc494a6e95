/*
 * Tests BreloPaths, which derives the old locations in the program folder and the new ones under
 * the per-user root. The program folder is the executable's folder when it holds LICENSES.md, and
 * otherwise share/tovalo beside it. The per-user root comes from an absolute XDG_DATA_HOME, or
 * else from HOME plus .local/share. ScopedEnv sets or removes environment variables for one block
 * and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QTemporaryDir>

#include "brelo/brelopaths.h"
#include "treesnapshot.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv
{
public:
    // A value of nullopt removes the variable for the scope.
    ScopedEnv(const char *name, const std::optional<QByteArray> &value)
        : m_name(name)
    {
        // The old value is kept only when the variable was set, so the destructor can tell
        // restoring apart from removing.
        if (qEnvironmentVariableIsSet(name))
            m_old = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    // Scopes nest: inner blocks restore XDG_DATA_HOME before the outer HOME is restored.
    ~ScopedEnv()
    {
        if (m_old)
            qputenv(m_name, *m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    std::optional<QByteArray> m_old;
};

TEST(BreloPaths, LayoutOfOldAndNewPlaces)
{
    // Trailing slashes are dropped from both roots before the paths are joined.
    const BreloPaths p("/opt/tovalo/", "/home/u/.local/share/");
    EXPECT_EQ(p.programFolder(), "/opt/tovalo");
    EXPECT_EQ(p.oldSettingsFile(), "/opt/tovalo/Settings/settings.ini");
    EXPECT_EQ(p.oldSettingsFolder(), "/opt/tovalo/Settings");
    EXPECT_EQ(p.newSettingsFolder(), "/home/u/.local/share/Tovalo Calendar/Settings");
    EXPECT_EQ(p.oldEventsFile(), "/opt/tovalo/events.dat");
    EXPECT_EQ(p.newEventsFile(), "/home/u/.local/share/Tovalo Calendar/events-old.dat");
    EXPECT_EQ(p.portableMarker(), "/opt/tovalo/local.dat");
}

TEST(BreloPaths, ProgramFolderIsWhereTheShippedDataIs)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.filePath("usr/bin");
    QDir().mkpath(bin);
    // No LICENSES.md in usr/bin, so the data is taken to be in usr/share/tovalo.
    EXPECT_EQ(BreloPaths::ProgramFolderFor(bin), root.filePath("usr/share/tovalo"));

    WriteFile(bin + "/LICENSES.md", "licences");
    // Once LICENSES.md is present, the bin folder itself is the program folder, with or without a
    // trailing slash.
    EXPECT_EQ(BreloPaths::ProgramFolderFor(bin), bin);
    EXPECT_EQ(BreloPaths::ProgramFolderFor(bin + "/"), bin);
}

TEST(BreloPaths, PerUserRootFromAbsoluteXdgDataHomeElseHome)
{
    const ScopedEnv home("HOME", QByteArray("/home/someone"));
    {
        const ScopedEnv xdg("XDG_DATA_HOME", QByteArray("/data/xdg/"));
        // The trailing slash is dropped from the value.
        EXPECT_EQ(BreloPaths::PerUserRootFromEnvironment(), "/data/xdg");
    }
    {
        // An empty value and a relative one are both ignored in favour of HOME.
        const ScopedEnv xdg("XDG_DATA_HOME", QByteArray(""));
        EXPECT_EQ(BreloPaths::PerUserRootFromEnvironment(), "/home/someone/.local/share");
    }
    {
        const ScopedEnv xdg("XDG_DATA_HOME", QByteArray("relative/xdg"));
        EXPECT_EQ(BreloPaths::PerUserRootFromEnvironment(), "/home/someone/.local/share");
    }
    {
        const ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
        EXPECT_EQ(BreloPaths::PerUserRootFromEnvironment(), "/home/someone/.local/share");
        // ForExecutable takes its per-user root from the environment.
        EXPECT_EQ(BreloPaths::ForExecutable("/nowhere/bin").newSettingsFolder(),
                  "/home/someone/.local/share/Tovalo Calendar/Settings");
    }
}

TEST(BreloPaths, PerUserRootWithoutAUsableHomeIsNeverTheRoot)
{
    const ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    // An empty HOME and a relative one are both unusable.
    for (const QByteArray &value : {QByteArray(""), QByteArray("relative/home")}) {
        const ScopedEnv home("HOME", value);
        const QString root = BreloPaths::PerUserRootFromEnvironment();
        EXPECT_TRUE(QDir::isAbsolutePath(root)) << root.toStdString();
        // An empty HOME joined with .local/share would give "/.local/share", at the root of the
        // file system.
        EXPECT_FALSE(root.startsWith("/.")) << root.toStdString();
        EXPECT_FALSE(root.contains("relative")) << root.toStdString();
    }
}

} // namespace
