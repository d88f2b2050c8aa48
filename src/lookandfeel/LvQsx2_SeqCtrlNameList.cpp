/*
 * Fills the list once on construction; lookups rely on StringArray's own range check.
 */
#include "lookandfeel/LvQsx2_SeqCtrlNameList.h"

LvQsx2_SeqCtrlNameList::LvQsx2_SeqCtrlNameList()
    : names ("Oct", "TP", "Shift", "Shuffle", "P-Shift", "Clk Mul")
{
}

juce::String LvQsx2_SeqCtrlNameList::getName (int index) const
{
    return names[index];
}
