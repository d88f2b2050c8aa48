/*
 * Shows and edits one track's output note, channel and instrument name, and plays the note on
 * request. setTrack comes first and attachToState after it, because the parameter names are formed
 * from trackIndex and setTrack does not rebind. Note and channel then travel through combo box
 * attachments, while the name is read from and written to the track's tree node by hand. The ear
 * button works through its toggle Value: a click switches it on, valueChanged calls audition, and
 * that switches it off again.
 */
#include "panels/grid/TrkSettingPanel.h"

#include "editor/LvEditorContext.h"
#include "engine/NoteNameTable.h"
#include "lookandfeel/LvStyleProperties.h"
#include "model/Qsx2GlobalData.h"
#include "model/StateTreeNames.h"
#include "panels/grid/LvGridColours.h"
#include "plugin/PluginProcessor.h"

namespace
{
    constexpr auto settingPanelBackground = 11;
    constexpr auto captionText = 26;
    constexpr int numChannels = 16;
}

TrkSettingPanel::TrkSettingPanel()
    : channelBox ("Selects the output midi channel of this track")
{
    face.addTo (*this);
    addAndMakeVisible (shiftArrows);

    setUpNameLabel();

    setUpCaption (captions[instCaption], "Inst");
    setUpCaption (captions[noteCaption], "Note");
    setUpCaption (captions[channelCaption], "CH");

    setUpBox (noteMenu, "Selects the output midi note of this track");
    // The items have to be in place before attachToState: a ComboBoxAttachment turns the
    // parameter's normalised value into an item index using the item count.
    addNoteItems (noteMenu);

    setUpBox (channelBox, {});

    // Ids start at 1 because JUCE keeps 0 for no selection. With 16 items a normalised value of
    // 0.6 picks index 0.6 * 15 = 9, which is channel 10.
    for (int channel = 1; channel <= numChannels; ++channel)
        channelBox.addItem (juce::String (channel), channel);

    setUpEarButton();
}

TrkSettingPanel::~TrkSettingPanel()
{
    earButton.getToggleStateValue().removeListener (this);
    attachments.clear();

    for (auto& caption : captions)
        caption.setLookAndFeel (nullptr);

    for (auto* child : std::initializer_list<juce::Component*> { &nameLabel, &channelBox, &noteMenu, &earButton })
        child->setLookAndFeel (nullptr);
}

void TrkSettingPanel::addNoteItems (juce::ComboBox& menu)
{
    const juce::SharedResourcePointer<NoteNameTable> noteNames;

    // Note 60 gets id 61 but sits at index 60, so audition can use the selected index as the note
    // number.
    for (int note = 0; note < NoteNameTable::numNotes; ++note)
        menu.addItem (noteNames->getName (note), note + 1);
}

//==============================================================================
void TrkSettingPanel::setUpCaption (juce::Label& caption, const juce::String& text)
{
    addAndMakeVisible (caption);
    caption.setLookAndFeel (&labelLook.getObject());
    caption.setText (text, juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    caption.setEditable (false);
    caption.setColour (juce::Label::backgroundColourId, palette->getColour (settingPanelBackground));
    caption.setColour (juce::Label::textColourId, palette->getColour (captionText));
    caption.getProperties().set (LvStyleProp::fontsize, 0.8);
    caption.getProperties().set (LvStyleProp::fontface, "Medium");
    caption.getProperties().set (LvStyleProp::bgcolor, "ff2e2e2e");
}

void TrkSettingPanel::setUpBox (juce::ComboBox& box, const juce::String& tooltip)
{
    addAndMakeVisible (box);
    box.setLookAndFeel (&menuLook.getObject());
    box.setScrollWheelEnabled (true);
    box.getProperties().set (LvStyleProp::bgcolor, "ff2e2e2e");
    box.getProperties().set (LvStyleProp::fontsize, 0.53);
    box.getProperties().set (LvStyleProp::fontface, "Regular");
    box.getProperties().set (LvStyleProp::arrowsize, 0.2);
    box.getProperties().set (LvStyleProp::corner, 2.0);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff202020));
    box.setColour (juce::ComboBox::textColourId, palette->getTrackColour (trackIndex));
    box.setColour (juce::ComboBox::arrowColourId, palette->getTrackColour (trackIndex));
    box.setColour (juce::ComboBox::outlineColourId, juce::Colour());

    if (tooltip.isNotEmpty())
        box.setTooltip (tooltip);
}

