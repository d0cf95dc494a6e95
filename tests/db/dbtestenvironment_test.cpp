#include <gtest/gtest.h>

#include <optional>

#include <QTemporaryDir>

#include "app/datafolder.h"

namespace {

// A store made while the shared connection is closed opens the database in use; in these tests
// that must never be the user's own. The program folder and the per-user root point at an empty
// temporary folder for the whole run.
class DbTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_root.emplace();
        ASSERT_TRUE(m_root->isValid());
        DataFolder::setProgramFolderForTests(m_root->filePath(QStringLiteral("program")));
        DataFolder::setPerUserRootForTests(m_root->filePath(QStringLiteral("user")));
    }
    void TearDown() override
    {
        DataFolder::setProgramFolderForTests({});
        DataFolder::setPerUserRootForTests({});
        m_root.reset();
    }

private:
    std::optional<QTemporaryDir> m_root;
};

const auto *const Registered = ::testing::AddGlobalTestEnvironment(new DbTestEnvironment);

} // namespace
