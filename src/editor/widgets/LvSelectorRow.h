#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

/** A choice among N values of one integer parameter, shown as N radio
    buttons: the helper behind every selector row of the editor.

    The row belongs to a component (its owner), which it adds the buttons to;
    the owner describes the row once with a Setup, places the buttons from its
    resized (layOutInLine covers the usual single line) and binds it with
    attach. Then:
    - the parameter lives in a hidden slider (never a child, never shown)
      through a slider attachment;
    - the buttons are toggle buttons in radio group 1000, button k carrying
      the integer style property "index" = k; a click that turns a button on
      sets the slider to its index (with the row's click notification), and
      so the parameter; clicking the lit button sets nothing;
    - any change of the slider (host automation, state load, MIDI learn, a
      click) starts the follow timer; when it fires, the button of the slider
      value, truncated, lights without notification, unless the value lies
      outside 0..N-1, which lights nothing;
    - every button that takes a parameter ID (an LvMidiLearnTarget, such as
      the default MappableButton) gets the attached ID, so a controller
      learned on any button drives this parameter.

    The optional onChange hook hears of a click that selected a new index
    (Change::clicked) and of every run of the follow timer (Change::followed,
    with the index shown afterwards, changed or not).

    Members go in this order: the shared look, the slider, the buttons, the
    attachment; so the attachment goes first and the look last. Message
    thread only.
*/
class LvSelectorRow : private juce::Slider::Listener,
                      private juce::Timer
{
public:
    enum class Change
    {
        clicked,
        followed
    };

    static constexpr int radioGroupId = 1000;

    /** What a row looks like and how it follows its parameter. */
    struct Setup
    {
        /** One button per text, button k standing for value k. */
        juce::StringArray texts;

        /** One tooltip per button; a single entry serves every button. */
        juce::StringArray tooltips;

        /** The shared look of the buttons (shareLook<LvCLAF_DirButton>()). */
        std::shared_ptr<juce::LookAndFeel> look;

        /** Style properties set on every button; the row adds "index". */
        juce::NamedValueSet properties;

        /** buttonOnColourId, buttonColourId, textColourOffId, textColourOnId. */
        juce::Colour onColour { 0xffbbbbbb }, offColour { 0xff121212 },
                     textOffColour { 0xff909090 }, textOnColour { 0xff121212 };

        /** juce::Button::ConnectedEdgeFlags per button; missing entries are 0. */
        juce::Array<int> connectedEdges;

        /** How long after a change of the value the buttons follow it. */
        int followPeriodMs = 100;

        /** How a click passes the index on to the slider. */
        juce::NotificationType clickNotification = juce::sendNotificationSync;

        juce::String sliderName;

        /** Makes button k; by default a MappableButton. */
        std::function<std::unique_ptr<juce::Button> (int index)> makeButton;
    };

    LvSelectorRow (juce::Component& owner, Setup setup);
    ~LvSelectorRow() override;

    /** A shared look held for as long as the returned pointer (and its copies) live. */
    template <class LookType>
    static std::shared_ptr<juce::LookAndFeel> shareLook()
    {
        auto holder = std::make_shared<juce::SharedResourcePointer<LookType>>();
        return std::shared_ptr<juce::LookAndFeel> (holder, &holder->getObject());
    }

    /** Binds the hidden slider to the parameter, replacing an earlier binding;
        lights the button of the value (clamped into the buttons' range) at
        once, without notification, and gives every button the ID. */
    void attach (juce::AudioProcessorValueTreeState& state, const juce::String& parameterID);

    /** Turns button index (clamped) on as a click would when notification is
        sent: the parameter then follows. */
    void select (int index, juce::NotificationType notification);

    /** The usual layout in the owner's bounds: N equal cells of
        int(length × unitFactor) in one line (a column when vertical), centred,
        1 pixel in from the edges. */
    void layOutInLine (juce::Rectangle<int> ownerBounds, bool vertical, float unitFactor);

    /** Sets one of the four button colours on every button. */
    void setButtonColour (int colourId, juce::Colour colour);

    /** Sets a style property on every button. */
    void setButtonProperty (const juce::Identifier& name, const juce::var& value);

    int getSelectedIndex() const noexcept            { return selectedIndex; }
    int getNumButtons() const noexcept               { return buttons.size(); }
    juce::Button& getButton (int index) const        { return *buttons.getUnchecked (index); }
    juce::Slider& getValueSlider() noexcept          { return valueSlider; }
    const juce::Slider& getValueSlider() const noexcept { return valueSlider; }
    bool isAttached() const noexcept                 { return attachment != nullptr; }
    bool isFollowPending() const                     { return isTimerRunning(); }
    int getFollowPeriodMs() const noexcept           { return followPeriodMs; }

    std::function<void (Change, int index)> onChange;

private:
    void handleClick (juce::Button& button);
    void sliderValueChanged (juce::Slider*) override;
    void timerCallback() override;

    std::shared_ptr<juce::LookAndFeel> look;
    int followPeriodMs;
    juce::NotificationType clickNotification;
    int selectedIndex = 0;
    // The framework's timer does not always restart its countdown, so the
    // follow period is counted from the last change here (LvClock, in ms).
    juce::uint32 lastChangeMs = 0;
    juce::Slider valueSlider;
    juce::OwnedArray<juce::Button> buttons;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;

    JUCE_DECLARE_NON_COPYABLE (LvSelectorRow)
};
