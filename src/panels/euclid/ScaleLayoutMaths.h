#pragma once

/** The Euclidean panels' layouts take fixed fractions of their sizes. */
namespace ScaleLayoutMaths
{
    /** n × fraction, truncated toward zero. */
    inline int fractionOf (int n, float fraction) noexcept
    {
        return (int) ((float) n * fraction);
    }
}
