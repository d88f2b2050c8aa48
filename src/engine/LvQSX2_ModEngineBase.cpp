/*
 * Stores the unit number and the global model's address, reading nothing.
 */
#include "engine/LvQSX2_ModEngineBase.h"

LvQSX2_ModEngineBase::LvQSX2_ModEngineBase (const Qsx2GlobalData& global, int unitIndex) :
    index (unitIndex),
    globalData (&global)
{
}

LvQSX2_ModEngineBase::~LvQSX2_ModEngineBase() = default;
