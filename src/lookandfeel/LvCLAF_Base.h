#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's common look-and-feel.

    Every LvCLAF_* class derives from it and inherits what it does not draw
    itself. While an editor is open one shared instance is also the process's
    default look-and-feel, so it draws the framework's own popup menus, alert
    boxes, call-out boxes, document windows, scroll bars and slider bubbles,
    and it decides through getTypefaceForFont which embedded face every font
    of the process is drawn with.

    Shared instances: each LvCLAF_* class has at most one instance per process.
    A component or panel that draws with one holds a
    juce::SharedResourcePointer<ThatClass> member for its whole life and passes
    it to setLookAndFeel; the first holder creates the instance, the last one
    deletes it, and a later holder gets a fresh one. Every class counts on its
    own, so colours set on the shared LvCLAF_Base are not seen by a subclass's
    instance. Declare the holder before the components it draws (members die in
    reverse order), or reset their look-and-feel in the destructor: JUCE asserts
    when a look-and-feel dies while a component still uses it.

    Fonts: every font the looks build carries a style name from the typeface
    table as its typeface name and the bold flag; the name alone picks the face.
    The seven typeface objects outlive any instance, so a fresh instance after
    the last holder went away still draws with the same objects.
*/
class LvCLAF_Base : public juce::LookAndFeel_V4
{
public:
    LvCLAF_Base() = default;
    ~LvCLAF_Base() override = default;

    //==============================================================================
    /** One line of text in the face named by styleName (a typeface-table name),
        its height areaHeight × heightFactor; too wide a text is squeezed to half
        its width at most, then cut with an ellipsis. Reads no state of the look.
    */
    static void drawStyledFittedText (juce::Graphics& g, const juce::String& text, const juce::String& styleName,
                                      juce::Rectangle<float> area, float heightFactor, juce::Colour colour,
                                      juce::Justification justification);

    /** Makes the given shared instance the desktop's default look-and-feel and
        drops every typeface that fonts resolved before it took over, so the
        next text drawn anywhere goes through the typeface table.
    */
    static void installAsDefault (LvCLAF_Base& lookAndFeel);

    /** The square an alert box's icon occupies; it starts above and left of the
        window's corner. compact: the box holds extra components or more than
        two buttons, and the icon then keeps close to the text's height.
    */
    static juce::Rectangle<int> getAlertIconArea (int windowHeight, int textAreaHeight, bool compact);

    static constexpr int alertButtonHeight = 28;
    static constexpr int alertIconTextSpace = 80;

    //==============================================================================
    // scroll bar
    void drawScrollbar (juce::Graphics&, juce::ScrollBar&, int x, int y, int width, int height,
                        bool isScrollbarVertical, int thumbStartPosition, int thumbSize,
                        bool isMouseOver, bool isMouseDown) override;

    // look-and-feel
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font&) override;

    // bubble
    void drawBubble (juce::Graphics&, juce::BubbleComponent&, const juce::Point<float>& tip,
                     const juce::Rectangle<float>& body) override;

    // alert window
    juce::AlertWindow* createAlertWindow (const juce::String& title, const juce::String& message,
                                          const juce::String& button1, const juce::String& button2,
                                          const juce::String& button3, juce::MessageBoxIconType iconType,
                                          int numButtons, juce::Component* associatedComponent) override;
    void drawAlertBox (juce::Graphics&, juce::AlertWindow&, const juce::Rectangle<int>& textArea,
                       juce::TextLayout&) override;
    int getAlertBoxWindowFlags() override;
    int getAlertWindowButtonHeight() override;
    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

    // popup menu
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                            const juce::String& text, const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;

    // slider
    juce::Font getSliderPopupFont (juce::Slider&) override;
    int getSliderPopupPlacement (juce::Slider&) override;

    // resizable window
    void drawCornerResizer (juce::Graphics&, int w, int h, bool isMouseOver, bool isMouseDragging) override;

    // document window
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int w, int h,
                                     int titleSpaceX, int titleSpaceW, const juce::Image* icon,
                                     bool drawTitleTextOnLeft) override;
    juce::Button* createDocumentWindowButton (int buttonType) override;
    void positionDocumentWindowButtons (juce::DocumentWindow&, int titleBarX, int titleBarY,
                                        int titleBarW, int titleBarH, juce::Button* minimiseButton,
                                        juce::Button* maximiseButton, juce::Button* closeButton,
                                        bool positionTitleBarButtonsOnLeft) override;

    // call-out box
    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&,
                                   juce::Image& cachedImage) override;

    // lasso
    void drawLasso (juce::Graphics&, juce::Component& lassoComp) override;

protected:
    /** A font in the named face at a point height, using this look's own
        typeface table for the face's height-to-points factor.
    */
    juce::Font makeFontWithPointHeight (const juce::String& styleName, float pointHeight);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvCLAF_Base)
};
