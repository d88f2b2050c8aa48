#pragma once

/** A learned controller's value on its way from the audio thread to the
    message thread. The ID travels in index form, so the audio thread never
    touches a string: 0..1000 is a parameter, 1001 + k the random trigger at
    position k of the trigger list. */
struct IdValuePair
{
    static constexpr int firstTriggerId = 1001;

    int id = -1;
    float value = 0.0f;
};

/** A (parameter index 0..1000, plain value) pair: a parameter change the engine asks for. */
struct IndexValuePair
{
    int index = 0;
    float value = 0.0f;
};
