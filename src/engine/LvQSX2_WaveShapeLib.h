#pragma once

#include <juce_core/juce_core.h>

/** The waveforms of the LFO units and the LFO wave display, each a function
    from a phase in [0, 1) to a value (mostly 0..1).

    Users sample a shape into a lookup table once, when they are built; no
    shape is evaluated per sample. The library holds no data, and one
    instance is shared by the whole process:

        juce::SharedResourcePointer<LvQSX2_WaveShapeLib> waveShapes;
        table.initialise (waveShapes->getShape (2), 0.0f, 1.0f, 128);

    Shape ids:
       0 bell                    1 bell, half a cycle later
       2 triangle                3 triangle, half a cycle later
       4 peak                    5 asymmetric peak
       6 ramp up                 7 S-curve up
       8 overshooting S-curve    9 ramp down
      10 S-curve down           11 fall, steep at the end
      12 zigzag up              13 zigzag down
      14 square                 15, 16 soft square (low first half)
      17 constant 1             19 three-step staircase
      20 four-step staircase
    Id 18 and every id outside 0..20 give the bell (0). */
class LvQSX2_WaveShapeLib
{
public:
    /** A shape: a plain function, so it copies freely and converts to the
        std::function that juce::dsp::LookupTableTransform takes. */
    using Shape = float (*) (float phase);

    static constexpr int numShapeIds = 21;

    LvQSX2_WaveShapeLib() = default;

    /** The shape with the given id; unknown ids give shape 0. */
    Shape getShape (int id) const noexcept;

    /** Shape 7. */
    Shape getSCurveUp() const noexcept;

    /** The y of the cubic Bezier easing curve from (0, 0) to (1, 1) with
        control points (x1, y1) and (x2, y2), at abscissa x.

        t is found by five Newton steps from t = x. Where the curve's slope
        in x vanishes (control points on the box edges, such as x1 = 0 or
        x1 = 1 and x2 = 0) a Newton step would divide by zero, so Newton stops
        there; whenever it ends without having found t, bisection on [0, 1]
        finishes the job. Gentle curves such as shape 8 never need that. */
    static float cubicBezierY (float x, float x1, float y1, float x2, float y2) noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LvQSX2_WaveShapeLib)
};
