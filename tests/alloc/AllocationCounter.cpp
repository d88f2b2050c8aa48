#include "AllocationCounter.h"

#include <cstddef>

// JUCE's containers allocate with malloc and realloc directly, so the count
// is taken there; operator new ends up in malloc as well. Every call goes on
// to the C library's own allocator.
extern "C"
{
void* __libc_malloc (std::size_t);
void* __libc_calloc (std::size_t, std::size_t);
void* __libc_realloc (void*, std::size_t);
void __libc_free (void*);
}

namespace
{
thread_local bool countingThisThread = false;
thread_local long allocationsOnThisThread = 0;

inline void noteAllocation() noexcept
{
    if (countingThisThread)
        ++allocationsOnThisThread;
}
} // namespace

// The test binary hides its symbols; these must stay visible to the shared
// libraries (the C++ runtime's operator new among them), or their
// allocations would go past the count.
#define LVQSX2_EXPORTED __attribute__ ((visibility ("default")))

extern "C"
{
LVQSX2_EXPORTED void* malloc (std::size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

LVQSX2_EXPORTED void* calloc (std::size_t count, std::size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

LVQSX2_EXPORTED void* realloc (void* memory, std::size_t size)
{
    noteAllocation();
    return __libc_realloc (memory, size);
}

LVQSX2_EXPORTED void free (void* memory)
{
    __libc_free (memory);
}
}

AllocationCounter::AllocationCounter() : startCount (allocationsOnThisThread)
{
    countingThisThread = true;
}

AllocationCounter::~AllocationCounter()
{
    countingThisThread = false;
}

long AllocationCounter::count() const noexcept
{
    return allocationsOnThisThread - startCount;
}
