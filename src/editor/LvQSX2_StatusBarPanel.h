#pragma once

#include "editor/LvQsx2_GuiBase.h"
#include "editor/TooltipComponent.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_TickButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The thin bar along the bottom of the main panel: the "Sync to host pos"
    tick at the left, an info mark, the tooltip line and a corner ornament at
    the right end. It draws nothing itself; its children draw through their
    looks. */
class LvQSX2_StatusBarPanel : public LvQsx2_GuiBase
{
public:
    LvQSX2_StatusBarPanel();
    ~LvQSX2_StatusBarPanel() override;

    void resized() override;
    void layoutChildren() override;

    /** Binds the tick to "hostsync" of these parameters, replacing an earlier binding. */
    void attachHostSync (juce::AudioProcessorValueTreeState& parameters);

    /** Where the children go in a bar of that size. */
    struct Layout
    {
        juce::Rectangle<int> tick, iconSquare, icon, corner, tooltip;
    };

    static Layout computeLayout (int width, int height);

    juce::TextButton& getHostSyncButton() noexcept    { return hostSyncButton; }
    TooltipComponent& getTooltipDisplay() noexcept    { return tooltipDisplay; }
    juce::Label& getInfoIcon() noexcept               { return infoIcon; }
    juce::Label& getCornerLabel() noexcept            { return cornerLabel; }

private:
    juce::SharedResourcePointer<LvCLAF_InfoSvgLabel> infoLook;
    juce::SharedResourcePointer<LvCLAF_TooltipLabel> tooltipLook;
    juce::SharedResourcePointer<LvCLAF_CornerLabel> cornerLook;
    juce::SharedResourcePointer<LvCLAF_TickButton> tickLook;

    juce::Rectangle<int> infoIconArea, tooltipArea;
    juce::Label infoIcon;
    juce::Label cornerLabel;
    juce::TextButton hostSyncButton { "Sync to host pos" };
    TooltipComponent tooltipDisplay;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> hostSyncAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_StatusBarPanel)
};
