// SPDX-License-Identifier: MIT
// One libFuzzer entry point; QUORVEL_FUZZ_TARGET names the check it runs.
#include "checks.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const qv::fuzz::Target *const target = qv::fuzz::FindTarget(QUORVEL_FUZZ_TARGET);
    if (target == nullptr)
        std::abort();
    target->check(std::string_view(reinterpret_cast<const char *>(data), size));
    return 0;
}
