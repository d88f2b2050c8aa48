/*
 * Builds and lays out the editor's main area: a strip of controls along the top, a status bar at
 * the bottom and, between them, the grid or the euclidean sequencer view. The mode, mute and thru
 * buttons are tied to parameters, while the port menu and the channel lock write straight into the
 * shared global data. The toggle state of modeButton decides which view is active, and both
 * switchMode and handleTabKey read it. The constructor sets up the children before its closing
 * switchMode call; the destructor detaches them again before the members go.
 */
#include "editor/mainpanel/LvQSX2_MainPanel.h"

#include "lookandfeel/LvStyleProperties.h"
#include "model/Qsx2GlobalData.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace
{
    constexpr int panelColour = LvQsx2_ColorPalette::panelBackground;

    // A function-local static is built on first use, so the lister can be set at any point of
    // start-up. All panels in the process share it.
    LvQSX2_MainPanel::MidiOutputLister& midiOutputLister()
    {
        static LvQSX2_MainPanel::MidiOutputLister lister;
        return lister;
    }

    juce::StringArray listMidiOutputs()
    {
        // An empty lister means the real MIDI devices are listed.
        if (auto& lister = midiOutputLister())
            return lister();

        juce::StringArray names;

        for (const auto& device : juce::MidiOutput::getAvailableDevices())
            names.add (device.name);

        return names;
    }
}

// Set the lister before a panel is constructed: the port menu is filled from it during
// construction, and a later change does not reach a menu that is already filled.
void LvQSX2_MainPanel::setMidiOutputLister (MidiOutputLister lister)
{
    midiOutputLister() = std::move (lister);
}

//==============================================================================
LvQSX2_MainPanel::LvQSX2_MainPanel (const LvEditorContext& c)
    : context (c),
      gridPanel (c),
      euclidPanel (c),
      midiMapPanel (c.getKeyMapTree()),
      midiRecPanel (&c.midiRecData),
      commandPoster ([] (juce::Component& target, int commandId) { target.postCommandMessage (commandId); })
{
    auto& parameters = context.parameters;

    setComponentID ("mainpanel");
    background = palette->getColour (0);

    addAndMakeVisible (separators);
    addAndMakeVisible (presetBar);
    presetBar.connectPresetName (context.presetNameValue);

    addAndMakeVisible (midiTrigPanel);
    midiTrigPanel.attachParameters (parameters);
    addAndMakeVisible (midiRecPanel);
    midiRecPanel.attachParameters (parameters);
    addAndMakeVisible (midiMapPanel);
    addAndMakeVisible (statusBar);

    statusBar.attachHostSync (parameters);

    setUpButton (modeButton);
    modeButton.onClick = [this] { switchMode(); };
    modeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, "mainmode", modeButton);
    modeButton.setParamID ("mainmode");
    modeButton.setTooltip ("Switches Grid/Euclidean sequencer");

    setUpMidiButton (muteButton, "mute", "MUTE", "Mute", 0.6f);
    muteAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, "global_mute", muteButton);
    muteButton.setParamID ("global_mute");

    setUpMidiButton (thruButton, "thru", "THRU", "Midi thru", 0.6f);
    thruAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (parameters, "midithru", thruButton);
    thruButton.setParamID ("midithru");

    setUpMidiButton (channelLockButton, "ChLock", "CH LOCK",
                     "Midi CH Lock, if active, the Midi channel of each track will not be affected by a preset change.",
                     0.59f);
    // No parameter attachment here, unlike the other three buttons: the click handler alone
    // carries this state into the global data.
    channelLockButton.onClick = [this] { channelLockClicked(); };

    addAndMakeVisible (modePanels);
    modePanels.setColour (juce::TabbedButtonBar::tabOutlineColourId, juce::Colour (0x00000000));
    modePanels.setColour (juce::TabbedButtonBar::frontTextColourId, juce::Colour (0xff707070));
    modePanels.setColour (juce::TabbedButtonBar::tabTextColourId, juce::Colour (0xff404040));
    modePanels.setOutline (0);
    modePanels.setTabBarDepth (0);
    // The tab's own colour fills the whole of it (no bar, no outline): a
    // backdrop beneath would only be painted over.
    modePanels.setColour (juce::TabbedComponent::backgroundColourId, juce::Colours::transparentBlack);
    // Both tabs bear the same name: the bar is never seen.
    modePanels.addTab ("Grid", palette->getColour (panelColour), &gridPanel, false);
    // The order of the tabs matters, since switchMode selects index 0 for the grid and 1 for the
    // euclidean view. The last argument, false, tells the container not to delete the views, which
    // are members of this panel.
    modePanels.addTab ("Grid", palette->getColour (panelColour), &euclidPanel, false);

    setUpPortMenu();
    setUpCaption();

    // The mode attachment gave the button its state before the tabs existed, and a parameter that
    // matches the button's initial state triggers no click. This call brings the tabs and the
    // enabled states into line in either case.
    switchMode();
}

