#include "editor/LvQSX2_MenuPanel.h"

#include <gtest/gtest.h>

TEST (MenuPanelStandIn, ShowsEveryNameThatIsNotEmptyAndPointsAtSaveAs)
{
    juce::Value presetName (juce::var ("Preset"));
    LvQSX2_MenuPanel bar;
    bar.connectPresetName (presetName);
    auto& button = bar.getPresetButton();
    EXPECT_EQ (button.getButtonText(), juce::String ("Preset"));

    presetName = "Deep Pulse*";
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (button.getButtonText(), juce::String ("Deep Pulse*"));

    presetName = "";
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (button.getButtonText(), juce::String ("Deep Pulse*"));

    bar.setSize (566, 34);
    bar.leftOffset = 211;
    const auto area = bar.getSaveAsButtonArea();
    EXPECT_FALSE (area.isEmpty());
    EXPECT_GT (area.getX(), 211 + 400);
}
