#pragma once

#include <atomic>

/** Counts heap allocations made by the current thread while it lives. The
    test binary that links AllocationCounter.cpp interposes the C library's
    allocation functions. */
struct AllocationCounter
{
    AllocationCounter();
    ~AllocationCounter();

    long count() const noexcept;

private:
    long startCount;
};
