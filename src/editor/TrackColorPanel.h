#pragma once

#include "editor/LvColorChangeButton.h"
#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/LvCLAF_ColorButton.h"
#include "lookandfeel/LvCLAF_Label.h"
#include "lookandfeel/LvCLAF_PresetButton.h"

#include <array>
#include <memory>

/** One column of the track colour editor: the track's name, its colour
    swatch and a "Default" button that restores the palette's colour. */
class TrackColorUnit : public LvQsx2_GuiBase
{
public:
    explicit TrackColorUnit (int trackIndex);
    ~TrackColorUnit() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    int getTrackIndex() const noexcept                  { return trackIndex; }
    LvColorChangeButton& getSwatch() noexcept           { return swatch; }
    juce::TextButton& getDefaultButton() noexcept       { return defaultButton; }
    juce::Label& getNameLabel() noexcept                { return nameLabel; }

    /** What the "Default" button does. */
    void restoreDefaultColour();

private:
    juce::SharedResourcePointer<LvCLAF_Label> labelLook;
    juce::SharedResourcePointer<LvCLAF_ColorButton> swatchLook;
    juce::SharedResourcePointer<LvCLAF_PresetButton> buttonLook;
    int trackIndex;
    juce::Label nameLabel;
    LvColorChangeButton swatch;
    juce::TextButton defaultButton;
    juce::Colour background { 0xff000000 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrackColorUnit)
};

/** The content of the "Track Color Editor" window: eight units side by side. */
class TrackColorPanel : public LvQsx2_GuiBase
{
public:
    TrackColorPanel();
    ~TrackColorPanel() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** Every swatch shows its track's colour, track 1 first. */
    void setColours (const juce::uint32 (&colours)[8]);

    static constexpr int numUnits = 8;
    TrackColorUnit& getUnit (int index) noexcept    { return *units[(size_t) index]; }

private:
    juce::Colour background { 0xff000000 };
    std::array<std::unique_ptr<TrackColorUnit>, numUnits> units;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrackColorPanel)
};
