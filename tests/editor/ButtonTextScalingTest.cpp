#include "editor/LvOverWritePresetWndw.h"
#include "editor/LvOverWritePresetWndw2.h"
#include "editor/LvQsx2_GuiBase.h"
#include "lookandfeel/HeadlessDisplay.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
/** Rows between the first and the last that hold text ink in the middle of
    the button, away from its frame: the face colour is read above the text. */
int inkHeight (juce::Component& button)
{
    const auto image = button.createComponentSnapshot (button.getLocalBounds(), true, 1.0f);
    const auto w = image.getWidth();
    const auto h = image.getHeight();
    const auto face = image.getPixelAt (w / 2, (int) (0.12f * (float) h));

    const auto differs = [&face] (juce::Colour c)
    {
        return std::abs (c.getRed() - face.getRed()) + std::abs (c.getGreen() - face.getGreen())
             + std::abs (c.getBlue() - face.getBlue()) > 90;
    };

    int first = -1, last = -1;

    for (int y = (int) (0.15f * (float) h); y < (int) (0.85f * (float) h); ++y)
    {
        for (int x = (int) (0.1f * (float) w); x < (int) (0.9f * (float) w); ++x)
        {
            if (differs (image.getPixelAt (x, y)))
            {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    }

    return first < 0 ? 0 : last - first + 1;
}
} // namespace

// At 150 % the overwrite questions' button texts are half as tall again as at 100 %: they grow with their boxes.
TEST (ButtonTextScaling, PlainButtonTextGrowsWithTheEditorScale)
{
    ensureWindowManagerAtoms();

    LvQsx2_GuiBase owner;
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<juce::Component> (float scale)> make;
        std::function<juce::Button& (juce::Component&)> button;
    };

    const juce::Colour face (0xff303030), text (0xffdddddd);

    // Each sized as the editor sizes it at 1260 pixels wide, times the scale.
    const Case cases[] {
        { "overwrite question",
          [&] (float s)
          {
              auto w = std::make_unique<LvOverWritePresetWndw> (&owner, "Overwrite existing file?", face, text, face, text, text, text);
              w->setSize ((int) (239.0f * s), (int) (126.0f * s));
              return std::unique_ptr<juce::Component> (std::move (w));
          },
          [] (juce::Component& c) -> juce::Button& { return dynamic_cast<LvOverWritePresetWndw&> (c).getButton (0); } },
        { "preset bar's overwrite question",
          [&] (float s)
          {
              auto w = std::make_unique<LvOverWritePresetWndw2> (nullptr, "song.zip", face, text, face, text, text, face);
              w->setSize ((int) (239.0f * s), (int) (107.0f * s));
              return std::unique_ptr<juce::Component> (std::move (w));
          },
          [] (juce::Component& c) -> juce::Button& { return dynamic_cast<LvOverWritePresetWndw2&> (c).getButton (0); } },
    };

    for (const auto& c : cases)
    {
        auto small = c.make (1.0f);
        auto large = c.make (1.5f);
        const auto base = inkHeight (c.button (*small));
        const auto grown = inkHeight (c.button (*large));

        ASSERT_GT (base, 4) << c.what;
        EXPECT_NEAR ((float) grown / (float) base, 1.5f, 0.2f) << c.what << ": " << base << " -> " << grown;
    }
}
