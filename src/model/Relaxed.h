#pragma once

#include <atomic>

/** A scalar that one thread writes and another reads, where only the value
    itself matters, not its order against other fields. Reads and writes are
    relaxed atomics, so a reader sees either the old or the new value whole. */
template <typename T>
class Relaxed
{
public:
    Relaxed (T initial = T {}) noexcept : value (initial) {}
    Relaxed (const Relaxed& other) noexcept : value (other.load()) {}

    Relaxed& operator= (const Relaxed& other) noexcept
    {
        store (other.load());
        return *this;
    }

    Relaxed& operator= (T newValue) noexcept
    {
        store (newValue);
        return *this;
    }

    operator T() const noexcept { return load(); }

    T load() const noexcept { return value.load (std::memory_order_relaxed); }
    void store (T newValue) noexcept { value.store (newValue, std::memory_order_relaxed); }

    /** For one-way request flags: the side that serves the request clears it
        and learns in the same step whether it was set. */
    T exchange (T newValue) noexcept { return value.exchange (newValue, std::memory_order_relaxed); }

    /** exchange for a flag that the audio thread checks every block and
        that is nearly always clear already: a plain read finds it so without
        the locked exchange, and a request stored meanwhile is served by the
        next call, as it would be after an exchange. */
    T exchangeUnlessEqual (T newValue) noexcept
    {
        const auto current = load();
        return current == newValue ? current : exchange (newValue);
    }

private:
    std::atomic<T> value;
};
