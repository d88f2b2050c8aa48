#pragma once

#include <cstdlib>
#include <optional>
#include <string>

/** Reading and putting back environment variables that a test points elsewhere. */
namespace EnvironmentVariables
{
inline std::optional<std::string> get (const char* name)
{
    if (const auto* value = std::getenv (name))
        return std::string (value);

    return std::nullopt;
}

/** Puts a value read with get back; a variable that was unset is unset again. */
inline void restore (const char* name, const std::optional<std::string>& value)
{
    if (value.has_value())
        ::setenv (name, value->c_str(), 1);
    else
        ::unsetenv (name);
}
} // namespace EnvironmentVariables
