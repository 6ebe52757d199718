#pragma once
#include <stdexcept>
#include <string>

namespace platform {

// The run time's failure for a missing reference (a nil object). Routines that give up with a
// catch-all catch it like any other exception; settings folders raise it when no folder can be had.
class NilObjectError : public std::runtime_error {
public:
    explicit NilObjectError(const std::string& what = "nil object") : std::runtime_error(what) {}
};

// Throws NilObjectError when p is null; returns p otherwise.
template <class T>
T* NotNil(T* p, const char* what = "nil object")
{
    if (!p)
        throw NilObjectError(what);
    return p;
}

} // namespace platform