void TrkSettingPanel::setUpNameLabel()
{
    addAndMakeVisible (nameLabel);
    nameLabel.setLookAndFeel (&nameLook.getObject());
    nameLabel.setJustificationType (juce::Justification::centred);
    // A single click opens the editor, and losing the focus keeps the typed text instead of
    // discarding it.
    nameLabel.setEditable (true, false, false);
    nameLabel.setColour (juce::Label::backgroundColourId,
                         LvGridColour::scaled (palette->getColour (settingPanelBackground), 0.952381f));
    nameLabel.setColour (juce::Label::textColourId, juce::Colour (0xff757575));
    nameLabel.getProperties().set (LvStyleProp::fontsize, 0.78);
    nameLabel.getProperties().set (LvStyleProp::fontface, "Medium");
    nameLabel.getProperties().set (LvStyleProp::bgcolor, "ff2e2e2e");
    nameLabel.getProperties().set (LvStyleProp::outlinecolor, "ff505050");
    // loadInstName sets the text without notification, so loading does not end up here and write
    // the name back.
    nameLabel.onTextChange = [this] { storeInstName(); };
}

void TrkSettingPanel::setUpEarButton()
{
    addAndMakeVisible (earButton);
    earButton.setButtonText ("Ear");
    earButton.setLookAndFeel (&earLook.getObject());
    earButton.setTooltip ("Trigger assigned note to preview the target sound");
    earButton.setColour (juce::TextButton::buttonOnColourId, palette->getColour (settingPanelBackground));
    earButton.setColour (juce::TextButton::buttonColourId, palette->getColour (settingPanelBackground));
    earButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff656565));
    earButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffd0d0d0));
    earButton.setClickingTogglesState (true);
    earButton.getToggleStateValue().addListener (this);
}

//==============================================================================
void TrkSettingPanel::setTrack (int track)
{
    // The clamp guards the trackNode and channel arrays, which are indexed with this value. Before
    // attachToState has run, the name lookup below finds no node and leaves the label alone.
    trackIndex = juce::jlimit (0, 7, track);
    noteMenu.trackIndex = trackIndex;

    const auto colour = palette->getTrackColour (trackIndex);
    applyBoxColours (colour);

    nameLabel.setColour (juce::Label::textColourId, colour);
    nameLabel.setColour (juce::Label::textWhenEditingColourId, juce::Colour (0xffeeeeee));
    nameLabel.setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0xff000000));
    loadInstName();

    shiftArrows.setTrack (trackIndex);
    shiftArrows.applyArrowColour (colour);
}

void TrkSettingPanel::attachToState (juce::AudioProcessorValueTreeState& state, juce::ValueTree mainTree)
{
    using Attachment = juce::AudioProcessorValueTreeState::ComboBoxAttachment;

    // A ValueTree is a handle to shared data, so this copy sees and makes changes in the caller's
    // tree.
    stateRoot = mainTree;

    const auto prefix = "trk" + juce::String (trackIndex + 1);
    attachments.clear();
    attachments.add (new Attachment (state, prefix + "_note", noteMenu));
    attachments.add (new Attachment (state, prefix + "_ch", channelBox));

    loadInstName();
}

// Returns an invalid tree when there is no root yet or no such child; both callers test for that.
juce::ValueTree TrkSettingPanel::findTrackNode() const
{
    return stateRoot.getChildWithName (StateTreeNames::get().trackNode[(size_t) trackIndex]);
}

void TrkSettingPanel::loadInstName()
{
    // A node without the property yields an empty string and clears the label, whereas a missing
    // node leaves the old text.
    if (const auto node = findTrackNode(); node.isValid())
        nameLabel.setText (node.getProperty (StateTreeNames::get().instrumentName).toString(), juce::dontSendNotification);
}

void TrkSettingPanel::storeInstName()
{
    // Names are not undoable steps: the undo history belongs to the grid edits.
    if (auto node = findTrackNode(); node.isValid())
        node.setProperty (StateTreeNames::get().instrumentName, nameLabel.getText(), nullptr);
}

//==============================================================================
void TrkSettingPanel::valueChanged (juce::Value& value)
{
    if (value.refersToSameSourceAs (earButton.getToggleStateValue()))
        audition();
}

void TrkSettingPanel::audition()
{
    // Resetting the button below changes the Value again and leads back here with the state off;
    // this check ends the round.
    if (! earButton.getToggleState())
        return;

    const auto* context = getContext();

    if (context == nullptr)
        return;

    // The processor ends the note itself about 100 ms later; nothing is held
    // here, so neither closing the editor nor changing the note can strand it.
    // With no note selected the request (-1) is ignored.
    context->processor.setPreviewNote (noteMenu.getSelectedItemIndex(), context->globalData.channel[(size_t) trackIndex]);
    // Puts the button back so the next click is again a change from off to on; without that every
    // second click would be silent.
    earButton.setToggleState (false, juce::dontSendNotification);
}