LvQSX2_MainPanel::~LvQSX2_MainPanel()
{
    // Each attachment refers to its button and listens to it, so it has to go while the button
    // still exists.
    thruAttachment.reset();
    muteAttachment.reset();
    modeAttachment.reset();

    for (auto* button : { static_cast<juce::Button*> (&modeButton), static_cast<juce::Button*> (&muteButton),
                          static_cast<juce::Button*> (&thruButton), static_cast<juce::Button*> (&channelLockButton) })
        button->setLookAndFeel (nullptr);

    portMenu.setLookAndFeel (nullptr);
    midiLabel.setLookAndFeel (nullptr);

    // The views are members: the tab container must not hold them past here.
    modePanels.clearTabs();
}

//==============================================================================
void LvQSX2_MainPanel::setUpButton (juce::TextButton& button)
{
    addAndMakeVisible (button);
    button.setLookAndFeel (&modeButtonLook.getObject());
    button.setClickingTogglesState (true);
    button.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (palette->getColour (panelColour)));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffb0b0b0));
    // The cast picks the 8-bit overload of withAlpha; a plain 0 would be ambiguous between that
    // one and the float version.
    button.setColour (juce::TextButton::buttonColourId, palette->getColour (panelColour).withAlpha ((juce::uint8) 0));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff4f4f4f));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff17a9eb));
}

void LvQSX2_MainPanel::setUpMidiButton (juce::TextButton& button, const juce::String& name, const juce::String& text,
                                        const juce::String& tooltip, float fontSize)
{
    // The shared set-up comes first because the lines below replace its look and its colours;
    // called afterwards, it would put the mode button's style back.
    setUpButton (button);
    button.setLookAndFeel (&midiButtonLook.getObject());
    button.setName (name);
    button.setButtonText (text);
    button.setTooltip (tooltip);
    button.setColour (juce::TextButton::buttonOnColourId, palette->getColour (0));
    button.setColour (juce::TextButton::buttonColourId, palette->getColour (0));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff000000));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff00fdff));
    button.getProperties().set (LvStyleProp::fontsize, fontSize);
}

void LvQSX2_MainPanel::setUpPortMenu()
{
    addAndMakeVisible (portMenu);
    portMenu.setName ("Midi Port");
    portMenu.setLookAndFeel (&portMenuLook.getObject());
    portMenu.setEditableText (false);
    portMenu.setJustificationType (juce::Justification::centred);
    portMenu.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (palette->getColour (panelColour)));
    portMenu.getProperties().set (LvStyleProp::fontsize, 0.5);
    portMenu.setColour (juce::ComboBox::backgroundColourId, palette->getColour (panelColour));
    portMenu.setColour (juce::ComboBox::textColourId, juce::Colour (0xffb0b0b0));
    portMenu.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff909090));
    portMenu.setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff454545));
    portMenu.setTextWhenNothingSelected ("Host");

    // Ids start at 1 because a ComboBox reserves 0 for "nothing selected". With two devices, Host
    // is 1 and the devices are 2 and 3. The ids serve only the menu: portMenuChanged goes by the
    // text.
    portMenu.addItem ("Host", 1);
    auto id = 2;

    for (const auto& name : listMidiOutputs())
        portMenu.addItem (name, id++);

    portMenu.onChange = [this] { portMenuChanged(); };
}

