/*
 * Starts the work on its own thread when wanted; wait() and the destructor block until it
 * finishes.
 */
#include "ui/warmupworker.h"

WarmupWorker::WarmupWorker(bool wanted, std::function<void()> work)
{
    if (wanted && work)
        m_running = std::async(std::launch::async, std::move(work));
}

WarmupWorker::~WarmupWorker()
{
    wait();
}

void WarmupWorker::wait() const
{
    if (m_running.valid())
        m_running.wait();
}
