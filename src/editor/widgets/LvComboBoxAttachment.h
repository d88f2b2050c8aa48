#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Binds a combo box to a parameter as the framework's combo-box attachment
    does (item index i is the plain value i), except that a box without a
    selection writes nothing.

    The framework's attachment turns "no selection" into index -1 and so into
    the parameter's lowest value; a box cleared on purpose (a hand-edited
    preset entry out of range) would move its parameter to the first item.
    Here the box shows nothing and the parameter keeps what it held.
*/
class LvComboBoxAttachment : private juce::ComboBox::Listener
{
public:
    LvComboBoxAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID,
                          juce::ComboBox& box);
    LvComboBoxAttachment (juce::RangedAudioParameter& parameter, juce::ComboBox& box,
                          juce::UndoManager* undoManager = nullptr);
    ~LvComboBoxAttachment() override;

private:
    void setValue (float newValue);
    void comboBoxChanged (juce::ComboBox*) override;

    juce::ComboBox& comboBox;
    juce::RangedAudioParameter& storedParameter;
    juce::ParameterAttachment attachment;
    bool ignoreCallbacks = false;

    JUCE_DECLARE_NON_COPYABLE (LvComboBoxAttachment)
};

/** A framework combo box whose item pop-up opens through the editor's pop-up
    keeper, so the closing editor takes it down at once. It looks and behaves
    as the framework's own: the look's options, the selected item ticked. */
class LvKeptComboBox : public juce::ComboBox
{
public:
    LvKeptComboBox() = default;
    ~LvKeptComboBox() override = default;

    void showPopup() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvKeptComboBox)
};
