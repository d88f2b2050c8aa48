#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The names of the style properties that panels store on their components
    and the looks read while painting.

    One look-and-feel object draws many components, so everything that differs
    between two controls drawn by the same look travels on the component. The
    panels write these names and the looks read them; both sides must spell
    them exactly as here, case included.
*/
namespace LvStyleProp
{
    // Colours: ARGB hexadecimal text, bare digits as juce::String::toHexString writes them.
    constexpr const char* bgcolor           = "bgcolor";
    constexpr const char* bglayercolor      = "bglayercolor";
    constexpr const char* outlinecolor      = "outlinecolor";
    constexpr const char* unenableboxcolor  = "unenableboxcolor";
    constexpr const char* svgoncolor        = "svgoncolor";

    // Decimal factors and sizes.
    constexpr const char* fontsize          = "fontsize";
    constexpr const char* fontsize2         = "fontsize2";
    constexpr const char* popupfontsize     = "popupfontsize";
    constexpr const char* reducefactor      = "reducefactor";
    constexpr const char* textyfactor       = "textyfactor";
    constexpr const char* corner            = "corner";
    constexpr const char* outlinew          = "outlinew";
    constexpr const char* arrowsize         = "arrowsize";
    constexpr const char* maxval            = "maxval";
    constexpr const char* scale             = "scale";
    constexpr const char* Mod1              = "Mod1";
    constexpr const char* Mod2              = "Mod2";

    // Integer flags and indices.
    constexpr const char* corner_l          = "corner_l";
    constexpr const char* corner_r          = "corner_r";
    constexpr const char* corner_t          = "corner_t";
    constexpr const char* corner_b          = "corner_b";
    constexpr const char* arrowflag         = "arrowflag";
    constexpr const char* barflag           = "barflag";
    constexpr const char* bipolar           = "bipolar";
    constexpr const char* dispbi            = "dispbi";
    constexpr const char* valDispFlag       = "valDispFlag";
    constexpr const char* centerFlag        = "centerFlag";
    constexpr const char* indicator         = "indicator";
    constexpr const char* polindex          = "polindex";
    constexpr const char* polindex1         = "polindex1";
    constexpr const char* polindex2         = "polindex2";
    constexpr const char* pol               = "pol";
    constexpr const char* ssp               = "ssp";
    constexpr const char* isactive          = "isactive";
    constexpr const char* svgflag           = "svgflag";

    // Texts.
    constexpr const char* fontface          = "fontface";
    constexpr const char* disptext          = "disptext";     // also read as an integer flag
    constexpr const char* dispnote          = "dispnote";
    constexpr const char* stepnumb          = "stepnumb";
    constexpr const char* svgname           = "svgname";

    // Colours of the two modulation arcs of a sequencer-control knob.
    constexpr const char* mod1trkcolor      = "mod1trkcolor";
    constexpr const char* mod2trkcolor      = "mod2trkcolor";

    /** "Mod" followed by the slot number: a modulation depth. */
    juce::String modDepth (int slot);

    /** "mod" followed by the slot number and "trkcolor": a modulation arc's colour. */
    juce::String modTrackColour (int slot);

    /** "polindex" followed by the slot number: a modulation arc's polarity. */
    juce::String polIndex (int slot);
}

/** Reading style properties off a component.

    Only the component's own property set counts; a parent's properties are never
    consulted. An absent property gives the caller's default. A present one is
    turned into text (juce::var::toString) and parsed by its kind; what does not
    parse gives 0 of that kind and never falls back to the default. Nothing is
    cached: the looks read afresh on every paint, so a changed property shows at
    the next repaint.
*/
namespace LvStyle
{
    /** Every hexadecimal digit shifts the value left by four bits and adds
        itself; every other character is skipped. Only the last eight digits
        survive, so "202020" is transparent and "1ff202020" is 0xff202020.
    */
    juce::Colour parseColour (const juce::String& text);

    /** The number at the start of the text (sign, digits, point, exponent,
        "inf" and "nan"), whatever the process locale; 0 when there is none.
    */
    double parseDecimal (const juce::String& text);

    /** Optional leading white space and sign, then decimal digits up to the
        first other character: "1.9" gives 1, "+3" gives 3, "x1" gives 0.
    */
    int parseInteger (const juce::String& text);

    /** A colour property; the default is hexadecimal text such as "0x00202020". */
    juce::Colour readColour (const juce::Component& component, const juce::String& name,
                             const juce::String& defaultHexText);

    /** A factor or size, used by the looks as a 32-bit float. */
    float readDecimal (const juce::Component& component, const juce::String& name, double defaultValue);

    /** A flag or an index. */
    int readInteger (const juce::Component& component, const juce::String& name, int defaultValue);

    /** A face name, icon name or text to show. */
    juce::String readText (const juce::Component& component, const juce::String& name,
                           const juce::String& defaultText);

    /** The text panels store for a colour: its lower-case hexadecimal digits, no prefix. */
    juce::String colourToText (juce::Colour colour);
}
