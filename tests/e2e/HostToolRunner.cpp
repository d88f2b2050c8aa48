/*
 * Starts a child program, collects its standard output and error through two pipes until both
 * close or the time runs out, and reports the text with an exit code. The host tool's runs go
 * through the same path with its own path put in front. Result methods then pick tab-separated
 * records and error lines out of the captured text.
 */
#include "e2e/HostToolRunner.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
// Does a single read, so the caller must have polled first or it could block. End of file or a
// real error closes the stream; an interrupted read leaves it open for the next round.
void drain (int fd, juce::MemoryOutputStream& into, bool& open)
{
    char buffer[65536];
    const auto n = ::read (fd, buffer, sizeof (buffer));

    if (n > 0)
        into.write (buffer, (size_t) n);
    else if (n == 0 || (errno != EINTR && errno != EAGAIN))
        open = false;
}
} // namespace

// Matches the first field exactly and removes it, so callers index from the first value. No quote
// characters are given, so quotes in a value stay plain text.
std::vector<juce::StringArray> HostToolResult::records (const juce::String& type) const
{
    std::vector<juce::StringArray> result;

    for (const auto& line : juce::StringArray::fromLines (out))
    {
        auto fields = juce::StringArray::fromTokens (line, "\t", {});

        if (fields.size() > 0 && fields[0] == type)
        {
            fields.remove (0);
            result.push_back (fields);
        }
    }

    return result;
}

juce::String HostToolResult::identity (const juce::String& key) const
{
    for (const auto& fields : records ("plugin"))
        if (fields[0] == key)
            return fields[1];

    return {};
}

juce::StringArray HostToolResult::stderrLines() const
{
    auto lines = juce::StringArray::fromLines (err);
    lines.removeEmptyStrings();
    return lines;
}

juce::StringArray HostToolResult::errorLines() const
{
    juce::StringArray result;

    for (const auto& line : stderrLines())
        if (line.startsWith ("error:"))
            result.add (line);

    return result;
}

juce::String HostToolResult::describe() const
{
    // Line breaks are replaced and the text is cut at 2000 characters to keep a failure message on
    // one line.
    return "exit " + juce::String (exitCode) + (timedOut ? " (timed out)" : "")
         + ", stderr: " + err.replace ("\n", " | ").substring (0, 2000);
}

HostToolResult runProgram (const juce::StringArray& command, int timeoutMs)
{
    HostToolResult result;
    int outPipe[2], errPipe[2];

    if (::pipe (outPipe) != 0 || ::pipe (errPipe) != 0)
        return result;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_adddup2 (&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2 (&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose (&actions, outPipe[0]);
    posix_spawn_file_actions_addclose (&actions, errPipe[0]);
    // An empty standard input keeps a child that reads it from waiting for a terminal.
    posix_spawn_file_actions_addopen (&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

    std::vector<std::string> storage;

    for (const auto& arg : command)
        storage.push_back (arg.toStdString());

    std::vector<char*> argv;

    // The pointers are taken only once storage is complete, because a growing vector may move its
    // strings and leave earlier pointers dangling.
    for (auto& arg : storage)
        argv.push_back (arg.data());

    argv.push_back (nullptr);

    pid_t pid = 0;
    // posix_spawn does not search PATH, so the command must begin with a program's path. It
    // returns the error itself instead of setting errno.
    const auto spawned = posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy (&actions);
    ::close (outPipe[1]);
    ::close (errPipe[1]);

    if (spawned != 0)
    {
        ::close (outPipe[0]);
        ::close (errPipe[0]);
        result.err = "could not start " + command[0];
        return result;
    }

    juce::MemoryOutputStream out, err;
    auto outOpen = true, errOpen = true;
    const auto deadline = juce::Time::getMillisecondCounterHiRes() + timeoutMs;

    // Both pipes are served together: a child blocked on a full error pipe would never finish its
    // output. End of file can arrive only because the parent closed its own write ends above.
    while (outOpen || errOpen)
    {
        const auto remaining = (int) (deadline - juce::Time::getMillisecondCounterHiRes());

        if (remaining <= 0)
        {
            result.timedOut = true;
            ::kill (pid, SIGKILL);
            break;
        }

        pollfd fds[2] = { { outPipe[0], POLLIN, 0 }, { errPipe[0], POLLIN, 0 } };

        // poll ignores a negative descriptor; a closed pipe left in the set would wake it at once,
        // every time.
        if (! outOpen)
            fds[0].fd = -1;

        if (! errOpen)
            fds[1].fd = -1;

        if (::poll (fds, 2, juce::jmin (remaining, 1000)) < 0 && errno != EINTR)
            break;

        // Any event counts, not just readable data, because a hang-up may be all that announces
        // the end.
        if (fds[0].revents != 0)
            drain (outPipe[0], out, outOpen);

        if (fds[1].revents != 0)
            drain (errPipe[0], err, errOpen);
    }

    ::close (outPipe[0]);
    ::close (errPipe[0]);

    int status = 0;

    // Also reached after a timeout, so the killed child is reaped as well.
    while (::waitpid (pid, &status, 0) < 0 && errno == EINTR)
    {
    }

    // A signal is reported as a shell does: SIGKILL, 9, becomes 137.
    result.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    result.out = out.toUTF8();
    result.err = err.toUTF8();
    return result;
}

HostToolResult runHostTool (const juce::StringArray& args, int timeoutMs)
{
    juce::StringArray command (hostToolPath());
    command.addArray (args);
    return runProgram (command, timeoutMs);
}

juce::String vst3Path()     { return LVQSX2_VST3_PATH; }
juce::String vst2Path()     { return LVQSX2_VST2_PATH; }
juce::String hostToolPath() { return LVQSX2_HOST_TOOL; }
