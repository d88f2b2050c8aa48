#pragma once

#include "editor/widgets/LvSelectorRow.h"
#include "lookandfeel/HeadlessDisplay.h"
#include "support/EditorFixture.h"

#include <string>
#include <vector>

/** An open editor 1260 pixels wide for the widget tests, with what they share:
    synthesised mouse events, a readable form of a popup menu, and parameter
    and controller-map access on the processor. A widget joins the editor by
    being added to the main panel (inEditor); a test's local widget leaves it
    again as it is destroyed, before the editor closes. */
class WidgetFixture : public EditorFixture
{
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        hasDisplay = ensureWindowManagerAtoms();
        openEditor().setSize (1260, 785);

        // An opening editor leaves its panels' value updates queued; widget
        // tests time their own events from an editor that has caught up.
        MessagePump::drain();
    }

    template <class ComponentType>
    ComponentType& inEditor (ComponentType& widget, juce::Rectangle<int> bounds = { 10, 10, 60, 24 })
    {
        mainPanel().addAndMakeVisible (widget);
        widget.setBounds (bounds);
        return widget;
    }

public:
    static juce::MouseEvent mouseEvent (juce::Component& target, juce::ModifierKeys mods,
                                        juce::Point<float> at = { 2.0f, 2.0f })
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, mods,
                                 juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                 juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                 juce::MouseInputSource::defaultTiltY, &target, &target, now, at, now, 1, false);
    }

    static juce::MouseEvent rightMouse (juce::Component& target) { return mouseEvent (target, juce::ModifierKeys::rightButtonModifier); }
    static juce::MouseEvent leftMouse (juce::Component& target)  { return mouseEvent (target, juce::ModifierKeys::leftButtonModifier); }

    /** The indices of a selector row's buttons that are on. */
    static std::vector<int> litButtons (LvSelectorRow& row)
    {
        std::vector<int> lit;

        for (int k = 0; k < row.getNumButtons(); ++k)
            if (row.getButton (k).getToggleState())
                lit.push_back (k);

        return lit;
    }

protected:
    /** One line per top-level item: "-" for a separator, else the id and the
        text, in brackets when disabled, with " *" when ticked. */
    static std::vector<std::string> describe (const juce::PopupMenu& menu)
    {
        std::vector<std::string> lines;

        for (juce::PopupMenu::MenuItemIterator it (menu, false); it.next();)
        {
            const auto& item = it.getItem();

            if (item.isSeparator)
            {
                lines.emplace_back ("-");
                continue;
            }

            auto line = juce::String (item.itemID) + " " + item.text;

            if (! item.isEnabled)
                line = "[" + line + "]";

            if (item.isTicked)
                line << " *";

            lines.push_back (line.toStdString());
        }

        return lines;
    }

    juce::RangedAudioParameter& parameter (const juce::String& id)
    {
        auto* p = processor->valueTreeState.getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }

    /** Changes a parameter as host automation would, in plain units. */
    void automate (const juce::String& id, float plainValue)
    {
        auto& p = parameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (plainValue));
    }

    float plainValue (const juce::String& id)
    {
        auto& p = parameter (id);
        return p.convertFrom0to1 (p.getValue());
    }

    void setMainMode (int mode)   { automate ("mainmode", (float) mode); }

    /** Counts the changes a parameter reports. */
    struct ChangeCounter : public juce::AudioProcessorParameter::Listener
    {
        explicit ChangeCounter (juce::AudioProcessorParameter& p) : param (p)  { param.addListener (this); }
        ~ChangeCounter() override                                                { param.removeListener (this); }
        void parameterValueChanged (int, float) override                         { ++changes; }
        void parameterGestureChanged (int, bool) override {}

        juce::AudioProcessorParameter& param;
        int changes = 0;
    };

    bool hasDisplay = false;
};

/** Tests that open a real menu need a display (run under xvfb-run). */
#define LVQSX2_REQUIRE_DISPLAY() \
    if (! hasDisplay) \
        GTEST_SKIP() << "needs a display: run under xvfb-run"
