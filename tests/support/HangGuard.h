#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

/** For tests of input that once made a reader loop or block for ever: the
    work runs on a worker thread that is given a generous 30 s. A reader that
    never returns gives nothing (its thread is left behind), so the test fails
    instead of hanging the run. */
namespace HangGuard
{
template <typename Result>
std::optional<Result> resultOf (std::function<Result()> work)
{
    struct Shared
    {
        std::mutex lock;
        std::condition_variable done;
        std::optional<Result> result;
    };

    const auto shared = std::make_shared<Shared>();

    std::thread ([shared, work = std::move (work)]
    {
        auto result = work();
        const std::lock_guard<std::mutex> hold (shared->lock);
        shared->result = std::move (result);
        shared->done.notify_all();
    }).detach();

    std::unique_lock<std::mutex> hold (shared->lock);
    shared->done.wait_for (hold, std::chrono::seconds (30), [&] { return shared->result.has_value(); });
    return std::move (shared->result);
}

/** Whether the work returned within the bound. */
inline bool finishes (std::function<void()> work)
{
    return resultOf<bool> ([work = std::move (work)] { work(); return true; }).has_value();
}
} // namespace HangGuard
