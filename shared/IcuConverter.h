#pragma once
// An ICU converter that closes itself.

#include <unicode/ucnv.h>

#include <memory>

namespace ZylAction {

struct IcuConverterCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using IcuConverter = std::unique_ptr<UConverter, IcuConverterCloser>;

} // namespace ZylAction
