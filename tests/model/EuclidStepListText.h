#pragma once

#include "model/EuclidTrackRecord.h"

#include <string>

/** A pattern as text for test messages: "x" a pulse, "." a rest. */
inline std::string toText (const EuclidStepList& steps)
{
    std::string text;

    for (auto s : steps)
        text += s != 0 ? 'x' : '.';

    return text;
}
