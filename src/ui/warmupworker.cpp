#include "ui/warmupworker.h"

WarmupWorker::WarmupWorker(bool wanted, std::function<void()> work)
{
    if (wanted && work)
        m_running = std::async(std::launch::async, std::move(work));
}

WarmupWorker::~WarmupWorker()
{
    if (m_running.valid())
        m_running.wait();
}
