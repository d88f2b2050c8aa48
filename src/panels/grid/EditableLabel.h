#pragma once

#include "editor/LvQsx2_ColorPalette.h"
#include "lookandfeel/LvCLAF_Base.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** One cell of a step value row: a label whose text is bound to a step bar's
    value. Any click on it asks for a value in a call-out box on the desktop,
    which the editor's closing removes. */
class EditableLabel : public juce::Label
{
public:
    EditableLabel();
    ~EditableLabel() override;

    /** Sets up the cell for a value row stem ("velo" .. "roll"); another stem gives range 0 .. 0 and no names. */
    void setupForStem (const juce::String& stem, int stepIndex);

    /** The call-out text of the allowed range: "( -24 ~ +24 )". */
    juce::String getRangeText() const;

    /** "Enter the Step Gate value". */
    juce::String getTitleText() const;

    int getStepIndex() const noexcept                 { return stepIndex; }
    float getMinimum() const noexcept                 { return minimum; }
    float getMaximum() const noexcept                 { return maximum; }
    const juce::String& getPageCode() const noexcept  { return pageCode; }

    void mouseDown (const juce::MouseEvent&) override;

private:
    juce::SharedResourcePointer<LvCLAF_Base> look;
    juce::SharedResourcePointer<LvQsx2_ColorPalette> palette;
    int stepIndex = 0;
    float minimum = 0.0f, maximum = 0.0f;
    juce::String displayName, pageCode;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditableLabel)
};

/** What the call-out box of a value cell shows: a title, the range and a
    text editor whose Return enters the typed value into the cell's step. It
    holds its cell by safe pointer: a cell gone in the meantime takes nothing. */
class LabelValInputWndw : public juce::Component
{
public:
    LabelValInputWndw (const juce::String& title, const juce::String& rangeText,
                       juce::Colour background, juce::Colour text, EditableLabel* owner);
    ~LabelValInputWndw() override;

    /** Return: an empty entry only closes the box; otherwise the typed whole
        number, clamped to the cell's range ("nan" and other text that is no
        finite number giving 0), goes into the cell, its bar and "maintree". */
    void applyEnteredValue();

    juce::TextEditor& getEditor() noexcept     { return editor; }
    EditableLabel* getOwner() const noexcept   { return owner.getComponent(); }

    juce::Rectangle<int> getTitleArea() const noexcept   { return titleArea; }
    juce::Rectangle<int> getRangeArea() const noexcept   { return rangeArea; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void closeBox();

    juce::Rectangle<int> titleArea, rangeArea, editorArea;
    juce::String title, rangeText;
    juce::Colour backgroundColour, textColour;
    juce::TextEditor editor;
    juce::Component::SafePointer<EditableLabel> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LabelValInputWndw)
};
