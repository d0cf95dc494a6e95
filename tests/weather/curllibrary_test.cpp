#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include <QLibrary>

#include "weather/curllibrary.h"

namespace {

// The weather worker and a live fetch may make their first transfers at the same moment: they
// must share one loaded and initialised library.
TEST(CurlLibrary, FirstUseFromSeveralThreadsAtOnceLoadsOneLibrary)
{
    // A name this process has not loaded under yet, so the load really happens here.
    const QString fileName = QStringLiteral("libcurl.so");
    if (!QLibrary(fileName).load())
        GTEST_SKIP() << "libcurl's development link is not installed";
    CurlLibrary::SetFileName(fileName);

    constexpr int Threads = 8;
    std::vector<const CurlLibrary *> loaded(Threads, nullptr);
    std::vector<QString> errors(Threads);
    {
        std::vector<std::jthread> threads;
        for (int i = 0; i < Threads; ++i)
            threads.emplace_back([&, i] { loaded[i] = CurlLibrary::Get(errors[i]); });
    }
    CurlLibrary::SetFileName({});

    for (int i = 0; i < Threads; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(loaded[i], nullptr) << errors[i].toStdString();
        EXPECT_EQ(loaded[i], loaded[0]);
        EXPECT_TRUE(errors[i].isEmpty());
    }
    // The library was initialised: its handles work.
    CURL *easy = loaded[0]->easy_init();
    ASSERT_NE(easy, nullptr);
    loaded[0]->easy_cleanup(easy);
}

} // namespace
