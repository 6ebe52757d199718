#pragma once
#include <cctype>
#include <string>

namespace testsupport {

// A table row's words as the name of its test: every character other than a letter or digit
// becomes '_', as test names allow.
inline std::string CaseName(const char* words)
{
    std::string name = words;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
}

} // namespace testsupport
