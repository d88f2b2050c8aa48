#pragma once

#include <juce_core/juce_core.h>

/** Base of the MIDI-effect models (the recorder's settings): the same
    set-by-identifier protocol as the sequencer's models. */
class MidiFxDataModelBase
{
public:
    MidiFxDataModelBase() = default;
    virtual ~MidiFxDataModelBase();

    /** Fills `paramKeys`; called once, before any value arrives. */
    virtual void initParamKeys() = 0;

    /** Sets the value when `id` is in `paramKeys` (exact, case-sensitive); answers whether it was. */
    virtual bool handleParam (const juce::String& id, float value);

    /** Applies one value; an identifier the model does not know is ignored. */
    virtual void setParam (const juce::String& id, float value) = 0;

    virtual void updateTrackModFlags (int /*target*/, int /*track*/) {}
    virtual void updateGlobalModFlags (int /*target*/) {}

    juce::StringArray paramKeys;
    juce::CriticalSection lock;

private:
    JUCE_DECLARE_NON_COPYABLE (MidiFxDataModelBase)
};
