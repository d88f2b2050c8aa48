#include "editor/LvFolderOpener.h"

#if JUCE_LINUX || JUCE_BSD
 #include <cerrno>
 #include <fcntl.h>
 #include <string>
 #include <sys/wait.h>
 #include <unistd.h>
#endif

namespace LvFolderOpener
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
/** The first executable of that name in PATH's absolute folders. */
juce::File findOnPath (const juce::String& name)
{
    for (const auto& dir : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
    {
        if (! juce::File::isAbsolutePath (dir))
            continue;

        const auto candidate = juce::File (dir).getChildFile (name);

        if (candidate.existsAsFile() && ::access (candidate.getFullPathName().toRawUTF8(), X_OK) == 0)
            return candidate;
    }

    return {};
}
} // namespace

bool openInFileManager (const juce::File& folder)
{
    if (! folder.isDirectory())
        return false;

    const auto program = findOnPath ("xdg-open");

    if (program == juce::File())
        return false;

    // Everything the children use is prepared here: between fork and exec only
    // async-signal-safe calls are allowed.
    std::string programPath = program.getFullPathName().toStdString();
    std::string argument = folder.getFullPathName().toStdString();
    char* const argv[] { programPath.data(), argument.data(), nullptr };
    const auto maxDescriptor = (int) juce::jlimit (3L, 65536L, ::sysconf (_SC_OPEN_MAX));

    const auto child = ::fork();

    if (child < 0)
        return false;

    if (child == 0)
    {
        // The grandchild runs the program; its parent leaves at once, so the
        // init process reaps it and nobody waits for the file manager.
        const auto grandchild = ::fork();

        if (grandchild == 0)
        {
            const auto nullDevice = ::open ("/dev/null", O_RDWR);

            if (nullDevice >= 0)
                for (int fd = 0; fd < 3; ++fd)
                    ::dup2 (nullDevice, fd);

            // The host's files and sockets are none of the file manager's business.
            for (int fd = 3; fd < maxDescriptor; ++fd)
                ::close (fd);

            ::execv (programPath.c_str(), argv);
            ::_exit (127);
        }

        ::_exit (grandchild < 0 ? 1 : 0);
    }

    int status = 0;

    while (::waitpid (child, &status, 0) < 0)
        if (errno != EINTR)
            return errno == ECHILD; // a host that ignores SIGCHLD has its children reaped for it

    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}
#else
bool openInFileManager (const juce::File& folder)
{
    // Elsewhere the framework hands the path to the system without a shell.
    return folder.isDirectory() && folder.startAsProcess();
}
#endif
} // namespace LvFolderOpener