void LvQSX2_MainPanel::setUpCaption()
{
    addAndMakeVisible (midiLabel);
    midiLabel.setLookAndFeel (&captionLook.getObject());
    midiLabel.setText ("MIDI", juce::dontSendNotification);
    midiLabel.setJustificationType (juce::Justification::centred);
    midiLabel.setEditable (false, false, false);
    midiLabel.setWantsKeyboardFocus (false);
    midiLabel.getProperties().set (LvStyleProp::bgcolor, LvStyle::colourToText (background));
    midiLabel.setColour (juce::Label::backgroundColourId, background);
    midiLabel.setColour (juce::Label::textColourId, juce::Colour (0xff858585));
    midiLabel.getProperties().set (LvStyleProp::fontsize, 1.05);
    midiLabel.getProperties().set (LvStyleProp::fontface, "Medium");
}

//==============================================================================
void LvQSX2_MainPanel::switchMode()
{
    const auto euclid = modeButton.getToggleState();

    modePanels.setCurrentTabIndex (euclid ? 1 : 0);
    // Only the view on show is enabled and refreshed; the other gets its track colours when it is
    // switched to.
    gridPanel.setEnabled (! euclid);
    euclidPanel.setEnabled (euclid);

    if (euclid)
    {
        euclidPanel.updateTrackColours();
        euclidPanel.refreshScalePresets();
    }
    else
    {
        gridPanel.updateTrackColours();
    }

    modePanels.resized();
}

void LvQSX2_MainPanel::handleTabKey()
{
    if (modeButton.getToggleState())
    {
        // The modulo wraps from the last view mode to the first. Going through the button with a
        // notification runs the same handlers as a click on it.
        const auto next = (euclidPanel.getViewMode() + 1) % LvQSX2_EuclidMode_MainPanel::numViewModes;
        euclidPanel.getViewModeButton (next).setToggleState (true, juce::sendNotification);
        return;
    }

    // Each track flips its own page, so tracks on different pages swap and do not line up: on and
    // off become off and on.
    for (int t = 0; t < LvQSX2_GridMode_MainPanel::numTracks; ++t)
    {
        auto& pageButton = gridPanel.getTrackPanel (t).getGridSection().getBlockPageButton();
        pageButton.setToggleState (! pageButton.getToggleState(), juce::sendNotification);
    }
}

void LvQSX2_MainPanel::portMenuChanged()
{
    const auto text = portMenu.getText();
    auto& global = context.globalData;

    // The host is stored as an empty name. The flag is raised for it too, so going back to "Host"
    // counts as a choice like any device.
    global.midiPortName = text == "Host" ? juce::String() : text;
    global.midiPortSet = true;
}

void LvQSX2_MainPanel::channelLockClicked()
{
    context.globalData.chLock = channelLockButton.getToggleState();
}

void LvQSX2_MainPanel::updateTrackColours()
{
    for (auto* panel : { static_cast<LvQsx2_GuiBase*> (&gridPanel), static_cast<LvQsx2_GuiBase*> (&euclidPanel),
                         static_cast<LvQsx2_GuiBase*> (&midiTrigPanel) })
    {
        // The tag is handed down before the update, so that each panel recolours with the current
        // one. Both sequencer views are included, whichever is on show.
        panel->colourTag = colourTag;
        panel->updateTrackColours();
    }
}

