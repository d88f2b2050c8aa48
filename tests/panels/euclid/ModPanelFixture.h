#pragma once

#include "editor/widgets/WidgetFixture.h"
#include "model/Qsx2LfoSahData.h"
#include "panels/euclid/LvQSX2_EuclidMode_ModPanel.h"

/** The modulation panel bound to a real processor, inside its editor at the
    size the Euclidean view gives it. Timers and asynchronous updates are
    driven by the tests. */
class ModPanelFixture : public WidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        auto& context = editor->getContext();
        modPanel = std::make_unique<LvQSX2_EuclidMode_ModPanel> (&context.lfoSahData);
        inEditor (*modPanel, { 10, 300, 997, 213 });
        modPanel->attachParameters (context.parameters, context.getMainTree());
    }

    void TearDown() override
    {
        modPanel.reset();
        WidgetFixture::TearDown();
    }

    LvQSX2_EuclidMode_LfoSahPanel& unit (int index)   { return modPanel->getUnitPanel (index); }
    LvQSX2_EuclidMode_MacroPanel& macros()            { return modPanel->getMacroPanel(); }
    juce::ValueTree mainTree()                        { return editor->getContext().getMainTree(); }
    Qsx2LfoSahData& unitData()                        { return editor->getContext().lfoSahData; }

    std::unique_ptr<LvQSX2_EuclidMode_ModPanel> modPanel;
};
