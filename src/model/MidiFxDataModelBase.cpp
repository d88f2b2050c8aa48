#include "model/MidiFxDataModelBase.h"

MidiFxDataModelBase::~MidiFxDataModelBase() = default;

bool MidiFxDataModelBase::handleParam (const juce::String& id, float value)
{
    // A linear search over a handful of names: no allocation, safe for automation on the audio thread.
    if (! paramKeys.contains (id))
        return false;

    setParam (id, value);
    return true;
}
