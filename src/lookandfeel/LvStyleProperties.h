#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The names of the style properties that panels store on their components
    and the looks read while painting.

    One look-and-feel object draws many components, so everything that differs
    between two controls drawn by the same look travels on the component. The
    panels write these names and the looks read them; both sides must spell
    them exactly as here, case included.

    Each name is pooled once, at start-up: the looks read dozens of them on
    every paint, and a name given as text would be looked up in the string
    pool under its lock on every read.
*/
namespace LvStyleProp
{
    // Colours: ARGB hexadecimal text, bare digits as juce::String::toHexString writes them.
    inline const juce::Identifier bgcolor           { "bgcolor" };
    inline const juce::Identifier bglayercolor      { "bglayercolor" };
    inline const juce::Identifier outlinecolor      { "outlinecolor" };
    inline const juce::Identifier unenableboxcolor  { "unenableboxcolor" };
    inline const juce::Identifier svgoncolor        { "svgoncolor" };

    // Decimal factors and sizes.
    inline const juce::Identifier fontsize          { "fontsize" };
    inline const juce::Identifier fontsize2         { "fontsize2" };
    inline const juce::Identifier popupfontsize     { "popupfontsize" };
    inline const juce::Identifier reducefactor      { "reducefactor" };
    inline const juce::Identifier textyfactor       { "textyfactor" };
    inline const juce::Identifier corner            { "corner" };
    inline const juce::Identifier outlinew          { "outlinew" };
    inline const juce::Identifier arrowsize         { "arrowsize" };
    inline const juce::Identifier maxval            { "maxval" };
    inline const juce::Identifier scale             { "scale" };
    inline const juce::Identifier Mod1              { "Mod1" };
    inline const juce::Identifier Mod2              { "Mod2" };

    // Integer flags and indices.
    inline const juce::Identifier corner_l          { "corner_l" };
    inline const juce::Identifier corner_r          { "corner_r" };
    inline const juce::Identifier corner_t          { "corner_t" };
    inline const juce::Identifier corner_b          { "corner_b" };
    inline const juce::Identifier arrowflag         { "arrowflag" };
    inline const juce::Identifier barflag           { "barflag" };
    inline const juce::Identifier bipolar           { "bipolar" };
    inline const juce::Identifier dispbi            { "dispbi" };
    inline const juce::Identifier valDispFlag       { "valDispFlag" };
    inline const juce::Identifier centerFlag        { "centerFlag" };
    inline const juce::Identifier indicator         { "indicator" };
    inline const juce::Identifier polindex          { "polindex" };
    inline const juce::Identifier polindex1         { "polindex1" };
    inline const juce::Identifier polindex2         { "polindex2" };
    inline const juce::Identifier pol               { "pol" };
    inline const juce::Identifier ssp               { "ssp" };
    inline const juce::Identifier isactive          { "isactive" };
    inline const juce::Identifier svgflag           { "svgflag" };

    // Texts.
    inline const juce::Identifier fontface          { "fontface" };
    inline const juce::Identifier disptext          { "disptext" };     // also read as an integer flag
    inline const juce::Identifier dispnote          { "dispnote" };
    inline const juce::Identifier stepnumb          { "stepnumb" };
    inline const juce::Identifier svgname           { "svgname" };

    // Colours of the two modulation arcs of a sequencer-control knob.
    inline const juce::Identifier mod1trkcolor      { "mod1trkcolor" };
    inline const juce::Identifier mod2trkcolor      { "mod2trkcolor" };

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
    juce::Colour parseColour (juce::StringRef text);

    /** The number at the start of the text (sign, digits, point, exponent,
        "inf" and "nan"), whatever the process locale; 0 when there is none.
    */
    double parseDecimal (const juce::String& text);

    /** Optional leading white space and sign, then decimal digits up to the
        first other character: "1.9" gives 1, "+3" gives 3, "x1" gives 0.
    */
    int parseInteger (const juce::String& text);

    /** A colour property; the default is hexadecimal text such as "0x00202020". */
    juce::Colour readColour (const juce::Component& component, const juce::Identifier& name,
                             juce::StringRef defaultHexText);

    /** A factor or size, used by the looks as a 32-bit float. */
    float readDecimal (const juce::Component& component, const juce::Identifier& name, double defaultValue);

    /** A flag or an index. */
    int readInteger (const juce::Component& component, const juce::Identifier& name, int defaultValue);

    /** A face name, icon name or text to show. */
    juce::String readText (const juce::Component& component, const juce::Identifier& name,
                           const juce::String& defaultText);

    /** The text panels store for a colour: its lower-case hexadecimal digits, no prefix. */
    juce::String colourToText (juce::Colour colour);

    /** What component.findColour (colourId) gives: the colour set on the
        component, else its look-and-feel's. The framework makes the colour's
        property name anew, through the string pool and its lock, on every
        call; the looks ask for the same few ids hundreds of times in a paint,
        so the names are made once here.
    */
    juce::Colour findColour (const juce::Component& component, int colourId);
}
