#include "model/MidiRecData.h"

#include "model/LvDataModelBase.h"

MidiRecData::MidiRecData()
{
    for (int i = 0; i < numRecorders; ++i)
    {
        recordArmed[(size_t) i].store (false);
        takeReady[(size_t) i].store (false);
        takeActive[(size_t) i].store (false);
    }
}

void MidiRecData::initParamKeys()
{
    paramKeys.clear();
    paramKeys.add ("recleng");
}

void MidiRecData::setParam (const juce::String& id, float value)
{
    if (paramKeys.isEmpty() || id != paramKeys.getReference (0))
        return;

    // A stored length outside the parameter's range must not make a take endless or negative.
    recordLength = juce::jlimit (0, maxRecordLength, LvDataModelBase::toInt (value));
}
