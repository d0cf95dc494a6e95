#pragma once

#include <functional>
#include <future>

// Runs a piece of start-up work on a worker as soon as it can begin, so that the main thread
// finds it done (or under way, holding its locks) when it gets there instead of doing it while
// the window is built. Waits for the worker when it goes, which for work that uses the
// application object must be before that object goes.
class WarmupWorker
{
public:
    // Nothing runs when not `wanted`.
    WarmupWorker(bool wanted, std::function<void()> work);
    ~WarmupWorker();

    // Until the work is done; at once when none runs.
    void wait() const;

    WarmupWorker(const WarmupWorker &) = delete;
    WarmupWorker &operator=(const WarmupWorker &) = delete;

private:
    std::future<void> m_running;
};
