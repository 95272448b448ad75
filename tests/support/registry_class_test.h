#pragma once
// What the registry class's tests share: the error a call raised, if any.
#include "support/errors.h"

#include <optional>

namespace kv::test {

template <class Body>
std::optional<RuntimeError> Error_Of(Body&& body) {
    try {
        body();
    } catch (const RuntimeError& e) {
        return e;
    }
    return std::nullopt;
}

}  // namespace kv::test