//==============================================================================
void LvQSX2_MainPanel::resized()
{
    const auto W = getWidth();
    const auto H = getHeight();

    // The top strip is 4.7 % of the height: 37 pixels at 1200 x 800, the size used in the examples
    // below.
    const auto top = juce::jmin (H, (int) ((float) H * 0.047f));
    const auto tb = juce::jmax (top, 0);

    // The status bar takes 65 % of the strip's height, at most 25 pixels and never more than the
    // room below the strip. Here that is 24, from y 776 to 800.
    const auto s = juce::jmin ((int) ((float) top * 0.65f), 25, H - top);
    statusBar.setBounds (juce::jmin (W, 2), H - s, W - juce::jmin (W, 2), s);

    // The width still free in the strip. Panels are first cut from its right end, where e also
    // marks the right edge of the free part: the recorder gets 359 pixels at x 840, the key map 92
    // at x 746. The mode button and the MIDI block then come off the left, and from there on e is
    // only a width.
    auto e = juce::jmax (W - 2, 0);

    const auto f = juce::jmin ((int) ((float) e * 0.3f), e);
    e -= f;
    midiRecPanel.setBounds (e + 1, 0, f, tb);
    e -= juce::jmin (e, 2);

    const auto g = juce::jmin ((int) ((float) e * 0.11f), e);
    e -= g;
    midiMapPanel.setBounds (e + 1, 0, g, tb);
    e -= juce::jmin (e, 2);

    // With tb = 37 the mode block is 72 wide and its margin m is 2, so the button measures 66 x
    // 33. The MIDI block follows at c = 73 with l = 144, which puts its right edge at x = 217.
    const auto b = juce::jmin ((int) ((float) tb * 1.95f), e);
    const auto m = juce::jlimit (2, 8, (int) ((float) tb * 0.08f));
    modeButton.setBounds (m + 1, m, juce::jmax (b - juce::jmin (b, 2) - 2 * m, 0), juce::jmax (tb - 2 * m, 0));
    const auto c = b + 1;
    e -= b;

    const auto l = juce::jmin ((int) ((float) tb * 3.9f), e);
    const auto x = c + l;
    e -= l;
    e -= juce::jmin (e, 2);

    // The path is a member and keeps its segments, so without the clear each resize would add two
    // more lines to the old ones.
    separatorPath.clear();
    separatorPath.addLineSegment ({ (float) c, 0.0f, (float) c, (float) tb }, 0.5f);
    separatorPath.addLineSegment ({ (float) (c + l), 0.0f, (float) (c + l), (float) tb }, 0.5f);
    separators.setFill (juce::Colour (0xff737373));
    separators.setPath (separatorPath);

    const auto w = juce::jmax (l - 4, 0);
    const auto h = juce::jmin ((int) ((float) tb * 0.35f), tb);
    midiLabel.setBounds (c + 2, 0, w, h);

    auto r = tb - h;
    const auto g1 = juce::jmin (1, r);
    const auto y = h + g1;
    r -= g1;
    // Of the 24 pixels left under the caption, 14 % (3) stay free at the bottom, and the buttons
    // get 21.
    const auto gap = juce::jmin (juce::jlimit (1, 8, (int) ((float) r * 0.14f)), r);
    const auto bh = juce::jmax (r - gap, 0);
    // Mute and thru take 30 % of the block each and the channel lock the rest, as its caption is
    // longer. For w = 140 that gives slots of 42, 42 and 56, each button 2 pixels narrower than
    // its slot.
    const auto u1 = juce::jmin ((int) ((float) w * 0.3f), w);
    const auto u2 = juce::jmin (u1, w - u1);
    muteButton.setBounds (c + 3, y, juce::jmax (u1 - 2, 0), bh);
    thruButton.setBounds (c + 3 + u1, y, juce::jmax (u2 - 2, 0), bh);
    channelLockButton.setBounds (c + 3 + u1 + u2, y, juce::jmax (w - u1 - u2 - 2, 0), bh);

    presetBar.setBounds (x + 1, 1, juce::jmax (e - juce::jmin (e, 1) - 2, 0), juce::jmax (tb - 2, 0));
    presetBar.leftOffset = x;

    if (modePanels.getTabBarDepth() != 0)
    {
        modePanels.setTabBarDepth (0);
        modePanels.resized();
    }

    // Fills what the strip and the status bar leave: 739 pixels from y 37, ending at 776 where the
    // status bar begins.
    modePanels.setBounds (1, top, juce::jmax (W - 2, 0), juce::jmax (H - top - s, 0));
}
