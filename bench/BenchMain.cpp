#include "support/ScopedTestFolder.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <iostream>

// The processor needs the JUCE runtime and a message loop. The run gets a
// folder of its own for home, settings and temporary files, so that it
// neither reads nor writes the user's settings nor another run's files.
int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    const ScopedTestFolder run ("lvqsx2-bench-run", ScopedTestFolder::Home::redirect, ScopedTestFolder::Temp::redirect);

    if (! run.isValid())
    {
        std::cerr << "could not make a folder for the benchmark run" << std::endl;
        return 1;
    }

    {
        juce::ScopedJuceInitialiser_GUI juce;
        benchmark::RunSpecifiedBenchmarks();
    }

    benchmark::Shutdown();
    return 0;
}