//==============================================================================
void TrkSettingPanel::applyBoxColours (juce::Colour colour)
{
    for (auto* box : std::initializer_list<juce::ComboBox*> { &channelBox, &noteMenu })
    {
        box->setColour (juce::ComboBox::textColourId, colour);
        box->setColour (juce::ComboBox::arrowColourId, colour.withAlpha ((juce::uint8) 0x80));
    }
}

void TrkSettingPanel::updateTrackColours()
{
    const auto colour = getTrackColour (trackIndex);

    // The tag is handed over before the call, so the arrows' update starts from the same one as
    // this panel.
    shiftArrows.colourTag = colourTag;
    shiftArrows.updateTrackColours();

    applyBoxColours (colour);
    nameLabel.setColour (juce::Label::textColourId, colour);
    noteMenu.setKeyColour (colour);
}

//==============================================================================
void TrkSettingPanel::resized()
{
    const auto w = juce::jmax (0, getWidth() - 2);
    const auto h = juce::jmax (0, getHeight() - 2);
    // Takes a truncated share that cannot exceed the length; the neighbouring part is then found
    // by subtraction, so rounding loses no pixels.
    const auto cut = [] (int length, float factor) { return juce::jmin (length, (int) ((float) length * factor)); };

    // At 202 x 62: w = 200 and h = 60, so e = 4, inner = 192 and innerHeight = 56. used is 56 - 4
    // = 52, split into top = 23 and bottom = 29, which leaves 19 and 25 after taking 4 off each.
    const auto e = (int) ((float) w * 0.02f);
    const auto inner = juce::jmax (0, w - 2 * e);
    const auto innerHeight = juce::jmax (0, h - 4);
    const auto used = innerHeight - cut (innerHeight, 0.08f);
    const auto top = cut (used, 0.45f);
    const auto bottom = used - top;
    const auto topHeight = juce::jmax (0, top - 4);
    const auto bottomHeight = juce::jmax (0, used - top - 4);

    // "Inst" over the name.
    const auto c1 = cut (inner, 0.32f);
    const auto x1 = e + 1;
    captions[instCaption].setBounds (e + 2, 5, juce::jmax (0, c1 - 2), topHeight);
    nameLabel.setBounds (e + 3, top + 5, juce::jmax (0, c1 - 4), juce::jmax (0, bottom - 4));
    nameLabel.setFont (juce::Font ("Medium", (float) bottom * 0.6f, juce::Font::bold));

    // "Note" and "Ear" over the note menu and its arrows.
    const auto c2 = juce::jmin (inner - c1, (int) ((float) c1 * 1.4f));
    // With inner = 192, c1 = 61 and c2 = 85, so this column starts at 66. ear = 36 places the
    // button at 115, ending with the column at 151.
    const auto x2 = x1 + c1;
    const auto ear = cut (c2, 0.43f);
    earButton.setBounds (x2 + c2 - ear, 3, ear, top - cut (top, 0.16f));
    captions[noteCaption].setBounds (x2 + 1, 5, juce::jmax (0, c2 - ear - 2), topHeight);

    const auto cell = juce::jmax (0, c2 - 4);
    const auto arrowWidth = cut (cell, 0.25f);
    shiftArrows.setBounds (x2 + 2 + cell - arrowWidth, top + 5, arrowWidth, bottomHeight);
    // cell = 81 gives arrows 20 wide from 129 and a menu 60 wide from 68, one pixel apart. The
    // inner jmin drops that pixel when no width is left.
    noteMenu.setBounds (x2 + 2, top + 5, cell - arrowWidth - juce::jmin (1, cell - arrowWidth), bottomHeight);

    // "CH" over the channel box, in what is left.
    const auto c3 = inner - c1 - c2;
    // The last column takes the remainder, 192 - 61 - 85 = 46 pixels from 151, so the three widths
    // add up to inner.
    const auto x3 = x2 + c2;
    captions[channelCaption].setBounds (x3 + 2, 5, juce::jmax (0, c3 - 4), topHeight);
    channelBox.setBounds (x3 + 2, top + 5, juce::jmax (0, c3 - 4), bottomHeight);

    face.layOut (getWidth(), getHeight(), palette->getColour (settingPanelBackground));
}
