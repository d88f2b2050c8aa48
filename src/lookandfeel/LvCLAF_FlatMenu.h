#pragma once

#include "lookandfeel/LvCLAF_Base.h"

/** The combo-box looks. Each places and sizes the box's text label, picks its
    font and paints the face from the box's colour IDs (background, text,
    outline, arrow) and style properties; the text itself is drawn by the
    box's label with the framework's label drawing, except for the chord-note
    menu, which draws it itself. The button-down flag never changes a face.
*/

//==============================================================================
/** A Euclidean track's MIDI channel menu: a plain framed box, no arrow. */
class LvCLAF_ChMenu : public LvCLAF_Base
{
public:
    LvCLAF_ChMenu() = default;
    ~LvCLAF_ChMenu() override = default;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_ChMenu)
};

//==============================================================================
/** A Euclidean track's clock-multiplier range menu: the channel menu's face in a lighter face. */
class LvCLAF_NoArrowMenu : public LvCLAF_Base
{
public:
    LvCLAF_NoArrowMenu() = default;
    ~LvCLAF_NoArrowMenu() override = default;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_NoArrowMenu)
};

//==============================================================================
/** The chord-note menus: short note names, large, split over two lines when
    they carry an octave ("G#" above "3").
*/
class LvCLAF_ChordNoteMenu : public LvCLAF_Base
{
public:
    LvCLAF_ChordNoteMenu() = default;
    ~LvCLAF_ChordNoteMenu() override = default;

    void drawLabel (juce::Graphics&, juce::Label&) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_ChordNoteMenu)
};

//==============================================================================
/** The custom scale's per-note menus. A disabled box hides its text by giving
    the box's text colour alpha 0; enabling it makes the text opaque again.
*/
class LvCLAF_CustomScaleMenu : public LvCLAF_Base
{
public:
    LvCLAF_CustomScaleMenu() = default;
    ~LvCLAF_CustomScaleMenu() override = default;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_CustomScaleMenu)
};

//==============================================================================
/** Sequencer step menus: a framed box with an up-and-down arrow pair. */
class LvCLAF_SeqStepMenu : public LvCLAF_Base
{
public:
    LvCLAF_SeqStepMenu() = default;
    ~LvCLAF_SeqStepMenu() override = default;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_SeqStepMenu)
};

//==============================================================================
/** Menus that sit edge to edge in a row: the sides they share with a
    neighbour ("corner_l", "corner_r", "corner_t", "corner_b" set to 1) get
    square corners.
*/
class LvCLAF_CornerFlatMenu : public LvCLAF_Base
{
public:
    LvCLAF_CornerFlatMenu() = default;
    ~LvCLAF_CornerFlatMenu() override = default;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_CornerFlatMenu)
};

//==============================================================================
/** The grid-mode menus: a rounded face with a small downward arrow on the right. */
class LvCLAF_FlatMenu : public LvCLAF_Base
{
public:
    LvCLAF_FlatMenu() = default;
    ~LvCLAF_FlatMenu() override = default;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_FlatMenu)
};

//==============================================================================
/** The MIDI output port menu: the grid menus' face, a lighter default face,
    and the label's own minimum horizontal scale, so long port names keep
    their shape.
*/
class LvCLAF_MidiPortMenu : public LvCLAF_Base
{
public:
    LvCLAF_MidiPortMenu() = default;
    ~LvCLAF_MidiPortMenu() override = default;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown,
                       int buttonX, int buttonY, int buttonW, int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_MidiPortMenu)
};
